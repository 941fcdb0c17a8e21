/*
 * Feeds lines to each info state through HandleLine and compares every call the state makes on a
 * RecordingWindowImp, in order, with a table. Each row names a factory from Make, the lines sent
 * and the expected calls. Rows that send more than one line show which later lines a state
 * ignores.
 */
#include "state/InfoStates.h"
#include "fakes/RecordingWindowImp.h"
#include "state/CloseState.h"
#include "state/ParameterStates.h"
#include "state/ShortMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using fakes::RecordingWindowImp;
using namespace morvel_gui;

namespace {

using Factory = std::function<State*(WindowImp*)>;
template <typename T> Factory Make()
{
    // Each factory builds a fresh T on the window it is given, so every row starts from a newly
    // constructed state.
    return [](WindowImp* w) { return new T(w); };
}

struct InfoCase
{
    const char* name;
    Factory make;
    std::vector<std::string> lines;
    std::vector<std::string> calls; // every view call, in order
};

// Every row's calls begin with these three, even when no line is understood.
#define BLANK "ShowScene", "StopRecord", "ClearDisplay"

class InfoStates : public ::testing::TestWithParam<InfoCase>
{
};

TEST_P(InfoStates, ShowWhatTheyParse)
{
    RecordingWindowImp win;
    std::unique_ptr<State> state(GetParam().make(&win));
    for (const std::string& line : GetParam().lines)
        state->HandleLine(line.c_str());
    // Comparing the whole call list also proves that ignored lines make no call.
    EXPECT_EQ(win.Calls(), GetParam().calls);
}

// Two EEPROM dump lines, one in upper-case and one in lower-case hex.
const std::string kEeprom1 = "+00016 : 00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF ";
const std::string kEeprom2 = "+00032 : 0f 1e 2d 3c 4b 5a 69 78 87 96 a5 b4 c3 d2 e1 f0 ";

// In ScanParameterTwoBytes the first byte 0A is skipped and 01 2C is read as 0x012C = 300; the
// one-byte row gives 05 = 5 and ignores its second line. Version lines lose a leading "> " and a
// trailing escape sequence, and the master version passes on its last word. The checksum rows
// expand the two bytes into five OK or Fail lines.
INSTANTIATE_TEST_SUITE_P(
    Table, InfoStates,
    ::testing::Values(
        InfoCase{"CloseState", Make<CloseState>(), {"x", "y"}, {BLANK}},
        InfoCase{"MasterVersion",
                 Make<CoreMasterVersion>(),
                 {"> Master version: I2C master for Nimbo Morvel 168 BV8.2",
                  "Master version: I2C master for a Morvel b V1"},
                 {BLANK, "SetLogText(Master version: I2C master for Nimbo Morvel 168 BV8.2)",
                  "ReadMasterVersion(BV8.2)"}},
        InfoCase{"SlaveVersion",
                 Make<CoreSlaveVersion>(),
                 {"Slave version: NB_1.05\x1B[0m"},
                 {BLANK, "SetLogText(Slave version: NB_1.05)", "SlaveVersion(NB_1.05)"}},
        InfoCase{"SlaveCrcWithoutKnownRelease",
                 Make<CoreSlaveCrc>(),
                 {"The CRC of the application of the slave: 0x AB CD "},
                 {BLANK, "SetLogText(AB CD )"}},
        InfoCase{"ControlRegister",
                 Make<CoreControlRegister>(),
                 {"R H:00010010 L:11110000 end", "H:11111111 L:00000000"},
                 {BLANK, "SetLogText(H:00010010 L:11110000)"}},
        InfoCase{"ReadSlave",
                 Make<CoreReadSlave>(),
                 {"Read register content: 0A 1B "},
                 {BLANK, "SetLogText(Read register content: 0A 1B )"}},
        InfoCase{"EepromReplacesThenAppends",
                 Make<EepromState>(),
                 {kEeprom1, kEeprom2},
                 {BLANK, "SetLogText(" + kEeprom1 + ")", "AppendLog(" + kEeprom2 + ")"}},
        InfoCase{
            "ButtonsShowFromTheSecondAnswer",
            Make<ButtonState>(),
            {"HThe button: 0,1,0,0,0,0,0,1", "The button: 1,1,1,1,1,1,1,1", "HThe button: 1,0,0,0,0,0,0,0"},
            {BLANK, "SetLogText(1,0,0,0,0,0,0,0)"}},
        InfoCase{"ScanParameterTwoBytes",
                 Make<CoreScanParameters>(),
                 {"the data = 0A 01 2C "},
                 {BLANK, "SetScannedParameter(300)"}},
        InfoCase{"ParameterValueOneByte",
                 Make<CoreParameterValue>(),
                 {"the data  = 0A 05 ", "the data = 0A 07 "},
                 {BLANK, "SetParameterValue(5)"}},
        InfoCase{"ChecksumAllOk",
                 Make<ShortMessage>(),
                 {"The CRC checksum results: 00 1F "},
                 {BLANK, "SetLogText(The CRC checksum results: 00 1F \nBoot CRC : OK!\nAPP FW : OK!\n"
                         "EEPROM Config : OK!\nEEPROM Offset : OK!\nEEPROM Pattern : OK!\n)"}},
        InfoCase{"ChecksumAllFail",
                 Make<ShortMessage>(),
                 {"The CRC checksum results: 1F 00 "},
                 {BLANK, "SetLogText(The CRC checksum results: 1F 00 Boot CRC : Fail!\nAPP FW : Fail!\n"
                         "EEPROM Config : Fail!\nEEPROM Offset : Fail!\nEEPROM Pattern : Fail!\n)"}},
        InfoCase{"RegisterMessage",
                 Make<ShortMessage>(),
                 {"INT mode register: 0a", "Power mode register: 01"},
                 {BLANK, "SetLogText(INT mode register: 0a)"}},
        InfoCase{"BootloaderInformation",
                 Make<ShortMessage>(),
                 {"Bootloader information: 01 02 0A FF "},
                 {BLANK, "SetLogText(Bootloader information: 01 02 0A FF )"}}),
    [](const ::testing::TestParamInfo<InfoCase>& info) { return std::string(info.param.name); });

TEST(CoreSlaveCrc, AppendsTheReleaseNameOfAKnownCrc)
{
    RecordingWindowImp win;
    CoreSlaveCrc state(&win);
    // The key must match the text after "0x " exactly, trailing space included.
    state.releaseNames["AB CD "] = "Release 1.2";
    state.HandleLine("The CRC of the application of the slave: 0x AB CD ");
    // The release name is appended directly after the CRC text.
    EXPECT_EQ(win.logText, "AB CD Release 1.2");
}

} // namespace
