#pragma once

#include <QtGlobal>

#include <cstddef>
#include <string>
#include <vector>

// The receive path between a port and the states: keeps the bytes of every read (by
// default only the printable ones and carriage returns), cuts complete lines and keeps the
// unfinished tail. A read may be of any length: a backlog is split in full. Only a line
// that does not end within the buffer (its CR included) is an overflow: the tail is dropped
// together with the rest of that line, up to and including its CR, and counted.
class ReceiveBuffer
{
public:
    static constexpr int kSize = 8192;

    enum class Result { Lines, Overflow };
    // Which bytes of a read are kept.
    enum class Keep { PrintableAndCr, Everything };

    explicit ReceiveBuffer(Keep keep = Keep::PrintableAndCr) : keep_(keep) { Reset(); }

    // Takes the bytes of one read (a negative count is a read error and keeps nothing).
    // lines is emptied first, then receives every completed line without its CR, in order.
    // Overflow when this read dropped a line; the lines around it are still in lines.
    Result Take(const char* bytes, qint64 count, std::vector<std::string>& lines);

    // Where the last Take dropped lines: for each dropped line, how many of its completed
    // lines came before it.
    const std::vector<size_t>& Drops() const { return drops_; }

    // Zero-filled and empty, as after a port open.
    void Reset();

    int Length() const { return length_; }
    // Bytes the buffer can still take before the unfinished line outgrows it.
    int Room() const { return kSize - length_; }

private:
    bool Kept(char byte) const;

    Keep keep_;
    char lines_[kSize];
    int length_ = 0;
    // The rest of a dropped line is still arriving.
    bool discarding_ = false;
    std::vector<size_t> drops_;
};
