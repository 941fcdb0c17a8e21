/*
 * Points the NIMBO_APP_DIR variable at a fresh QTemporaryDir for the object's life. On destruction
 * it restores the earlier value or unsets the variable, and it offers helpers to write and read
 * files below the folder.
 */
#include "support/TempAppDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempAppDir::TempAppDir()
    : previous_(qgetenv("NIMBO_APP_DIR")), hadPrevious_(qEnvironmentVariableIsSet("NIMBO_APP_DIR"))
{
    qputenv("NIMBO_APP_DIR", dir_.path().toUtf8());
}

TempAppDir::~TempAppDir()
{
    if (hadPrevious_)
        qputenv("NIMBO_APP_DIR", previous_);
    else
        qunsetenv("NIMBO_APP_DIR");
}

QString TempAppDir::write(const QString& name, const QByteArray& bytes) const
{
    const QString path = file(name);
    // Creates any missing parent folders, e.g. "a/b" for the name "a/b/c.xml".
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    // Returns the path even when the file could not be opened.
    return path;
}

QByteArray TempAppDir::read(const QString& name) const
{
    QFile f(file(name));
    // A missing or unreadable file reads as empty.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
