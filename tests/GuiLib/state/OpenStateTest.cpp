/*
 * Exercises OpenState, which reads the device's text answers line by line, stores parsed values in
 * the window's settings and announces some of them on the view. A table pairs line sequences with
 * the view calls and the full settings map expected afterwards. The blanking calls brought by the
 * first line are stripped before comparing, so each case lists only its own calls. Two further
 * tests pin down the order of parsing against blanking, and the record header built from the
 * parsed geometry.
 */
#include "state/OpenState.h"
#include "fakes/RecordingWindowImp.h"

#include <gtest/gtest.h>

#include <map>

using fakes::RecordingWindowImp;
using morvel_gui::OpenState;

namespace {

struct ReplyCase
{
    const char* name;
    std::vector<std::string> lines;
    // View calls other than the blanking of the first line.
    std::vector<std::string> calls;
    // Every setting the store holds afterwards, name to value; the whole map is compared, so an
    // unexpected extra setting fails the case.
    std::map<std::string, std::string> settings;
};

// Drops ShowScene, StopRecord and ClearDisplay wherever they appear; their position relative to
// the parsed call is checked in a separate test below.
std::vector<std::string> WithoutBlanking(const std::vector<std::string>& calls)
{
    std::vector<std::string> out;
    for (const std::string& c : calls)
        if (c != "ShowScene" && c != "StopRecord" && c != "ClearDisplay")
            out.push_back(c);
    return out;
}

class OpenStateReplies : public ::testing::TestWithParam<ReplyCase>
{
};

TEST_P(OpenStateReplies, ParsesIntoSettingsAndView)
{
    RecordingWindowImp win;
    OpenState state(&win);
    for (const std::string& line : GetParam().lines)
        state.HandleLine(line.c_str());
    EXPECT_EQ(WithoutBlanking(win.Calls()), GetParam().calls);
    std::map<std::string, std::string> stored;
    // Entries are copied into a std::map, so the comparison does not depend on the order in which
    // Entries returns them.
    for (const auto& entry : win.settings.Entries())
        stored[entry.first] = entry.second.Value();
    EXPECT_EQ(stored, GetParam().settings);
}

// 0x14 and 0x0C are 20 and 12. Each count also sets the matching resolution: 10240 and 6144 in the
// Electrodes case, which is 512 per electrode.
const std::string kX = "The number of x electrodes: 0x14";
const std::string kY = "The number of y electrodes: 0x0C";

// The view receives the version as the last word of the line, while the setting keeps only the
// number after the leading letters. The slave version is cut at the escape byte. Resolution
// answers are two hex bytes with the high byte first: 0x04 00 is 1024 and 0x03 00 is 768, and a
// zero resolution leaves the value derived from the electrode count. The reference answer 0x09 is
// stored as 8. EepromStructVersion's second argument is 1 only where the register read before it
// matches.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenStateReplies,
    ::testing::Values(
        ReplyCase{"MasterVersionWithB",
                  {"Master version: I2C master for Nimbo Morvel 168 BV8.2"},
                  {"MasterVersion(BV8.2)"},
                  {{"Master_version", "8.2"}}},
        ReplyCase{"MasterVersionPlain",
                  {"Master version: I2C master for Nimbo Morvel 168 V6.1"},
                  {"MasterVersion(V6.1)"},
                  {{"Master_version", "6.1"}}},
        ReplyCase{"Bootloader", {"Master_Bootloader_BV3"}, {"RequestMasterDownload"}, {}},
        ReplyCase{
            "SlaveVersionStopsAtEscape", {"Slave version: NB_1.05\x1B[0m"}, {"SlaveVersion(NB_1.05)"}, {}},
        ReplyCase{"Electrodes",
                  {kX, kY},
                  {"ElectrodesX(20)", "ElectrodesY(12)"},
                  {{"x_electrodes", "20"}, {"x_res", "10240"}, {"y_electrodes", "12"}, {"y_res", "6144"}}},
        ReplyCase{"ResolutionAfterElectrodes",
                  {kX, kY, "the x resolution : 0x04 00", "the y resolution : 0x03 00"},
                  {"ElectrodesX(20)", "ElectrodesY(12)"},
                  {{"x_electrodes", "20"}, {"x_res", "1024"}, {"y_electrodes", "12"}, {"y_res", "768"}}},
        ReplyCase{"ZeroResolutionKeepsTheOldOne",
                  {kX, "the x resolution : 0x00 00"},
                  {"ElectrodesX(20)"},
                  {{"x_electrodes", "20"}, {"x_res", "10240"}}},
        ReplyCase{"ZeroElectrodes",
                  {"The number of x electrodes: 0x00"},
                  {"ElectrodesX(0)"},
                  {{"x_electrodes", "0"}, {"x_res", "0"}}},
        ReplyCase{
            "ReferenceNumber", {"The reference rawdata number: 0x09"}, {}, {{"reference_electrodes", "8"}}},
        ReplyCase{"Squares",
                  {"the number of horizontal squares: 0x10", "the number of vertical squares: 0x0A"},
                  {},
                  {{"hori_squares", "16"}, {"ver_squares", "10"}}},
        ReplyCase{"StructureVersionMatchesRegister",
                  {"Read register content: 15 ", "The eeprom structure version: 0x15"},
                  {"EepromStructVersion(v2.1,1)"},
                  {}},
        ReplyCase{"StructureVersionDiffersFromRegister",
                  {"Read register content: 16 ", "The eeprom structure version: 0x15"},
                  {"EepromStructVersion(v2.2,0)"},
                  {}},
        ReplyCase{"StructureVersionWithoutRegister",
                  {"The eeprom structure version: 0x05"},
                  {"EepromStructVersion(v .5,0)"},
                  {}},
        ReplyCase{"StructureVersionOfThreeDigits",
                  {"The eeprom structure version: 0x64"},
                  {"EepromStructVersion(v1.00,0)"},
                  {}},
        ReplyCase{"TimeOutIsIgnored", {"I2C_TIME_OUT"}, {}, {}},
        ReplyCase{"UnrelatedLinesAreIgnored", {"hello", "the data = 01 02 03"}, {}, {}}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST(OpenState, TheFirstAnswerIsParsedBeforeTheViewIsCleared)
{
    RecordingWindowImp win;
    OpenState state(&win);
    // The MasterVersion call comes before the three blanking calls: the first line is parsed first
    // and the view is cleared afterwards, and later lines bring no blanking.
    state.HandleLine("Master version: I2C master for Nimbo Morvel 168 BV8.2");
    state.HandleLine("Slave version: NB_1.05");
    EXPECT_EQ(win.Calls(), (std::vector<std::string>{"MasterVersion(BV8.2)", "ShowScene", "StopRecord",
                                                     "ClearDisplay", "SlaveVersion(NB_1.05)"}));
}

TEST(OpenState, DescribeCarriesTheParsedGeometry)
{
    RecordingWindowImp win;
    OpenState state(&win);
    state.HandleLine(kX.c_str());
    state.HandleLine(kY.c_str());
    // x_res and y_res here are the values derived from the electrode counts, because no resolution
    // line arrived.
    EXPECT_EQ(state.Describe(), "Start class morvel_gui::OpenState\r\nx_res:10240\r\ny_res:6144\r\n"
                                "x_electrodes:20\r\ny_electrodes:12\r\n");
}

} // namespace
