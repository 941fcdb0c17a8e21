#pragma once

#include <string>
#include <vector>

namespace morvel_gui {

// Received bytes that do not yet form a complete reply line. Never holds more than its
// size: a device that sends a whole buffer without any line end loses that unfinished
// line rather than overrunning the buffer.
class ReplyLineBuffer
{
public:
    static constexpr int kSize = 8192;

    // Room for the next read; a full buffer without a line end is dropped first.
    int MakeRoom();
    // Appends at most MakeRoom() bytes and moves the complete lines to lines.
    void Append(const char* data, int size, std::vector<std::string>& lines);
    int Count() const { return count_; }

private:
    char buffer_[kSize];
    int count_ = 0;
};

} // namespace morvel_gui
