/*
 * Collects serial bytes in a fixed buffer and hands complete reply lines to the caller, dropping
 * an unfinished line once it fills the whole buffer.
 */
#include "ReplyLineBuffer.h"

#include "VexSplitLines.h"

#include <algorithm>
#include <cstring>

namespace morvel_gui {

int ReplyLineBuffer::MakeRoom()
{
    // A count of 8192 means a full buffer with no line end; restarting at 0 gives the whole 8192
    // bytes back.
    if (count_ >= kSize)
        count_ = 0;
    return kSize - count_;
}

void ReplyLineBuffer::Append(const char* data, int size, std::vector<std::string>& lines)
{
    const int taken = std::min(size, MakeRoom());
    if (taken <= 0)
        return;
    std::memcpy(buffer_ + count_, data, static_cast<size_t>(taken));
    count_ += taken;
    SplitLines(buffer_, count_, lines);
}

} // namespace morvel_gui
