#pragma once

#include <QByteArray>
#include <QString>

#include <string>

namespace platform {

// A file the user named, read without ever blocking or filling memory (stands in for CreateFile
// with OPEN_EXISTING on a disk file). Only regular files are taken: FIFOs, sockets, devices and
// folders are refused before they are opened, and the open itself never waits. A file larger than the
// limit of its kind is refused before anything is read, and a line is refused as soon as it
// passes its limit, not after it was read whole.
class UserFile
{
public:
    enum class Status { Ok, Missing, NotRegular, Unreadable, TooLarge, LineTooLong };

    UserFile() = default;
    ~UserFile();
    UserFile(const UserFile&) = delete;
    UserFile& operator=(const UserFile&) = delete;

    // path holds the file name's bytes as the file system takes them.
    Status Open(const char* path, qint64 maxBytes);
    Status Open(const QString& path, qint64 maxBytes);

    // The next line without its LF (a CR before it stays). False at the end of the file and when
    // the line passes maxLength bytes or the file its size limit; status() then says which.
    bool ReadLine(std::string& line, size_t maxLength);
    // Like ReadLine, but a longer line is cut to its first maxLength bytes and the rest read past
    // (never held whole) instead of refusing the file.
    bool ReadLineCut(std::string& line, size_t maxLength);
    // Whether the line ReadLine gave last ended in LF (only the file's last line may not).
    bool LastLineEnded() const { return lastLineEnded_; }
    // The lines ReadLine would still give (a last line without LF counts), read to the end of the
    // file; status() tells whether the file could be read to its end within its limit.
    qint64 CountLines();
    // True when nothing is left to read (reads ahead to find out).
    bool AtEnd();
    // Back to the first byte, to read the open file again without opening its path again (the
    // path may name another file by now). False when no file is open.
    bool Rewind();
    // Closes the file; the object is as newly made.
    void Close();
    // Everything not read yet; false (and status() not Ok) when the file passes its limit.
    bool ReadAll(QByteArray& bytes);

    Status status() const { return status_; }
    // What is wrong with the file after a refusal, to follow its name in a message: "is a
    // socket, not a regular file", "cannot be read (Permission denied)", "is larger than 1024
    // bytes". Empty while the file is fine.
    QString Problem() const;

private:
    // False at the end of the file or on a failure.
    bool Fill();
    // Notes a failed stat, open or read.
    Status Refuse(int error);

    int fd_ = -1;
    qint64 maxBytes_ = 0;
    qint64 taken_ = 0;
    Status status_ = Status::Missing;
    // The file type found by stat (0 when none was found) and the failure's errno.
    unsigned fileType_ = 0;
    int error_ = 0;
    size_t maxLength_ = 0;
    std::string buffer_;
    size_t start_ = 0;
    bool atEnd_ = false;
    bool lastLineEnded_ = false;
};

// Reads a whole user file of at most maxBytes into *bytes.
UserFile::Status ReadUserFile(const QString& path, qint64 maxBytes, QByteArray* bytes);

} // namespace platform
