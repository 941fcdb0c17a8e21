#include "platform/AtomicWrite.h"

#include "platform/UserFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Gives the new file the old one's owner, group and permissions (read and write for the owner
// in any case), or what a freshly created file gets.
bool TakeOver(int fd, const QString& path)
{
    struct stat old
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &old) != 0 || !S_ISREG(old.st_mode)) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return ::fchmod(fd, (0666 & ~mask) | S_IRUSR | S_IWUSR) == 0;
    }
    // Root saving another user's document must leave it theirs. Only root may give a file
    // away, and an owner only to a group of its own: otherwise the writer's own stay (EPERM).
    // Before the mode, which a change of owner would strip of its set-id bits.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM)
        return false;
    return ::fchmod(fd, (old.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0;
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
        !TakeOver(temp.handle(), to.absoluteFilePath()) || ::fsync(temp.handle()) != 0)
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

bool CopyFileAtomically(const QString& source, const QString& target, qint64 maxBytes)
{
    UserFile in;
    if (in.Open(source, maxBytes) != UserFile::Status::Ok)
        return false;
    const QFileInfo from(source);
    const QFileInfo to(target);
    if (to.exists() && from.canonicalFilePath() == to.canonicalFilePath())
        return true;
    QByteArray bytes;
    if (!in.ReadAll(bytes))
        return false;
    // Copies replace working files of the program, whatever their permissions.
    return ReplaceFile(target, bytes, true);
}

} // namespace platform
