#pragma once

#include "bridge/BridgeSimConfig.h"
#include "bridge/SimAnswer.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

// The touch controller's bootloader behind the bridge. The sequence "#", "q", "@", "m5D"
// ("#q", "@", "m5D" too) enters it and "m5C" or "k" leaves it. Inside, "b" answers the
// bootloader information, "d" the extra flags, and every "w" command is a frame: "w", 286
// characters of A-Z or 0-9 and the suffix 'l' or 's' that the page code asks for. Each frame
// is checked, recorded and acknowledged ("00 00 00 00 "; a bad length sets error bit 0x40, a
// bad body or suffix 0x02), or answered as a script says. Frames are numbered from 0 in the
// order they arrive. Not thread-safe: the simulator calls it under its lock.
class SlaveBootloader
{
public:
    using Clock = std::chrono::steady_clock;

    enum class Reply {
        Ack,     // "00 00 00 00 "
        Error,   // an acknowledgement whose third byte is the error byte
        Failure, // the configured failure reply ("F00 2A 09")
        TimeOut, // "I2C_TIME_OUT": the bridge lost the controller
        Nothing, // no answer at all
        Success, // "S00 00 00"
    };

    struct Frame
    {
        std::string text;
        Clock::time_point start; // first byte
        Clock::time_point end;   // last byte
        bool valid = false;
        std::string reply; // the lines it got, joined by CR ("" for none)
    };

    static constexpr size_t kFrameLength = 288;

    explicit SlaveBootloader(const BridgeSimConfig& config) : config_(config) {}

    bool Active() const { return active_; }
    void Enter() { active_ = true; }

    // Follows every text command of the bridge; answers the ones meant for the bootloader.
    SimAnswer Command(const std::string& command);
    // Takes one frame; silent answers nothing, timeOut answers "I2C_TIME_OUT".
    SimAnswer TakeFrame(const std::string& text, Clock::time_point start, Clock::time_point end, bool silent,
                        bool timeOut);

    void SetScript(size_t frame, Reply reply, int errorByte);
    void ClearScript();
    void ClearLog();

    const std::vector<Frame>& Frames() const { return frames_; }
    // The idle time between each frame and the one before it.
    std::vector<std::chrono::milliseconds> Gaps() const;

private:
    struct Scripted
    {
        Reply reply;
        int errorByte;
    };

    std::vector<std::string> Lines(Reply reply, int errorByte) const;

    const BridgeSimConfig& config_;
    bool active_ = false;
    std::deque<std::string> recent_; // the three commands before the current one
    std::vector<Frame> frames_;
    std::map<size_t, Scripted> script_;
};
