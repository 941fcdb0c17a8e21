#pragma once

#include "platform/UserFile.h"

#include <QString>

#include <string>

namespace replay {

// The longest line handed on. The console never records longer ones (its receive buffer
// holds 8192 bytes), so whatever a line holds beyond this is skipped.
inline constexpr int kMaxLineLength = 8192;

// The largest record opened: about 30 hours of recording at the console's line rate. A larger
// file is refused before anything is read; its lines may number more than an int holds.
inline constexpr qint64 kMaxRecordBytes = qint64(4) << 30;

// Opens a record the way every record is opened: a regular file of at most kMaxRecordBytes,
// without ever waiting in the open.
platform::UserFile::Status OpenRecord(platform::UserFile& file, const QString& path);

// Reads the next line up to its LF, drops every CR and keeps at most kMaxLineLength bytes.
// False when nothing is left to read.
bool ReadRecordLine(platform::UserFile& in, std::string& line);

// The number of lines ReadRecordLine still gives for the open file, which is read to its end:
// a last line without a line end counts; 0 when it cannot be read to its end.
qint64 CountRecordLines(platform::UserFile& file);
// The same for the file at path; an empty, unreadable or refused file gives 0.
qint64 CountRecordLines(const QString& path);

// The open record file read line by line; it ends when the file is closed or exhausted.
class RecordStream
{
public:
    explicit RecordStream(platform::UserFile& file) : file_(file) {}

    bool AtEnd() { return file_.AtEnd(); }
    bool ReadLine(std::string& line) { return ReadRecordLine(file_, line); }

private:
    platform::UserFile& file_;
};

} // namespace replay
