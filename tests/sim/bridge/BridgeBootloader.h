#pragma once

#include "bridge/SimAnswer.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// The bridge board's own bootloader: takes 135-byte frames (data pages, the end frame with
// the image CRC), checks each frame's CRC-16 and answers 0x06, 0x15, "S" or "F", or what
// a script says for that frame. Frames are numbered from 0 in the order they arrive.
// Not thread-safe: the simulator calls it under its lock.
class BridgeBootloader
{
public:
    explicit BridgeBootloader(bool startIn);

    bool Active() const { return active_; }
    bool HasApplication() const { return application_; }
    // Entered from a running application, or (withApplication false) as an empty board.
    void Enter(bool withApplication);
    // "V": starts the application, when there is one.
    void StartApplication();

    // The answer to one frame; silent answers with nothing but still takes the frame.
    SimAnswer Answer(const std::string& frame, bool silent);

    void SetScript(size_t frame, std::vector<std::string> lines, bool oneWrite);
    void ClearScript();
    void ClearLog();

    const std::vector<std::vector<unsigned char>>& Pages() const { return pages_; }
    // What each frame got: its lines joined by CR ("" for no answer).
    const std::vector<std::string>& Answers() const { return answers_; }

private:
    bool active_;
    bool application_;
    std::vector<std::vector<unsigned char>> pages_;
    std::vector<std::string> answers_;
    std::map<size_t, SimAnswer> script_;
};
