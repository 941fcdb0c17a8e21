/*
 * Emulates the controller bootloader on a pseudo-terminal's master side, with one reader thread
 * started by Start and ended by Stop through a self-pipe. Run feeds bytes to Take, which cuts
 * S-records by their count byte into the current burst and answers the letters V, T and R at once.
 * EndBurst closes a burst once the port has stayed quiet for the gap with no half record waiting,
 * checks and writes each record into flash_ through ApplyRecord, and picks one reply for Reply to
 * send whole or byte by byte. Setters and getters may run on any thread and share the scripted and
 * recorded state under mutex_, while input_ and current_ belong to the reader thread alone.
 */
#include "sim/vex/VexSimulator.h"

#include "sim/Urgent.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Byte at text[pos], pos + 1; -1 when they are not two hex digits.
int HexByte(const std::string& text, size_t pos)
{
    // Both digits must lie inside text, so a record that is cut short yields -1 rather than a read
    // past its end.
    if (pos + 1 >= text.size())
        return -1;
    const int hi = HexDigit(text[pos]), lo = HexDigit(text[pos + 1]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

bool IsEndRecord(const std::string& record)
{
    // Types 7, 8 and 9 are the S-record end records; any of them in a burst selects the end reply
    // unless a failure or override comes first.
    return record[1] == '7' || record[1] == '8' || record[1] == '9';
}

const char kStartReply[] = "power on\r\nEntering programming mode OK!\r\nErasing device OK!\r\n";
const char kEndReply[] =
    "Programming FLASH OK!\r\nFLASH contents is equal to file\r\nLeaving programming mode OK!\r\n";
const char kCheckFailed[] = "Programming FLASH Check failed!\r\n";

} // namespace

// FLASH starts erased, with every byte 0xFF, and is erased again by each burst that is a lone S0
// header.
VexSimulator::VexSimulator(int master) : master_(master), flash_(kFlashSize, 0xFF) {}

VexSimulator::~VexSimulator()
{
    Stop();
}

bool VexSimulator::Start()
{
    // A second Start while the thread runs changes nothing and reports success.
    if (thread_.joinable())
        return true;
    // The read end of this pipe sits in every wait the thread makes, so the one byte Stop writes
    // wakes it from a read wait, a byte-by-byte pause or a blocked write.
    if (::pipe2(stop_, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    thread_ = std::thread(&VexSimulator::Run, this);
    sim::MakeUrgent(thread_);
    return true;
}

void VexSimulator::Stop()
{
    if (thread_.joinable()) {
        const char c = 'q';
        [[maybe_unused]] const ssize_t n = ::write(stop_[1], &c, 1);
        thread_.join();
    }
    // Both ends are reset to -1, so a later Stop, such as the destructor's, closes nothing twice.
    for (int& fd : stop_) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void VexSimulator::SetVersionReply(const std::string& line)
{
    std::lock_guard<std::mutex> lock(mutex_);
    versionReply_ = line;
}

void VexSimulator::SetEraseReply(const std::string& line)
{
    std::lock_guard<std::mutex> lock(mutex_);
    eraseReply_ = line;
}

void VexSimulator::SetSilent(bool silent)
{
    std::lock_guard<std::mutex> lock(mutex_);
    silent_ = silent;
}

void VexSimulator::SetSplitReplies(bool byteByByte)
{
    std::lock_guard<std::mutex> lock(mutex_);
    split_ = byteByByte;
}

void VexSimulator::OverrideReply(int burst, const std::string& text)
{
    std::lock_guard<std::mutex> lock(mutex_);
    overrides_[burst] = text;
}

void VexSimulator::SetDumpStyle(const DumpStyle& style)
{
    std::lock_guard<std::mutex> lock(mutex_);
    dump_ = style;
}

void VexSimulator::SetQuietGapMs(int ms)
{
    std::lock_guard<std::mutex> lock(mutex_);
    quietGapMs_ = ms;
}

void VexSimulator::SetLogSink(std::function<void(const LogEntry&)> sink)
{
    std::lock_guard<std::mutex> lock(mutex_);
    sink_ = std::move(sink);
}

std::vector<uint8_t> VexSimulator::Flash() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return flash_;
}

std::vector<VexSimulator::LogEntry> VexSimulator::Log() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

std::vector<std::vector<std::string>> VexSimulator::Bursts() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return bursts_;
}

size_t VexSimulator::BurstCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return bursts_.size();
}

std::string VexSimulator::Commands() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return commands_;
}

size_t VexSimulator::RepliesSent() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return repliesSent_;
}

size_t VexSimulator::BytesSent() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return bytesSent_;
}

void VexSimulator::Run()
{
    char buffer[4096];
    for (;;) {
        int gap;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The gap is read on every round, so SetQuietGapMs takes effect at the next wait.
            gap = quietGapMs_;
        }
        // A burst ends when the PC has been quiet for a moment after a whole record.
        const bool waiting = !current_.empty();
        pollfd fds[2] = {{master_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        // With no records pending, the wait has no timeout, and only input or the stop byte ends
        // it.
        const int ready = ::poll(fds, 2, waiting ? gap : -1);
        if (ready < 0 && errno == EINTR)
            continue;
        // A byte on the stop pipe ends the thread even when input is ready too, and so does any
        // poll failure other than EINTR.
        if (ready < 0 || (fds[1].revents & POLLIN))
            return;
        if (ready == 0) {
            // A half record in input_ means the PC is still writing, so the burst stays open for
            // another gap.
            if (!HasPartialRecord())
                EndBurst();
            continue;
        }
        if (fds[0].revents & POLLIN) {
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n > 0)
                Take(buffer, static_cast<size_t>(n));
        } else if (fds[0].revents & (POLLHUP | POLLERR)) {
            // Nobody has the port open: wait without spinning.
            pollfd stop{stop_[0], POLLIN, 0};
            // The 50 ms wait can be cut short by Stop; after it the master is polled again in case
            // the port has been reopened.
            if (::poll(&stop, 1, 50) > 0)
                return;
        }
    }
}

bool VexSimulator::HasPartialRecord() const
{
    // Take erases everything it has consumed, so leftover input that begins with 'S' can only be a
    // record whose bytes have not all arrived.
    return !input_.empty() && input_[0] == 'S';
}

void VexSimulator::Take(const char* data, size_t size)
{
    input_.append(data, size);
    size_t pos = 0;
    while (pos < input_.size()) {
        const char c = input_[pos];
        if (c == 'S') {
            // The 'S', the type digit and the two count digits must all be present before the
            // length is known.
            if (input_.size() - pos < 4)
                break;
            const int count = HexByte(input_, pos + 2);
            if (count < 0) {
                ++pos; // not a record: skip the 'S'
                continue;
            }
            // For example, "S113..." has a count of 0x13 = 19 bytes of address, data and checksum,
            // so the record is 4 + 38 = 42 characters; the line end after it falls to the noise
            // branch.
            const size_t length = 4 + 2 * static_cast<size_t>(count);
            if (input_.size() - pos < length)
                break;
            current_.push_back(input_.substr(pos, length));
            pos += length;
        } else if (c == 'V' || c == 'T' || c == 'R') {
            // A command letter closes the pending burst first, so the burst's reply goes out
            // before the command's.
            if (!current_.empty())
                EndBurst();
            ++pos;
            Command(c);
        } else {
            ++pos; // line ends and noise between commands
        }
    }
    // Only consumed input is erased, and an incomplete record stays for the next read.
    input_.erase(0, pos);
}

void VexSimulator::AddLog(const std::string& command)
{
    LogEntry entry{std::chrono::system_clock::now(), command};
    std::function<void(const LogEntry&)> sink;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        log_.push_back(entry);
        // The sink is copied under the lock and called after the lock is released, so a sink may
        // call the getters without deadlocking on mutex_.
        sink = sink_;
    }
    if (sink)
        sink(entry);
}

void VexSimulator::Command(char letter)
{
    AddLog(std::string(1, letter));
    std::string reply;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        commands_ += letter;
    }
    switch (letter) {
    case 'V': {
        std::lock_guard<std::mutex> lock(mutex_);
        reply = versionReply_;
        break;
    }
    case 'T': {
        std::lock_guard<std::mutex> lock(mutex_);
        reply = eraseReply_;
        break;
    }
    default:
        // 'R', the only other letter Take passes here, is answered with the FLASH listing.
        reply = DumpText();
        break;
    }
    Reply(reply);
}

void VexSimulator::EndBurst()
{
    std::vector<std::string> records;
    records.swap(current_);
    // front and back are valid because both callers reach this point only when current_ is not
    // empty.
    AddLog("batch of " + std::to_string(records.size()) + " records: " + records.front().substr(0, 2) +
           " .. " + records.back().substr(0, 2));

    // A burst made of one S0 header marks a new download and erases FLASH before its records are
    // applied.
    const bool start = records.size() == 1 && records[0][1] == '0';
    bool end = false, bad = false;
    int index;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // This index counts bursts from 0 and is the key that OverrideReply uses.
        index = static_cast<int>(bursts_.size());
        bursts_.push_back(records);
        if (start)
            flash_.assign(kFlashSize, 0xFF);
    }
    for (const std::string& record : records) {
        end = end || IsEndRecord(record);
        // ApplyRecord comes first, so every record is still written after an earlier one has
        // failed.
        bad = !ApplyRecord(record) || bad;
    }

    std::string reply;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // An override wins even over a failed check; otherwise the order is failure, start, end,
        // then one dot per record, so three data records give "...\r\n".
        const auto it = overrides_.find(index);
        if (it != overrides_.end())
            reply = it->second;
        else if (bad)
            reply = kCheckFailed;
        else if (start)
            reply = kStartReply;
        else if (end)
            reply = kEndReply;
        else
            reply = std::string(records.size(), '.') + "\r\n";
    }
    Reply(reply);
}

bool VexSimulator::ApplyRecord(const std::string& record)
{
    // S<type><count><address><data><checksum>; the checksum makes the byte sum 0xFF.
    const int count = HexByte(record, 2);
    int sum = 0;
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i) {
        const int b = HexByte(record, 4 + 2 * static_cast<size_t>(i));
        if (b < 0)
            return false;
        bytes.push_back(static_cast<uint8_t>(b));
    }
    // For example, an S1 record with count 0x04, address 00 10 and data 55 sums to 0x69, so its
    // checksum is 0x96 and the total is 0xFF.
    sum = count;
    for (size_t i = 0; i + 1 < bytes.size(); ++i)
        sum += bytes[i];
    if (bytes.empty() || ((sum + bytes.back()) & 0xFF) != 0xFF)
        return false;

    size_t addressBytes = 0;
    // The type digit fixes the address width: S1 uses 2 bytes, S2 uses 3 and S3 uses 4.
    switch (record[1]) {
    case '1':
        addressBytes = 2;
        break;
    case '2':
        addressBytes = 3;
        break;
    case '3':
        addressBytes = 4;
        break;
    default:
        return true; // header, counts and end records carry no FLASH data
    }
    // The record must hold at least the address and the checksum.
    if (bytes.size() < addressBytes + 1)
        return false;
    uint32_t address = 0;
    for (size_t i = 0; i < addressBytes; ++i)
        address = address << 8 | bytes[i];
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = addressBytes; i + 1 < bytes.size(); ++i, ++address) {
        // Bytes before an out-of-range address are already written when false is returned.
        if (address >= kFlashSize)
            return false;
        flash_[address] = bytes[i];
    }
    return true;
}

std::string VexSimulator::DumpText() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const char* address = dump_.lowerCase ? "%08x:" : "%08X:";
    const char* byte = dump_.lowerCase ? "%02x " : "%02X ";
    std::string text = "The FLASH content:\r\n";
    // 16 KiB gives 1024 rows of 16 bytes, or 1023 rows when omitLastRow drops the row at 00003FF0.
    const size_t rows = kFlashSize / 16 - (dump_.omitLastRow ? 1 : 0);
    char cell[16];
    for (size_t row = 0; row < rows; ++row) {
        std::snprintf(cell, sizeof cell, address, static_cast<unsigned>(row * 16));
        text += cell;
        for (size_t i = 0; i < 16; ++i) {
            std::snprintf(cell, sizeof cell, byte, flash_[row * 16 + i]);
            text += cell;
            // An extra space after every fourth byte splits each row into four groups.
            if (i % 4 == 3)
                text += ' ';
        }
        if (dump_.asciiColumn) {
            for (size_t i = 0; i < 16; ++i) {
                const uint8_t b = flash_[row * 16 + i];
                text += b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '.';
            }
        }
        text += "\r\n";
    }
    return text;
}

void VexSimulator::Reply(const std::string& text)
{
    bool silent, split;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        silent = silent_;
        split = split_;
    }
    // A silenced or empty reply is never written and is not counted in repliesSent_.
    if (silent || text.empty())
        return;
    if (!split) {
        if (!WriteAll(text.data(), text.size()))
            return;
    } else {
        for (char c : text) {
            if (!WriteAll(&c, 1))
                return;
            // Give the reader time to take each byte on its own.
            pollfd stop{stop_[0], POLLIN, 0};
            // The 2 ms pause waits on the stop pipe, so Stop is not held up for the length of the
            // whole reply.
            if (::poll(&stop, 1, 2) > 0)
                return;
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // This count rises only after every byte has gone out, because a failed or stopped write
    // returns before this point.
    ++repliesSent_;
}

bool VexSimulator::WriteAll(const char* data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(master_, data + done, size - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            std::lock_guard<std::mutex> lock(mutex_);
            // bytesSent_ grows with each chunk, so it includes the part of a reply whose write
            // later failed.
            bytesSent_ += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        pollfd fds[2] = {{master_, POLLOUT, 0}, {stop_[0], POLLIN, 0}};
        // The master has up to 5 s to accept more; a timeout, a poll error or the stop byte gives
        // up the reply.
        if (::poll(fds, 2, 5000) <= 0 || (fds[1].revents & POLLIN))
            return false;
    }
    return true;
}
