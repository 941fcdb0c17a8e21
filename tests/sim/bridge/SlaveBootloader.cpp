/*
 * Simulates the touch controller's bootloader. Command watches every text command through a
 * three-entry window to detect the entry sequence, and while the bootloader is active it answers
 * "b" and "d". TakeFrame checks each "w" frame, then picks its reply from the check result, a
 * per-index script and the configuration. It logs the frame with its timing and reply. A frame's
 * number is the size of the log when it arrives, so script keys and Gaps both follow the log, and
 * ClearLog restarts numbering at 0 while leaving the script in place.
 */
#include "bridge/SlaveBootloader.h"

#include <cstdio>

namespace {

// Two uppercase hex digits of the low byte only, so 0x81 gives "81" and 0x140 gives "40".
std::string Hex2(int value)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X", value & 0xFF);
    return buf;
}

bool PageCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The suffix the page code asks for: 'l' for 01, E1 and codes ending in 6, 7, D or A.
char Suffix(const std::string& code)
{
    // code is always the two characters after "w" of a full-length frame; "3A" ends in A and gets
    // 'l', "05" gets 's'.
    if (code == "01" || code == "E1" || std::string("67DA").find(code[1]) != std::string::npos)
        return 'l';
    return 's';
}

} // namespace

SimAnswer SlaveBootloader::Command(const std::string& command)
{
    // Decided before the current command is recorded, so the window holds exactly the three
    // commands before it; an "n" between "@" and "m5D" pushes "#" out and entry fails.
    const bool entry = command == "m5D" && recent_ == std::deque<std::string>{"#", "q", "@"};
    // "#" and "q" arriving together read as "#q" (CommandGrammar): the same two commands.
    for (const std::string& part :
         command == "#q" ? std::vector<std::string>{"#", "q"} : std::vector<std::string>{command}) {
        recent_.push_back(part);
        if (recent_.size() > 3)
            recent_.pop_front();
    }

    SimAnswer answer;
    if (entry) {
        active_ = true;
        return answer;
    }
    // Outside the bootloader every command is still recorded above, but none gets an answer.
    if (!active_)
        return answer;
    if (command == "m5C" || command == "k")
        active_ = false;
    else if (command == "b")
        answer.lines = {"Bootloader information: 00 01 02 " + config_.slaveBootloaderVersion + " "};
    else if (command == "d")
        answer.lines = {config_.extraFlags};
    return answer;
}

SimAnswer SlaveBootloader::TakeFrame(const std::string& text, Clock::time_point start, Clock::time_point end,
                                     bool silent, bool timeOut)
{
    int error = 0;
    // A wrong length reports 0x40 and skips the content checks; the content errors assign rather
    // than OR, so a bad body and a bad suffix both give 0x02.
    if (text.size() != kFrameLength) {
        error = 0x40;
    } else {
        // Indices 1 to 286 cover the page code and the body, leaving out the leading "w" and the
        // suffix.
        for (size_t i = 1; i + 1 < kFrameLength; ++i)
            if (!PageCharacter(text[i]))
                error = 0x02;
        if (text.back() != Suffix(text.substr(1, 2)))
            error = 0x02;
    }
    Scripted what{error ? Reply::Error : Reply::Ack, error};
    // The frame's index is the log size before it is pushed, so a script entry for 1 hits the
    // second frame.
    const auto scripted = script_.find(frames_.size());
    if (scripted != script_.end())
        what = scripted->second;
    // An old bridge mutes acknowledgements and error bytes only; Failure, TimeOut and Success
    // still go out.
    if (config_.oldBridge && (what.reply == Reply::Ack || what.reply == Reply::Error))
        what.reply = Reply::Nothing;

    SimAnswer answer;
    answer.lines = Lines(what.reply, what.errorByte);
    if (timeOut)
        answer.lines = {"I2C_TIME_OUT"};
    // Silence wins over the timeout; the ack delay is set even when no line goes out.
    if (silent)
        answer.lines.clear();
    answer.delayMs = config_.ackDelayMs;

    // valid reflects only the frame's own checks, so a scripted error still logs a valid frame.
    Frame frame{text, start, end, error == 0, ""};
    for (size_t i = 0; i < answer.lines.size(); ++i)
        frame.reply += (i ? "\r" : "") + answer.lines[i];
    frames_.push_back(std::move(frame));
    return answer;
}

std::vector<std::string> SlaveBootloader::Lines(Reply reply, int errorByte) const
{
    switch (reply) {
    case Reply::Ack:
        return {"00 00 00 00 "};
    case Reply::Error:
        return {"00 00 " + Hex2(errorByte) + " 00 "};
    case Reply::Failure:
        return {config_.slaveFailure};
    case Reply::TimeOut:
        return {"I2C_TIME_OUT"};
    case Reply::Success:
        return {"S00 00 00"};
    case Reply::Nothing:
        break;
    }
    return {};
}

void SlaveBootloader::SetScript(size_t frame, Reply reply, int errorByte)
{
    script_[frame] = Scripted{reply, errorByte};
}

void SlaveBootloader::ClearScript()
{
    script_.clear();
}

void SlaveBootloader::ClearLog()
{
    frames_.clear();
}

std::vector<std::chrono::milliseconds> SlaveBootloader::Gaps() const
{
    std::vector<std::chrono::milliseconds> gaps;
    // n frames give n - 1 gaps, and none for fewer than two.
    for (size_t i = 1; i < frames_.size(); ++i)
        gaps.push_back(
            std::chrono::duration_cast<std::chrono::milliseconds>(frames_[i].start - frames_[i - 1].end));
    return gaps;
}
