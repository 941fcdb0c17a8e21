/*
 * Splits the bytes of each read into CR-ended lines, keeping an unfinished line in lines_ across
 * calls. Take passes each byte through Kept, emits a line at each CR, and on a full buffer skips
 * the rest of that line via discarding_, recording in drops_ where it fell.
 */
#include "state/ReceiveBuffer.h"

#include <cstring>

bool ReceiveBuffer::Kept(char byte) const
{
    if (keep_ == Keep::Everything)
        return true;
    const unsigned char b = static_cast<unsigned char>(byte);
    // LF is not kept, so CR LF endings yield lines without an LF.
    return (b >= 0x20 && b <= 0x7E) || b == 0x0D;
}

ReceiveBuffer::Result ReceiveBuffer::Take(const char* bytes, qint64 count, std::vector<std::string>& lines)
{
    lines.clear();
    drops_.clear();
    // A negative or zero count runs no iterations and returns Lines with an empty list.
    for (qint64 i = 0; i < count; ++i) {
        const char byte = bytes[i];
        if (!Kept(byte))
            continue;
        if (discarding_) {
            discarding_ = byte != '\r';
            continue;
        }
        // A line of exactly kSize bytes is dropped even when its CR is the next byte.
        if (length_ == kSize) {
            // A full buffer holds no CR, so this line outgrew it: it goes whole.
            length_ = 0;
            drops_.push_back(lines.size());
            discarding_ = byte != '\r';
            continue;
        }
        if (byte == '\r') {
            lines.emplace_back(lines_, static_cast<size_t>(length_));
            length_ = 0;
        } else {
            lines_[length_++] = byte;
        }
    }
    return drops_.empty() ? Result::Lines : Result::Overflow;
}

void ReceiveBuffer::Reset()
{
    std::memset(lines_, 0, sizeof lines_);
    length_ = 0;
    discarding_ = false;
    drops_.clear();
}
