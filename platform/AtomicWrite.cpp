#include "platform/AtomicWrite.h"

#include "platform/TemporaryName.h"
#include "platform/UserFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform {

namespace {

// The kernel's own bound on the links one name may pass through.
constexpr int kMaxLinks = 40;
// Where the kernel keeps a file's POSIX ACL; its mask shows as the mode's group bits.
constexpr const char* kAccessAcl = "system.posix_acl_access";

class Fd
{
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { Reset(-1); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    void Reset(int fd)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// A file by its open folder and its name there: the folder's path may be as long as it likes,
// no name built from it has to fit PATH_MAX.
struct Place
{
    Fd folder;
    std::string name;
};

// Points place at path; a relative path starts from the folder from. False with errno set.
bool OpenPlace(int from, const std::string& path, Place* place)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) {
        errno = path.empty() ? ENOENT : EISDIR;
        return false;
    }
    const int fd = ::openat(from, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    place->folder.Reset(fd);
    place->name = name;
    return true;
}

// Follows the links at the end of path to the file to write, also to a target that does not
// exist yet (a new file); *old gets its status, st_mode 0 for a new file. False with errno set,
// *strangersLink too where a link is not followed for its owner.
bool Resolve(const std::string& path, Place* place, struct stat* old, bool* strangersLink)
{
    if (!OpenPlace(AT_FDCWD, path, place))
        return false;
    for (int links = 0;; ++links) {
        if (::fstatat(place->folder.get(), place->name.c_str(), old, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                return false;
            old->st_mode = 0;
            return true;
        }
        if (!S_ISLNK(old->st_mode))
            return true;
        if (links == kMaxLinks) {
            errno = ELOOP;
            return false;
        }
        // As the kernel's protected_symlinks: in a sticky folder everyone may write to (/tmp),
        // another user's link could lead the save onto any file the writer may write.
        struct stat folder
        {
        };
        if (::fstat(place->folder.get(), &folder) != 0)
            return false;
        if ((folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH) && old->st_uid != ::geteuid() &&
            old->st_uid != folder.st_uid) {
            *strangersLink = true;
            errno = EACCES;
            return false;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t size =
            ::readlinkat(place->folder.get(), place->name.c_str(), &target[0], target.size());
        if (size < 0)
            return false;
        if (size_t(size) >= target.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        target.resize(size_t(size));
        // A relative target starts from the link's folder.
        if (!OpenPlace(target[0] == '/' ? AT_FDCWD : place->folder.get(), target, place))
            return false;
    }
}

// A new file beside place's, readable by its writer alone until it takes the old file's mode.
int CreateTemporary(const Place& place, std::string* temp)
{
    // The folder's own limit on names: some file systems take fewer than NAME_MAX bytes (and
    // vfat's overstated one is taken as NAME_MAX there).
    const long nameMax = ::fpathconf(place.folder.get(), _PC_NAME_MAX);
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temp = TemporaryName(place.name, nameMax);
        const int fd = ::openat(place.folder.get(), temp->c_str(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

bool ReadAll(int fd, QByteArray* bytes)
{
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::pread(fd, chunk, sizeof chunk, off_t(bytes->size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes->append(chunk, qsizetype(n));
    }
}

// The POSIX ACL of place's file as the kernel keeps it, empty where it has none. False where
// that cannot be told. By the folder's name in /proc: no xattr call takes a folder and a name.
bool ReadAcl(const Place& place, std::string* acl)
{
    const std::string path = "/proc/self/fd/" + std::to_string(place.folder.get()) + "/" + place.name;
    // Again should the ACL grow between asking its size and reading it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const ssize_t size = ::lgetxattr(path.c_str(), kAccessAcl, nullptr, 0);
        if (size < 0) {
            acl->clear();
            return errno == ENODATA || errno == ENOTSUP;
        }
        acl->assign(size_t(size), '\0');
        const ssize_t got = ::lgetxattr(path.c_str(), kAccessAcl, &(*acl)[0], acl->size());
        if (got >= 0) {
            acl->resize(size_t(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    return false;
}

// Gives the new file the old one's owner, group, ACL and permissions exactly, or what a freshly
// created file gets. *kept is false where the writer may not give it all of them.
bool TakeOver(int fd, const Place& place, const struct stat& old, bool* kept)
{
    *kept = true;
    if (!S_ISREG(old.st_mode)) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return ::fchmod(fd, 0666 & ~mask) == 0;
    }
    // Root saving another user's document must leave it theirs. Only root may give a file
    // away, and an owner only to a group of its own (EPERM); a member of the document's group
    // may still give it that. Before the mode, which a change of owner would strip of its
    // set-id bits.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        if (errno != EPERM || (::fchown(fd, uid_t(-1), old.st_gid) != 0 && errno != EPERM))
            return false;
    }
    struct stat now
    {
    };
    if (::fstat(fd, &now) != 0)
        return false;
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid)
        *kept = false;
    // The ACL, or none where the old file had none, though the folder's default gave one.
    std::string acl;
    if (!ReadAcl(place, &acl))
        *kept = false;
    else if (acl.empty() ? ::fremovexattr(fd, kAccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP
                         : ::fsetxattr(fd, kAccessAcl, acl.data(), acl.size(), 0) != 0)
        *kept = false;
    // The mode sets the ACL's mask from its group bits, which were the mask.
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Writes over the file itself, as where the folder takes no new file; should that fail half-way,
// its old bytes, read first, go back. False with errno set (the first failure's), *damaged too
// where the old bytes could not be put back.
bool WriteInPlace(const Place& place, const QByteArray& bytes, bool* damaged)
{
    const Fd fd(::openat(place.folder.get(), place.name.c_str(),
                         O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    struct stat info
    {
    };
    if (::fstat(fd.get(), &info) != 0)
        return false;
    if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        return false;
    }
    QByteArray old;
    if (!ReadAll(fd.get(), &old))
        return false;
    if (WriteAll(fd.get(), bytes) && ::ftruncate(fd.get(), off_t(bytes.size())) == 0 &&
        ::fsync(fd.get()) == 0)
        return true;
    const int error = errno;
    // All three tried even after one fails: what does get back is better than nothing.
    bool back = WriteAll(fd.get(), old);
    back = ::ftruncate(fd.get(), off_t(old.size())) == 0 && back;
    back = ::fsync(fd.get()) == 0 && back;
    *damaged = !back;
    errno = error;
    return false;
}

// Removes the temporary file of a failed write and closes it, so its blocks are free before
// anything else is written; keeps errno.
bool Discard(const Place& place, const std::string& name, Fd* temp)
{
    const int error = errno;
    ::unlinkat(place.folder.get(), name.c_str(), 0);
    temp->Reset(-1);
    errno = error;
    return false;
}

// False with errno set, *strangersLink too where a link is not followed for its owner, *damaged
// where a write in place failed and the old bytes could not be put back.
bool Replace(const std::string& path, const QByteArray& bytes, bool overReadOnly, bool* strangersLink,
             bool* damaged)
{
    Place place;
    struct stat old
    {
    };
    if (!Resolve(path, &place, &old, strangersLink))
        return false;
    if (!overReadOnly && old.st_mode != 0 &&
        ::faccessat(place.folder.get(), place.name.c_str(), W_OK, AT_EACCESS) != 0)
        return false;
    std::string tempName;
    Fd temp(CreateTemporary(place, &tempName));
    if (temp.get() < 0) {
        // A folder the user may not add to (many a shared folder), or one that takes the file's
        // name but not the longer temporary one: a file they may write is written where it is,
        // as editors do.
        if ((errno == EACCES || errno == EPERM || errno == ENAMETOOLONG) && S_ISREG(old.st_mode))
            return WriteInPlace(place, bytes, damaged);
        return false;
    }
    bool kept = true;
    if (!WriteAll(temp.get(), bytes) || !TakeOver(temp.get(), place, old, &kept))
        return Discard(place, tempName, &temp);
    // A file whose owner, group or ACL a new file cannot have is written where it is, as careful
    // editors do: a colleague's document in a shared folder stays theirs. One the writer may not
    // write (a copy over a read-only working file) is replaced with what could be kept.
    if (!kept && S_ISREG(old.st_mode) &&
        ::faccessat(place.folder.get(), place.name.c_str(), W_OK, AT_EACCESS) == 0) {
        Discard(place, tempName, &temp);
        return WriteInPlace(place, bytes, damaged);
    }
    // fsync() puts the bytes on the disk before the rename makes them the file.
    if (::fsync(temp.get()) != 0)
        return Discard(place, tempName, &temp);
    // rename(2) also replaces a read-only file, which only needs the folder to be writable.
    if (::renameat(place.folder.get(), tempName.c_str(), place.folder.get(), place.name.c_str()) == 0)
        return true;
    const int refused = errno;
    Discard(place, tempName, &temp);
    // A sticky folder keeps another user's file from being replaced, not from being written.
    if ((refused == EACCES || refused == EPERM) && S_ISREG(old.st_mode))
        return WriteInPlace(place, bytes, damaged);
    errno = refused;
    return false;
}

bool ReplaceFile(const QString& path, const QByteArray& bytes, bool overReadOnly, QString* problem)
{
    bool strangersLink = false;
    bool damaged = false;
    if (Replace(QFile::encodeName(path).toStdString(), bytes, overReadOnly, &strangersLink, &damaged))
        return true;
    if (!problem)
        return false;
    const int error = errno;
    if (strangersLink) {
        *problem = QStringLiteral("The file %1 is not written: it leads through another user's symbolic "
                                  "link in a folder everyone may write to.")
                       .arg(path);
    } else if (error == ELOOP) {
        *problem = QStringLiteral("The file %1 is a symbolic link that loops back on itself.").arg(path);
    } else {
        *problem = QStringLiteral("The file %1 cannot be written (%2)")
                       .arg(path, QString::fromLocal8Bit(std::strerror(error)));
        // Shown while the document is still open and modified: it can yet be kept elsewhere.
        *problem += damaged ? QStringLiteral(", and its old contents could not be put back: it may be "
                                             "damaged. Keep the document another way.")
                            : QStringLiteral(".");
    }
    return false;
}

} // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* problem)
{
    // A file the user made read-only keeps its contents.
    return ReplaceFile(path, bytes, false, problem);
}

bool CopyFileAtomically(const QString& source, const QString& target, qint64 maxBytes, QString* problem)
{
    UserFile in;
    QByteArray bytes;
    if (in.Open(source, maxBytes) == UserFile::Status::Ok) {
        const QFileInfo from(source);
        const QFileInfo to(target);
        if (to.exists() && from.canonicalFilePath() == to.canonicalFilePath())
            return true;
        // Copies replace working files of the program, whatever their permissions.
        if (in.ReadAll(bytes))
            return ReplaceFile(target, bytes, true, problem);
    }
    if (problem)
        *problem = QStringLiteral("The file %1 %2.").arg(source, in.Problem());
    return false;
}

} // namespace platform
