#pragma once

#include <QString>

#include <string>

class QIODevice;

namespace replay {

// The longest line handed on. The console never records longer ones (its receive buffer
// holds 8192 bytes), so whatever a line holds beyond this is skipped.
inline constexpr int kMaxLineLength = 8192;

// Reads the next line up to its LF, drops every CR and keeps at most kMaxLineLength bytes.
// False when nothing is left to read.
bool ReadRecordLine(QIODevice& in, std::string& line);

// The number of lines ReadRecordLine gives for the file: a last line without a line end
// counts, an empty or unreadable file gives 0.
int CountRecordLines(const QString& path);

// The open record file read line by line; it ends when the file is closed or exhausted.
class RecordStream
{
public:
    explicit RecordStream(QIODevice& device) : device_(device) {}

    bool AtEnd() const;
    bool ReadLine(std::string& line) { return ReadRecordLine(device_, line); }

private:
    QIODevice& device_;
};

} // namespace replay
