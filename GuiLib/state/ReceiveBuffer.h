#pragma once

#include <QtGlobal>

#include <string>
#include <vector>

// The receive path between a port and the states: keeps the bytes of every read (by
// default only the printable ones and carriage returns), cuts complete lines and keeps the
// unfinished tail. Falling behind the bridge (one read of 4096 bytes or more, or a tail that
// would outgrow the buffer) is an overflow: the read and the tail are dropped.
class ReceiveBuffer
{
public:
    static constexpr int kSize = 8192;
    static constexpr qint64 kOverflowRead = 4096;

    enum class Result { Lines, Overflow };
    // Which bytes of a read are kept.
    enum class Keep { PrintableAndCr, Everything };

    explicit ReceiveBuffer(Keep keep = Keep::PrintableAndCr) : keep_(keep) { Reset(); }

    // Takes the bytes of one read (a negative count is a read error and keeps nothing).
    // lines is emptied first, then receives every completed line without its CR.
    Result Take(const char* bytes, qint64 count, std::vector<std::string>& lines);

    // Zero-filled and empty, as after a port open.
    void Reset();

    int Length() const { return length_; }

private:
    bool Kept(char byte) const;

    Keep keep_;
    char lines_[kSize];
    int length_ = 0;
};
