/*
 * Runs the kCommandCases table through two fixtures. Commands runs on a pseudo-terminal with free
 * pauses and compares the exact interleaving of written bytes, pauses and view calls, plus which
 * state class ends up installed. CommandsOnBridge runs with real pauses against the simulated
 * bridge and checks that every command arrived separately and in order, and before the blank
 * scene. Standalone tests cover CloseLink, a command on a closed port, parsing of the rate text,
 * and OpenLink on a port that does not exist.
 */
#include "CommandTable.h"

#include <gtest/gtest.h>

namespace {

using namespace device_test;

TEST_P(Commands, SendTheirBytesWithTheirPausesAndInstallAfterwards)
{
    // Runs the row's command on the device.
    GetParam().run(device);
    // Bytes written after the last pause or view call are not collected by the hooks, so one final
    // drain is needed.
    Drain();
    // The whole sequence must match, so a reordered pause or view call fails as well as a wrong
    // byte.
    EXPECT_EQ(events, GetParam().events);
    // A row naming a class must replace the state; a row with nullptr must leave the original
    // state object in place.
    if (GetParam().installs) {
        ASSERT_NE(holder.get(), initial);
        EXPECT_STREQ(holder->ClassName(), GetParam().installs);
    } else {
        EXPECT_EQ(holder.get(), initial);
    }
}

// Each row gives a name, the call, the expected events and the class installed. Sent writes each
// command followed by a 50 ms pause, then appends the tail. For example, OpenSessionDirect expects
// w:#, p:50, w:v, p:50, then the blank scene, with OpenState installed. Rows with an unknown mode,
// type or attribute expect no events at all.
const std::vector<CommandCase> kCommandCases = {
    CommandCase{"SendNormalMode", RUN(SendNormalMode()), Sent({"n"}), nullptr},
    CommandCase{"SendV", RUN(SendV()), Sent({"V"}), nullptr},
    CommandCase{"OpenSessionDirect", RUN(OpenSession(true)), Sent({"#", "v"}, {kBlank}), "OpenState"},
    CommandCase{"OpenSession",
                RUN(OpenSession(false)),
                {W("V"), P(50), P(200), W("#"), P(50), W("v"), P(50), P(200), kBlank},
                "OpenState"},
    CommandCase{"CloseSession", RUN(CloseSession()), Sent({"#q"}, {kBlank}), "CloseState"},
    CommandCase{"UserModeSequence", RUN(UserModeSequence()), Sent({"#", "#", "#z"}), nullptr},
    CommandCase{"I2cModeSequence", RUN(I2cModeSequence()), Sent({"@", "G"}), nullptr},
    CommandCase{"EnterUserMode", RUN(EnterUserMode()), Sent({"#"}), nullptr},
    CommandCase{"EnterI2cMode", RUN(EnterI2cMode()), Sent({"@"}), nullptr},
    CommandCase{"EnterSlaveBootloader", RUN(EnterSlaveBootloader()),
                Sent({"#", "q", "@", "m5D"}, {P(200), W("b"), P(50), P(200)}), nullptr},
    CommandCase{"LeaveSlaveBootloader",
                RUN(LeaveSlaveBootloader()),
                {W("m5C"), P(50), P(200), W("k"), P(50), P(200)},
                nullptr},
    CommandCase{"ReadSlaveBootloaderInfo", RUN(ReadSlaveBootloaderInfo()),
                Sent({"#", "q", "@", "m5D"},
                     {P(200), W("b"), P(50), P(200), W("m5C"), P(50), P(200), W("k"), P(50), P(200), kBlank}),
                "ShortMessage"},
    CommandCase{"QueryInformation", RUN(QueryInformation()),
                Sent({"a", "@", "w3A010000s", "w3As", "r0000", "#", "Z"}), nullptr},
    CommandCase{"ReadOffset", RUN(ReadOffset()), Sent({"v", "*"}), nullptr},
    CommandCase{"UserResetPulse", RUN(UserResetPulse()), Sent({"k"}, {kBlank}), "CloseState"},
    CommandCase{"UserCheckMasterVersion",
                RUN(UserCheckMasterVersion()),
                {"ClearDisplay", "SetViewMode(3)", W("v"), P(50), kBlank},
                "CoreMasterVersion"},
    CommandCase{"UserCheckSlaveVersion",
                RUN(UserCheckSlaveVersion()),
                {"ClearDisplay", "SetViewMode(4)", W("a"), P(50), kBlank},
                "CoreSlaveVersion"},
    CommandCase{"UserReadCrcChecksum", RUN(UserReadCrcChecksum()), Sent({"!"}, {kBlank}), "ShortMessage"},
    CommandCase{"UserReadProjectInformation", RUN(UserReadProjectInformation()), Sent({"+"}, {kBlank}),
                "ShortMessage"},
    CommandCase{"UserReadEepromStructVersion", RUN(UserReadEepromStructVersion()), Sent({"Z"}, {kBlank}),
                "ShortMessage"},
    CommandCase{"ReadControlRegister", RUN(ReadControlRegister()), Sent({"R"}, {kBlank}),
                "CoreControlRegister"},
    CommandCase{"UserReadEeprom", RUN(UserReadEeprom()), Sent({"e"}, {kBlank}), "EepromState"},
    CommandCase{"UserReadButtons", RUN(UserReadButtons()), Sent({"K"}, {kBlank}), "ButtonState"},
    CommandCase{"UserCheckSlaveCrc", RUN(UserCheckSlaveCrc()), Sent({"m"}, {kBlank}), "CoreSlaveCrc"},
    CommandCase{"UserSetRegister",
                RUN(UserSetRegister("0A")),
                {W("s0A"), P(50), P(50), W("R"), P(50), kBlank},
                "CoreControlRegister"},
    CommandCase{"UserClearRegister",
                RUN(UserClearRegister("0A")),
                {W("u0A"), P(50), P(50), W("R"), P(50), kBlank},
                "CoreControlRegister"},
    CommandCase{"UserSetIntMode", RUN(UserSetIntMode("01")), Sent({"M01"}, {kBlank}), "ShortMessage"},
    CommandCase{"UserSetPowerMode", RUN(UserSetPowerMode("02")), Sent({"P02"}, {kBlank}), "ShortMessage"},
    CommandCase{"UserSetIntWidth", RUN(UserSetIntWidth("03")), Sent({"W03"}, {kBlank}), "ShortMessage"},
    CommandCase{"UserSetSleepFrequency", RUN(UserSetSleepFrequency("04")), Sent({"f04"}, {kBlank}),
                "ShortMessage"},
    CommandCase{"UserSetSleepDelay", RUN(UserSetSleepDelay("05")), Sent({"I05"}, {kBlank}), "ShortMessage"},
    CommandCase{"I2cWriteSlave", RUN(I2cWriteSlave("3A0100")), Sent({"w3A0100"}), nullptr},
    CommandCase{"I2cReadSlave", RUN(I2cReadSlave("3A01")), Sent({"r3A01"}, {kBlank}), "CoreReadSlave"},
    CommandCase{"I2cSetTimeOut", RUN(I2cSetTimeOut("10")), Sent({"T10"}), nullptr},
    CommandCase{"StartQualifyLog", RUN(StartQualifyLog()), Sent({"N"}), nullptr},
    CommandCase{"EnterTuneMode", RUN(EnterTuneMode()), Sent({"%"}), nullptr},
    CommandCase{"ShowNormal",
                RUN(ShowNormal()),
                {"ClearDisplay", "SetViewMode(0)", W("n"), P(50), kBlank},
                "CoreNormal"},
    CommandCase{"ShowNormalFlag",
                RUN(ShowNormalFlag()),
                {"ClearDisplay", "SetViewMode(0)", W("n"), P(50), kBlank},
                "CoreNormalFlag"},
    CommandCase{"ShowPictureView",
                RUN(ShowPictureView()),
                {"ClearDisplay", "SetViewMode(0)", W("n"), P(50), kBlank},
                "PictureView"},
    CommandCase{"EnterPenMode", RUN(EnterPenMode()), Sent({"n"}, {kBlank}), "CorePenState"},
    CommandCase{"EnterDrawing", RUN(EnterDrawing()), Sent({"G"}, {kBlank}), "CoreNormal"},
    CommandCase{"RawdataMode1", RUN(SetRawdataMode(1)), Sent({"s0", "s8", "u3", "uB", "uD"}), nullptr},
    CommandCase{"RawdataMode3", RUN(SetRawdataMode(3)), Sent({"u3", "s0", "s8", "s2", "s6", "s7"}), nullptr},
    CommandCase{"RawdataMode4", RUN(SetRawdataMode(4)), Sent({"s0", "u3", "u8"}), nullptr},
    CommandCase{"RawdataModeUnknown", RUN(SetRawdataMode(5)), {}, nullptr},
    CommandCase{"FlagsType0Mode4", RUN(ChangeRawdataFlags(0, 4)), Sent({"O"}), nullptr},
    CommandCase{"FlagsType0Mode2", RUN(ChangeRawdataFlags(0, 2)), Sent({"u3", "s0", "s8", "s2", "s7"}),
                nullptr},
    CommandCase{"FlagsType1Mode4", RUN(ChangeRawdataFlags(1, 4)), Sent({"o"}), nullptr},
    CommandCase{"FlagsType1Mode2", RUN(ChangeRawdataFlags(1, 2)), Sent({"u3", "s0", "s8", "s2", "s7", "s3"}),
                nullptr},
    CommandCase{"FlagsType2Mode1", RUN(ChangeRawdataFlags(2, 1)), Sent({"s0", "s8", "u3", "uB", "uD", "sB"}),
                nullptr},
    CommandCase{"FlagsType3Mode4", RUN(ChangeRawdataFlags(3, 4)), Sent({"s0", "u3", "u8", "u8", "sD"}),
                nullptr},
    CommandCase{"FlagsUnknownType", RUN(ChangeRawdataFlags(4, 1)), {}, nullptr},
    CommandCase{"NormalAttb0", RUN(ChangeNormalAttb(0)), Sent({"L"}), nullptr},
    CommandCase{"NormalAttb1", RUN(ChangeNormalAttb(1)), Sent({"H", "h"}), nullptr},
    CommandCase{"NormalAttb2", RUN(ChangeNormalAttb(2)), Sent({"H", "l"}), nullptr},
    CommandCase{"NormalAttbUnknown", RUN(ChangeNormalAttb(3)), {}, nullptr}};

// CaseName turns each row's name into its test name, so every name must be unique and a valid test
// identifier.
INSTANTIATE_TEST_SUITE_P(Table, Commands, ::testing::ValuesIn(kCommandCases), CaseName);

TEST_P(CommandsOnBridge, ReachTheBridgeOneByOne)
{
    ASSERT_TRUE(sim.ok());
    // The silenced bridge sends no replies, so only the received commands are compared.
    sim.SetFault(BridgeSim::Fault::Silence);
    device.setPortName(QString::fromStdString(sim.slavePath()));
    ASSERT_TRUE(device.open(QIODevice::ReadWrite));
    device.ApplyLineSettings("460800");
    std::vector<std::string> expected;
    // Keeps only the written entries and strips their "w:" prefix, dropping pauses and view calls.
    // For example, the OpenSession row yields V, #, v.
    for (const std::string& e : GetParam().events)
        if (e.compare(0, 2, "w:") == 0)
            expected.push_back(e.substr(2));
    // Nothing can be written while the view call runs, so the bridge gets every command
    // during the call only when all were written before it.
    bool allBefore = false;
    // The blank scene call waits up to 30 s for all expected commands; it can only succeed if
    // every one was written before that call.
    win.onCall = [&](const std::string& call) {
        if (call == kBlank)
            allBefore = sim.WaitForCommands(expected.size(), 30000);
    };
    GetParam().run(device);
    // After the call returns, waits for the full count again. This also covers rows that never
    // make a view call.
    ASSERT_TRUE(sim.WaitForCommands(expected.size()));
    EXPECT_EQ(sim.CommandTexts(), expected);
    if (GetParam().installs) {
        EXPECT_STREQ(holder->ClassName(), GetParam().installs);
        // The blank scene must be the last view call the command makes.
        EXPECT_EQ(win.Calls().back(), kBlank);
        EXPECT_TRUE(allBefore) << "every command was on the line before the state changed";
    } else {
        EXPECT_EQ(holder.get(), initial);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CommandsOnBridge, ::testing::ValuesIn(kCommandCases), CaseName);

// CloseLink writes "#q" and then pauses 50 ms and 100 ms. It closes the port but installs no new
// state.
TEST_F(DeviceOnPty, CloseLinkSendsQuitWaitsAndClosesKeepingTheState)
{
    device.CloseLink();
    Drain();
    EXPECT_EQ(events, (Events{W("#q"), P(50), P(100)}));
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(holder.get(), initial);
}

TEST_F(DeviceOnPty, ACommandOnAClosedPortStillPausesAndInstalls)
{
    // With the port closed, no bytes reach the line, yet the pause, the blank scene and the
    // EepromState switch all still happen.
    device.close();
    device.UserReadEeprom();
    Drain();
    EXPECT_EQ(events, (Events{P(50), kBlank}));
    EXPECT_STREQ(holder->ClassName(), "EepromState");
}

// A rate text paired with the baud code it must leave.
struct RateCase
{
    const char* text;
    int expected;
};

class LineSettings : public DeviceOnPty, public ::testing::WithParamInterface<RateCase>
{
};

// Starting from 115200, only an exact rate text changes the baud code. The other line settings are
// set to 8 data bits, no parity, 2 stop bits and XON/XOFF in every case.
TEST_P(LineSettings, RateTextSetsTheBaudCodeOnlyWhenExact)
{
    device.setBaudRate(BAUD115200);
    device.ApplyLineSettings(GetParam().text);
    EXPECT_EQ(device.baudRate(), GetParam().expected);
    EXPECT_EQ(device.dataBits(), DATA_8);
    EXPECT_EQ(device.parity(), PAR_NONE);
    EXPECT_EQ(device.stopBits(), STOP_2);
    EXPECT_EQ(device.flowControl(), FLOW_XONXOFF);
}

// An empty text, a trailing space and the unlisted 9600 all leave 115200 in place.
INSTANTIATE_TEST_SUITE_P(Table, LineSettings,
                         ::testing::Values(RateCase{"460800", BAUD460800}, RateCase{"230400", BAUD230400},
                                           RateCase{"", BAUD115200}, RateCase{"460800 ", BAUD115200},
                                           RateCase{"9600", BAUD115200}));

// Uses no pseudo-terminal. OpenLink fails on the missing path before any pause, view call or state
// change.
TEST(Device, OpenLinkOnAMissingPortSendsNothingAndInstallsNothing)
{
    RecordingWindowImp win;
    StateHolder holder(new CloseState(&win));
    morvel_gui::State* const initial = holder.get();
    TuneInitDevice device(&win, &holder);
    std::vector<int> pauses;
    device.SetPauseHook([&](int ms) { pauses.push_back(ms); });
    // A false return here means nothing else happened either; the checks below confirm that.
    EXPECT_FALSE(device.OpenLink("/nonexistent/ttyUSB7", "460800", true));
    EXPECT_TRUE(pauses.empty());
    EXPECT_TRUE(win.Calls().empty());
    EXPECT_EQ(holder.get(), initial);
}

} // namespace
