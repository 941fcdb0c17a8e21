#include "sim/FolderLock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

FolderLock::FolderLock(const QString& folder)
    : folder_(folder), path_(QDir(folder).filePath(QStringLiteral(".simulator.lock")))
{
}

FolderLock::~FolderLock()
{
    if (fd_ < 0)
        return;
    // Removed while still locked: a simulator that opened the old file sees it is gone.
    ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
}

bool FolderLock::Acquire(QString& error)
{
    const QByteArray path = QFile::encodeName(path_);
    for (;;) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            error = QStringLiteral("cannot create %1: %2")
                        .arg(path_, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int why = errno;
            char pid[32] = {};
            const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
            ::close(fd);
            if (why != EWOULDBLOCK) {
                error = QStringLiteral("cannot lock %1: %2")
                            .arg(path_, QString::fromLocal8Bit(std::strerror(why)));
                return false;
            }
            const QString holder = QString::fromLatin1(pid, n > 0 ? int(n) : 0).trimmed();
            error =
                QStringLiteral("%1 is already served by another simulator%2; end that one or choose "
                               "another folder")
                    .arg(folder_, holder.isEmpty() ? QString() : QStringLiteral(" (process %1)").arg(holder));
            return false;
        }
        // The file may have been removed by a simulator ending meanwhile: lock the one in place.
        struct stat held, current;
        if (::fstat(fd, &held) != 0 || ::stat(path.constData(), &current) != 0 ||
            held.st_ino != current.st_ino || held.st_dev != current.st_dev) {
            ::close(fd);
            continue;
        }
        // Only for the message of a simulator refused: the lock itself is what counts.
        const std::string pid = std::to_string(::getpid()) + "\n";
        (void)!::ftruncate(fd, 0);
        (void)!::pwrite(fd, pid.data(), pid.size(), 0);
        fd_ = fd;
        return true;
    }
}
