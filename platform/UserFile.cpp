/*
 * Reads a user-named file through one buffer, accepting only regular files and enforcing size and
 * line limits. Open checks the type with stat before opening and with fstat after, and refuses a
 * file larger than maxBytes. Fill first drops the bytes before start_, then appends a 64 KiB chunk
 * and counts taken_ against maxBytes_ in case the file grew. ReadLine, ReadLineCut, CountLines,
 * AtEnd and ReadAll consume from start_ and call Fill as needed; once status_ leaves Ok, every
 * reader stops until Open or Close.
 */
#include "platform/UserFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
constexpr size_t kChunk = 64 * 1024;
}

UserFile::~UserFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

UserFile::Status UserFile::Open(const QString& path, qint64 maxBytes)
{
    // encodeName turns the name into the local 8-bit bytes the file system takes.
    return Open(QFile::encodeName(path).constData(), maxBytes);
}

UserFile::Status UserFile::Open(const char* path, qint64 maxBytes)
{
    // Opening again closes any earlier file and resets all reading state first.
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    buffer_.clear();
    start_ = 0;
    taken_ = 0;
    atEnd_ = false;
    lastLineEnded_ = false;
    maxBytes_ = maxBytes;
    fileType_ = 0;
    error_ = 0;
    // Looked at before it is opened: opening a device may already act on it (a serial line
    // raises its modem lines, a tape rewinds).
    struct stat info
    {
    };
    // stat follows symbolic links, so a link to a regular file is accepted; a failure goes to
    // Refuse.
    if (::stat(path, &info) != 0)
        return Refuse(errno);
    fileType_ = info.st_mode & S_IFMT;
    if (!S_ISREG(info.st_mode)) {
        status_ = Status::NotRegular;
        return status_;
    }
    // O_NONBLOCK: should a FIFO take the file's place now, opening it must not wait for a writer.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Refuse(errno);
    // The descriptor is checked again because the path may name something else by the time it is
    // opened.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        fileType_ = info.st_mode & S_IFMT;
        ::close(fd);
        status_ = Status::NotRegular;
        return status_;
    }
    // A file of exactly maxBytes is accepted.
    if (info.st_size > maxBytes) {
        ::close(fd);
        status_ = Status::TooLarge;
        return status_;
    }
    fd_ = fd;
    status_ = Status::Ok;
    return status_;
}

UserFile::Status UserFile::Refuse(int error)
{
    error_ = error;
    // ENOENT and ENOTDIR count as a missing file; every other error counts as unreadable.
    status_ = error == ENOENT || error == ENOTDIR ? Status::Missing : Status::Unreadable;
    return status_;
}

QString UserFile::Problem() const
{
    switch (status_) {
    case Status::Ok:
        return QString();
    case Status::Missing:
        return QStringLiteral("does not exist");
    case Status::TooLarge:
        return QStringLiteral("is larger than %1 bytes").arg(maxBytes_);
    case Status::LineTooLong:
        return QStringLiteral("has a line longer than %1 bytes").arg(qulonglong(maxLength_));
    case Status::NotRegular:
        switch (fileType_) {
        case S_IFIFO:
            return QStringLiteral("is a FIFO (named pipe), not a regular file");
        case S_IFSOCK:
            return QStringLiteral("is a socket, not a regular file");
        case S_IFCHR:
        case S_IFBLK:
            return QStringLiteral("is a device, not a regular file");
        case S_IFDIR:
            return QStringLiteral("is a folder, not a regular file");
        default:
            return QStringLiteral("is not a regular file");
        }
    case Status::Unreadable:
        if (error_ == ELOOP)
            return QStringLiteral("is a symbolic link that loops back on itself");
        return QStringLiteral("cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(error_)));
    }
    return QString();
}

bool UserFile::Fill()
{
    if (fd_ < 0 || atEnd_ || status_ != Status::Ok)
        return false;
    // Dropping the consumed prefix means the buffer holds only unread bytes plus the new chunk; it
    // grows only while a long line is still being searched.
    if (start_ > 0) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    const size_t old = buffer_.size();
    buffer_.resize(old + kChunk);
    ssize_t got;
    do {
        got = ::read(fd_, &buffer_[old], kChunk);
    } while (got < 0 && errno == EINTR);
    // errno is saved before the resize, which could change it.
    const int readError = errno;
    // Shrinks the buffer back to the bytes actually read.
    buffer_.resize(old + (got > 0 ? size_t(got) : 0));
    if (got < 0) {
        error_ = readError;
        status_ = Status::Unreadable;
        return false;
    }
    if (got == 0) {
        atEnd_ = true;
        return false;
    }
    taken_ += got;
    // The file grew after it was checked.
    if (taken_ > maxBytes_) {
        status_ = Status::TooLarge;
        return false;
    }
    return true;
}

bool UserFile::ReadLine(std::string& line, size_t maxLength)
{
    if (status_ != Status::Ok)
        return false;
    // searched marks where the scan resumes, so bytes already searched are not scanned again after
    // a Fill.
    size_t searched = start_;
    for (;;) {
        const char* begin = buffer_.data() + searched;
        const void* lf = std::memchr(begin, '\n', buffer_.size() - searched);
        const size_t end = lf ? size_t(static_cast<const char*>(lf) - buffer_.data()) : buffer_.size();
        // Checked on the buffered part before any LF is found, so an overlong line is refused as
        // soon as it passes the limit; a line of exactly maxLength bytes passes.
        if (end - start_ > maxLength) {
            maxLength_ = maxLength;
            status_ = Status::LineTooLong;
            return false;
        }
        if (lf) {
            line.assign(buffer_, start_, end - start_);
            start_ = end + 1;
            lastLineEnded_ = true;
            return true;
        }
        // Kept relative to start_ because Fill moves the unread bytes down to offset 0.
        const size_t offset = end - start_;
        if (!Fill()) {
            // At the end of the file, an empty remainder means no more lines; otherwise the
            // remaining bytes, already length-checked, form the last line.
            if (status_ != Status::Ok || start_ == buffer_.size())
                return false;
            // The last line has no line end.
            line.assign(buffer_, start_, std::string::npos);
            start_ = buffer_.size();
            lastLineEnded_ = false;
            return true;
        }
        searched = start_ + offset;
    }
}

bool UserFile::ReadLineCut(std::string& line, size_t maxLength)
{
    line.clear();
    if (status_ != Status::Ok)
        return false;
    bool started = false;
    for (;;) {
        const char* begin = buffer_.data() + start_;
        const size_t left = buffer_.size() - start_;
        const void* lf = std::memchr(begin, '\n', left);
        const size_t length = lf ? size_t(static_cast<const char*>(lf) - begin) : left;
        // Only bytes up to maxLength are kept; the rest of the line is dropped.
        if (line.size() < maxLength)
            line.append(begin, std::min(length, maxLength - line.size()));
        if (lf) {
            start_ += length + 1;
            lastLineEnded_ = true;
            return true;
        }
        // started records whether this line had any bytes at all, so reaching the end right after
        // a LF does not produce an empty extra line.
        started = started || left > 0;
        // Kept or skipped: either way these bytes are done with.
        start_ = buffer_.size();
        if (!Fill()) {
            if (status_ != Status::Ok || !started)
                return false;
            lastLineEnded_ = false;
            return true;
        }
    }
}

qint64 UserFile::CountLines()
{
    if (status_ != Status::Ok)
        return 0;
    qint64 count = 0;
    bool open = false; // bytes after the last LF
    do {
        const char* begin = buffer_.data() + start_;
        const char* end = buffer_.data() + buffer_.size();
        if (begin != end) {
            // Counts the LFs in each chunk, and open remembers whether the last chunk ended
            // mid-line: "a\nb" gives 1 plus 1, that is 2. The lines are consumed, so Rewind is
            // needed before reading them.
            count += std::count(begin, end, '\n');
            open = end[-1] != '\n';
        }
        start_ = buffer_.size();
    } while (Fill());
    return count + (open ? 1 : 0);
}

bool UserFile::AtEnd()
{
    // Reads ahead only when the buffer is used up; that read may change status().
    return start_ == buffer_.size() && !Fill();
}

bool UserFile::Rewind()
{
    // lseek must return the new offset 0 to count as success.
    if (fd_ < 0 || status_ != Status::Ok || ::lseek(fd_, 0, SEEK_SET) != 0)
        return false;
    buffer_.clear();
    start_ = 0;
    // Resetting taken_ applies the size limit afresh to the second pass.
    taken_ = 0;
    atEnd_ = false;
    lastLineEnded_ = false;
    return true;
}

void UserFile::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    maxBytes_ = 0;
    taken_ = 0;
    status_ = Status::Missing;
    fileType_ = 0;
    error_ = 0;
    maxLength_ = 0;
    // Swapping with an empty string frees the buffer's memory, which clear would keep.
    std::string().swap(buffer_);
    start_ = 0;
    atEnd_ = false;
    lastLineEnded_ = false;
}

bool UserFile::ReadAll(QByteArray& bytes)
{
    if (status_ != Status::Ok)
        return false;
    // start_ does not move, so every byte stays buffered: up to maxBytes plus one chunk.
    while (Fill()) {
    }
    if (status_ != Status::Ok)
        return false;
    bytes = QByteArray(buffer_.data() + start_, qsizetype(buffer_.size() - start_));
    start_ = buffer_.size();
    return true;
}

UserFile::Status ReadUserFile(const QString& path, qint64 maxBytes, QByteArray* bytes)
{
    UserFile file;
    if (file.Open(path, maxBytes) != UserFile::Status::Ok)
        return file.status();
    // The result is carried by status(); *bytes stays untouched when reading fails.
    file.ReadAll(*bytes);
    return file.status();
}

} // namespace platform
