/*
 * Reads back what a save left on disk: a file's bytes or "<missing>", a folder's names sorted and
 * including hidden and system ones, and lstat's status of the path itself, zeroed on failure.
 */
#include "FileFacts.h"

#include <QDir>
#include <QFile>

QByteArray BytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList NamesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

struct stat InfoOf(const QString& path)
{
    struct stat info
    {
    };
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}
