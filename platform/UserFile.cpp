#include "platform/UserFile.h"

#include <QFile>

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
    return Open(QFile::encodeName(path).constData(), maxBytes);
}

UserFile::Status UserFile::Open(const char* path, qint64 maxBytes)
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    buffer_.clear();
    start_ = 0;
    taken_ = 0;
    atEnd_ = false;
    maxBytes_ = maxBytes;
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer, for good.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        status_ = errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Unreadable;
        return status_;
    }
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        status_ = Status::NotRegular;
        return status_;
    }
    if (info.st_size > maxBytes) {
        ::close(fd);
        status_ = Status::TooLarge;
        return status_;
    }
    fd_ = fd;
    status_ = Status::Ok;
    return status_;
}

bool UserFile::Fill()
{
    if (fd_ < 0 || atEnd_ || status_ != Status::Ok)
        return false;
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
    buffer_.resize(old + (got > 0 ? size_t(got) : 0));
    if (got < 0) {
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
    size_t searched = start_;
    for (;;) {
        const char* begin = buffer_.data() + searched;
        const void* lf = std::memchr(begin, '\n', buffer_.size() - searched);
        const size_t end = lf ? size_t(static_cast<const char*>(lf) - buffer_.data()) : buffer_.size();
        if (end - start_ > maxLength) {
            status_ = Status::LineTooLong;
            return false;
        }
        if (lf) {
            line.assign(buffer_, start_, end - start_);
            start_ = end + 1;
            return true;
        }
        const size_t offset = end - start_;
        if (!Fill()) {
            if (status_ != Status::Ok || start_ == buffer_.size())
                return false;
            // The last line has no line end.
            line.assign(buffer_, start_, std::string::npos);
            start_ = buffer_.size();
            return true;
        }
        searched = start_ + offset;
    }
}

bool UserFile::ReadAll(QByteArray& bytes)
{
    if (status_ != Status::Ok)
        return false;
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
    file.ReadAll(*bytes);
    return file.status();
}

} // namespace platform
