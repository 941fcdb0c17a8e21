/*
 * Feeds received lines to each of the four reply states and records what they pass on to the
 * window. RecordingWindow overrides the window's reply hooks and logs each call as "kind:text",
 * with ":send" added when a download reply asks for the next batch. Each case names a state, the
 * lines given to HandleLine one by one, and the exact calls expected. Two further tests check
 * CommonState's empty pattern, ReplyText and IsFirst directly.
 */
#include "VexStates.h"
#include "VexWindowImp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Records what the states tell the window.
class RecordingWindow : public morvel_gui::VexWindowImp
{
public:
    void ShowFirmwareVersion(const std::string& text) override { calls.push_back("version:" + text); }
    void OnEraseModeReply(const std::string& text) override { calls.push_back("erase:" + text); }
    void OnFlashContentLine(std::string row) override { calls.push_back("flash:" + row); }
    void OnDownloadReply(const std::string& text, bool send) override
    {
        calls.push_back("download:" + text + (send ? ":send" : ""));
    }
    Lines calls;
};

enum class Kind
{
    Version,
    Erase,
    Flash,
    Download
};

// Every state gets the recording window and a null second argument; the final nullptr is reached
// only for a value outside the four kinds.
std::unique_ptr<morvel_gui::CommonState> Make(Kind kind, morvel_gui::VexWindowImp* window)
{
    switch (kind) {
    case Kind::Version:
        return std::make_unique<morvel_gui::VexVersionState>(window, nullptr);
    case Kind::Erase:
        return std::make_unique<morvel_gui::VexEraseState>(window, nullptr);
    case Kind::Flash:
        return std::make_unique<morvel_gui::VexFlashState>(window, nullptr);
    case Kind::Download:
        return std::make_unique<morvel_gui::VexDownloadState>(window, nullptr);
    }
    return nullptr;
}

struct StateCase
{
    const char* name;
    Kind kind;
    Lines received;
    Lines calls;
};

class ReplyStates : public ::testing::TestWithParam<StateCase>
{
};

TEST_P(ReplyStates, PassOnWhatTheirPatternFinds)
{
    RecordingWindow window;
    auto state = Make(GetParam().kind, &window);
    for (const std::string& line : GetParam().received)
        state->HandleLine(line.c_str());
    EXPECT_EQ(window.calls, GetParam().calls);
}

// A well-formed row: an eight-digit address, a colon, then four groups of four upper-case bytes.
const std::string kRow = "00000010:01 02 03 04  05 06 07 08  09 0A 0B 0C  0D 0E 0F 10  ";

// Version text is found in the middle of a line and reported once, and it needs text after
// "Morvel". Erase is reported once. Flash rows lose what follows the fourth group, and a
// lower-case row is dropped. Download ignores everything before "power on", then reports each
// status; the erase reply and the dots also ask for a batch.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplyStates,
    ::testing::Values(
        StateCase{"VersionFromTheMiddleOfTheLine",
                  Kind::Version,
                  {"junk VEX firmware version: Morvel_1.0", "VEX firmware version: Morvel_2.0"},
                  {"version:VEX firmware version: Morvel_1.0"}},
        StateCase{"VersionNeedsTextAfterMorvel", Kind::Version, {"VEX firmware version: Morvel"}, {}},
        StateCase{"EraseOnlyOnce",
                  Kind::Erase,
                  {"Entering FLASH erase mode OK!", "Enter FLASH erase mode OK!"},
                  {"erase:Entering FLASH erase mode OK!"}},
        StateCase{"FlashRowsCutAfterTheFourthGroup",
                  Kind::Flash,
                  {"The FLASH content:", kRow + "................",
                   "00000020:ab cd ef 01  02 03 04 05  06 07 08 09  0a 0b 0c 0d  ", kRow},
                  {"flash:The FLASH content:", "flash:" + kRow, "flash:" + kRow}},
        StateCase{"DownloadWaitsForPowerOn",
                  Kind::Download,
                  {".", "Erasing device OK!", "Programming FLASH OK!", "xx power on xx",
                   "Entering programming mode OK!", "Erasing device OK!", "....",
                   "text. Programming FLASH OK!", "Programming FLASH OK!", "FLASH contents is equal to file",
                   "Leaving programming mode OK!", "unrelated"},
                  {"download:power on", "download:Entering programming mode OK!",
                   "download:Erasing device OK!:send", "download:.:send", "download:.:send",
                   "download:Programming FLASH OK!", "download:FLASH contents is equal to file",
                   "download:Leaving programming mode OK!"}},
        StateCase{"DownloadFailures",
                  Kind::Download,
                  {"power on", "FLASH contents is not equal to file", "Programming FLASH Check failed!",
                   "Erasing device error!"},
                  {"download:power on", "download:FLASH contents is not equal to file",
                   "download:Programming FLASH Check failed!", "download:Erasing device error!"}}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST(CommonState, AnEmptyPatternMatchesNothing)
{
    RecordingWindow window;
    // A state built directly with an empty pattern.
    morvel_gui::CommonState state(&window, nullptr, "");
    EXPECT_FALSE(state.Match("anything"));
    state.HandleLine("anything");
    // The unmatched line leaves the state at its first step.
    EXPECT_TRUE(state.IsFirst());
}

TEST(CommonState, ReplyTextIsTheMatchedPartOnly)
{
    RecordingWindow window;
    morvel_gui::VexDownloadState state(&window, nullptr);
    state.HandleLine("boot: power on now");
    // Only the matched "power on" is kept, not the text around it, and the match moves the state
    // past its first step.
    EXPECT_EQ(state.ReplyText(), "power on");
    EXPECT_FALSE(state.IsFirst());
}

} // namespace
