#include "platform/AtomicWrite.h"

#include "platform/UserFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The old file's permissions, or what a freshly created file gets; read and write for the owner
// in any case.
mode_t ModeFor(const QString& path)
{
    struct stat old
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &old) == 0 && S_ISREG(old.st_mode))
        return (old.st_mode & 07777) | S_IRUSR | S_IWUSR;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return (0666 & ~mask) | S_IRUSR | S_IWUSR;
}

bool ReplaceFile(const QString& path, const QByteArray& bytes, bool overReadOnly)
{
    const QFileInfo link(path);
    const QFileInfo to(link.isSymLink() && link.exists() ? link.canonicalFilePath() : path);
    if (!overReadOnly && to.exists() && !to.isWritable())
        return false;
    QTemporaryFile temp(to.absolutePath() + QLatin1String("/.") + to.fileName() + QLatin1String(".XXXXXX"));
    if (!temp.open())
        return false;
    // flush() reports a write cut short (a full disk, a size limit); fsync() puts the bytes on
    // the disk before the rename makes them the file.
    if (temp.write(bytes) != bytes.size() || !temp.flush() ||
        ::fchmod(temp.handle(), ModeFor(to.absoluteFilePath())) != 0 || ::fsync(temp.handle()) != 0)
        return false;
    temp.close();
    // rename(2) also replaces a read-only file, which only needs the folder to be writable.
    if (std::rename(QFile::encodeName(temp.fileName()).constData(),
                    QFile::encodeName(to.absoluteFilePath()).constData()) != 0)
        return false;
    temp.setAutoRemove(false);
    return true;
}

} // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    // A file the user made read-only keeps its contents.
    return ReplaceFile(path, bytes, false);
}

bool CopyFileAtomically(const QString& source, const QString& target, qint64 maxBytes, QString* problem)
{
    UserFile in;
    const bool opened = in.Open(source, maxBytes) == UserFile::Status::Ok;
    if (problem)
        *problem = in.Problem();
    if (!opened)
        return false;
    const QFileInfo from(source);
    const QFileInfo to(target);
    if (to.exists() && from.canonicalFilePath() == to.canonicalFilePath())
        return true;
    QByteArray bytes;
    if (!in.ReadAll(bytes)) {
        if (problem)
            *problem = in.Problem();
        return false;
    }
    // Copies replace working files of the program, whatever their permissions.
    return ReplaceFile(target, bytes, true);
}

} // namespace platform
