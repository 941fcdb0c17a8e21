/*
 * Simulates the bridge bootloader's frame protocol. Answer checks each 135-byte frame by its
 * length and CRC-16, picks a default reply from the frame kind and the page order, and lets a
 * per-frame script replace that reply. The reply actually given then decides which pages are kept
 * and whether the application runs, and it is logged. Enter and StartApplication move between
 * bootloader and application. Script entries are keyed by the number of frames logged so far.
 */
#include "bridge/BridgeBootloader.h"

#include "bridge/SimCrc16.h"

#include <algorithm>

namespace {

// Layout as read here: bytes 0..2 header, 3..4 little-endian address or image CRC, 5..132 one
// 128-byte page, 133..134 the CRC-16 of the first 133 bytes.
constexpr size_t kFrameSize = 135;
constexpr size_t kPageSize = 128;
const std::string kAck = "\x06";
const std::string kNak = "\x15";

// Little-endian: the bytes 0x80, 0x01 give 0x0180 = 384.
unsigned short Word(const unsigned char* at)
{
    return static_cast<unsigned short>(at[0] | at[1] << 8);
}

bool Says(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

BridgeBootloader::BridgeBootloader(bool startIn) : active_(startIn), application_(!startIn) {}

void BridgeBootloader::Enter(bool withApplication)
{
    active_ = true;
    application_ = withApplication;
    pages_.clear();
}

void BridgeBootloader::StartApplication()
{
    if (application_)
        active_ = false;
}

SimAnswer BridgeBootloader::Answer(const std::string& bytes, bool silent)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // A wrong length counts as damaged, so any input other than 135 bytes gets a NAK.
    const bool intact = bytes.size() == kFrameSize && SimCrc16(data, kFrameSize - 2) == Word(data + 133);
    const bool dataFrame = intact && data[0] == 0x01 && data[1] == 0x01 && data[2] == 0x00;
    const bool endFrame = intact && data[0] == 0x01 && data[1] == 0x01 && data[2] == 0x01;
    const size_t address = intact ? Word(data + 3) : 0;
    if (dataFrame && address == 0) {
        // A download starts over: the old application is gone.
        pages_.clear();
        application_ = false;
    }
    // A page is in order only at the next free slot: with two pages kept, only address 256
    // qualifies.
    const bool inOrder = dataFrame && address == pages_.size() * kPageSize;

    SimAnswer answer;
    if (!intact) {
        answer.lines = {kNak};
    } else if (dataFrame) {
        answer.lines = {inOrder ? kAck : "F"};
    } else if (endFrame) {
        unsigned short crc = 0;
        for (const auto& page : pages_)
            crc = SimCrc16(page.data(), page.size(), crc);
        // The CRC is chained over the kept pages, each call continuing from the previous result,
        // and compared with the value in the end frame's address field.
        answer.lines = {crc == Word(data + 3) ? "S" : "F"};
    } else {
        answer.lines = {kAck};
    }
    // The frame number is the count of answers logged, so frame 0 is the first frame after
    // construction or after ClearLog.
    const auto scripted = script_.find(answers_.size());
    if (scripted != script_.end())
        answer = scripted->second;
    if (silent)
        answer.lines.clear();

    // It keeps a page only when it acknowledged it, and runs the image once it said so.
    if (inOrder && Says(answer.lines, kAck))
        pages_.emplace_back(data + 5, data + 5 + kPageSize);
    if (Says(answer.lines, "S")) {
        active_ = false;
        application_ = true;
    }
    std::string said;
    // Lines are joined with CR, so {"\x06", "S"} is logged as "\x06\rS" and a silent answer as "".
    for (size_t i = 0; i < answer.lines.size(); ++i)
        said += (i ? "\r" : "") + answer.lines[i];
    answers_.push_back(said);
    return answer;
}

void BridgeBootloader::SetScript(size_t frame, std::vector<std::string> lines, bool oneWrite)
{
    SimAnswer answer;
    answer.lines = std::move(lines);
    answer.oneWrite = oneWrite;
    script_[frame] = std::move(answer);
}

void BridgeBootloader::ClearScript()
{
    script_.clear();
}

void BridgeBootloader::ClearLog()
{
    answers_.clear();
}
