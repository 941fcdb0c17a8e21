#include "state/ReceiveBuffer.h"

#include "state/TextHelpers.h"

#include <cstring>

bool ReceiveBuffer::Kept(char byte) const
{
    if (keep_ == Keep::Everything)
        return true;
    const unsigned char b = static_cast<unsigned char>(byte);
    return (b >= 0x20 && b <= 0x7E) || b == 0x0D;
}

ReceiveBuffer::Result ReceiveBuffer::Take(const char* bytes, qint64 count, std::vector<std::string>& lines)
{
    lines.clear();
    if (count < 0)
        return Result::Lines;
    if (count >= kOverflowRead) {
        length_ = 0;
        return Result::Overflow;
    }
    int kept = 0;
    for (qint64 i = 0; i < count; ++i)
        if (Kept(bytes[i]))
            ++kept;
    if (length_ + kept > kSize) {
        length_ = 0;
        return Result::Overflow;
    }
    for (qint64 i = 0; i < count; ++i)
        if (Kept(bytes[i]))
            lines_[length_++] = bytes[i];
    if (length_ > 0)
        SplitLines(lines_, length_, lines);
    return Result::Lines;
}

void ReceiveBuffer::Reset()
{
    std::memset(lines_, 0, sizeof lines_);
    length_ = 0;
}
