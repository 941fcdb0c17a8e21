/*
 * Runs the device against the simulated bridge with real pauses, feeding the replies through
 * LineFeeder into whichever state is installed. The tests check the handshake commands and their
 * pauses, and the version and settings parsed from the replies. They also cover split, timed-out
 * and missing replies, a scripted reply, CloseLink, and a bridge sitting in its bootloader. Each
 * test opens the link first, and any query comes after it.
 */
#include "bridge/BridgeSim.h"
#include "device/TuneInitDevice.h"
#include "fakes/LineFeeder.h"
#include "fakes/RecordingWindowImp.h"
#include "state/CloseState.h"

#include <gtest/gtest.h>

#include <QThread>

#include <algorithm>

using fakes::RecordingWindowImp;
using morvel_gui::CloseState;
using morvel_gui::StateHolder;
using morvel_gui::TuneInitDevice;
using Strings = std::vector<std::string>;

namespace {

// The device against the simulated bridge, with the real pauses (a command whose end its bytes
// cannot tell, "#" alone, ends at the quiet gap after it), each requested pause also noted.
class DeviceOnBridge : public ::testing::Test
{
protected:
    // The hook records each pause and then really sleeps for it, so the bridge sees the quiet gaps
    // that end commands such as "#".
    void SetUp() override
    {
        ASSERT_TRUE(sim.ok());
        device.SetPauseHook([this](int ms) {
            pauses.push_back(ms);
            QThread::msleep(static_cast<unsigned long>(ms));
        });
    }

    // Opens the simulated port at 460800. direct chooses the short handshake or the one through
    // normal mode.
    bool Open(bool direct)
    {
        return device.OpenLink(QString::fromStdString(sim.slavePath()), "460800", direct);
    }

    bool Seen(const std::string& call) const { return win.Count(call) > 0; }

    // What went over the line, for failure messages.
    std::string Trace() const
    {
        std::string out = "commands:";
        for (const std::string& c : sim.CommandTexts())
            out += " [" + c + "]";
        out += "\nlines:";
        for (const std::string& l : feeder.lines)
            out += " [" + l + "]";
        return out;
    }

    // Flattens the stored settings into name-to-value pairs, so a test can compare the whole set
    // at once.
    std::map<std::string, std::string> Stored() const
    {
        std::map<std::string, std::string> out;
        for (const auto& e : win.settings.Entries())
            out[e.first] = e.second.Value();
        return out;
    }

    BridgeSim sim;
    RecordingWindowImp win;
    StateHolder holder{new CloseState(&win)};
    TuneInitDevice device{&win, &holder};
    // The feeder is declared after device and holder because it is built from them, and members
    // initialise in declaration order.
    fakes::LineFeeder feeder{device, holder};
    std::vector<int> pauses;
};

struct HandshakeCase
{
    const char* name;
    bool direct;
    Strings commands;
    std::vector<int> pauses;
};

class Handshake : public DeviceOnBridge, public ::testing::WithParamInterface<HandshakeCase>
{
};

TEST_P(Handshake, SendsTheHandshakeWithItsPausesAndParsesTheVersion)
{
    ASSERT_TRUE(Open(GetParam().direct));
    ASSERT_TRUE(sim.WaitForCommands(GetParam().commands.size()));
    EXPECT_EQ(sim.CommandTexts(), GetParam().commands);
    EXPECT_EQ(pauses, GetParam().pauses);
    EXPECT_STREQ(holder->ClassName(), "OpenState");

    // PumpUntil feeds reply lines until the condition holds, returning false if it never does.
    ASSERT_TRUE(feeder.PumpUntil([&] { return Seen("MasterVersion(BV8.2)"); }));
    EXPECT_EQ(win.settings.Value("Master_version"), "8.2");
    // The exact view call sequence: the blank scene, the parsed master version, then another
    // scene, StopRecord and ClearDisplay.
    EXPECT_EQ(win.Calls(),
              (Strings{"ShowScene", "MasterVersion(BV8.2)", "ShowScene", "StopRecord", "ClearDisplay"}));
}

// Both handshakes start with OpenLink's 100 ms pause. Direct then gives 50 and 50 for "#" and "v".
// Through normal mode adds "V" and a 200 ms wait after it, and another 200 ms after "v".
INSTANTIATE_TEST_SUITE_P(
    Table, Handshake,
    ::testing::Values(
        HandshakeCase{"Direct", true, {"#", "v"}, {100, 50, 50}},
        HandshakeCase{"ThroughNormalMode", false, {"V", "#", "v"}, {100, 50, 200, 50, 50, 200}}),
    [](const ::testing::TestParamInfo<HandshakeCase>& info) { return std::string(info.param.name); });

// After the handshake, QueryInformation sends seven more commands. The test waits for the
// EepromStructVersion call, the last one checked, and requires exactly these eight settings and no
// others.
TEST_F(DeviceOnBridge, InformationQueryFillsSettingsAndView)
{
    ASSERT_TRUE(Open(true));
    ASSERT_TRUE(feeder.PumpUntil([&] { return Seen("MasterVersion(BV8.2)"); }));
    device.QueryInformation();
    ASSERT_TRUE(feeder.PumpUntil([&] { return !win.CallsStartingWith("EepromStructVersion").empty(); }))
        << Trace();
    EXPECT_EQ(sim.CommandTexts(), (Strings{"#", "v", "a", "@", "w3A010000s", "w3As", "r0000", "#", "Z"}));
    EXPECT_EQ(Stored(), (std::map<std::string, std::string>{{"Master_version", "8.2"},
                                                            {"x_electrodes", "20"},
                                                            {"y_electrodes", "12"},
                                                            {"x_res", "1024"},
                                                            {"y_res", "768"},
                                                            {"reference_electrodes", "8"},
                                                            {"hori_squares", "16"},
                                                            {"ver_squares", "10"}}));
    for (const char* call :
         {"SlaveVersion(NB_1.05)", "ElectrodesX(20)", "ElectrodesY(12)", "EepromStructVersion(v2.1,1)"})
        EXPECT_TRUE(Seen(call)) << call;
}

TEST_F(DeviceOnBridge, RepliesSplitByteByByteParseTheSame)
{
    // Replies delivered one byte at a time must assemble into the same lines and the same parsed
    // values.
    sim.SetFault(BridgeSim::Fault::SplitBytes);
    ASSERT_TRUE(Open(true));
    device.QueryInformation();
    ASSERT_TRUE(feeder.PumpUntil([&] { return !win.CallsStartingWith("EepromStructVersion").empty(); }))
        << Trace();
    EXPECT_TRUE(Seen("MasterVersion(BV8.2)"));
    EXPECT_EQ(win.settings.Value("x_res"), "1024");
}

TEST_F(DeviceOnBridge, ATimedOutBridgeLeavesEverythingUnknown)
{
    sim.SetFault(BridgeSim::Fault::TimeOut);
    ASSERT_TRUE(Open(true));
    device.QueryInformation();
    // Nine lines means one time-out for each command: two from the handshake and seven from the
    // query.
    ASSERT_TRUE(feeder.PumpUntil([&] { return feeder.lines.size() >= 9; })) << Trace();
    EXPECT_EQ(feeder.lines, Strings(9, "I2C_TIME_OUT"));
    // No reply is parsed, so no setting is stored and no version call appears.
    EXPECT_TRUE(win.settings.Entries().empty());
    EXPECT_EQ(win.Calls(), (Strings{"ShowScene", "ShowScene", "StopRecord", "ClearDisplay"}));
}

TEST_F(DeviceOnBridge, ASilentBridgeAnswersNothing)
{
    sim.SetFault(BridgeSim::Fault::Silence);
    ASSERT_TRUE(Open(true));
    ASSERT_TRUE(sim.WaitForCommands(2));
    // Within 300 ms no line arrives, and only the blank scene from opening has reached the view.
    EXPECT_FALSE(feeder.PumpUntil([&] { return !feeder.lines.empty(); }, 300));
    EXPECT_EQ(win.Calls(), (Strings{"ShowScene"}));
}

TEST_F(DeviceOnBridge, ScriptedRepliesReachTheInstalledState)
{
    // Scripts the bridge's answer to "R". UserSetRegister sends "s0A" and then "R", and that
    // answer must end up as the window's log text.
    sim.SetReply("R", {"H:00010010 L:11110000"});
    ASSERT_TRUE(Open(true));
    device.UserSetRegister("0A");
    ASSERT_TRUE(feeder.PumpUntil([&] { return win.logText == "H:00010010 L:11110000"; }));
    EXPECT_EQ(sim.CommandTexts(), (Strings{"#", "v", "s0A", "R"}));
}

TEST_F(DeviceOnBridge, CloseLinkSendsQuitAndClosesThePort)
{
    ASSERT_TRUE(Open(true));
    device.CloseLink();
    // Three commands are the two from the handshake plus "#q". CloseLink closes the port and
    // leaves OpenState installed.
    ASSERT_TRUE(sim.WaitForCommands(3));
    EXPECT_EQ(sim.CommandTexts().back(), "#q");
    EXPECT_FALSE(device.isOpen());
    EXPECT_STREQ(holder->ClassName(), "OpenState");
}

TEST_F(DeviceOnBridge, ABridgeInItsBootloaderAsksForADownload)
{
    // In its bootloader the bridge makes the device ask for a master download, and nothing is
    // stored.
    sim.EnterBootloader();
    ASSERT_TRUE(Open(true));
    ASSERT_TRUE(feeder.PumpUntil([&] { return Seen("RequestMasterDownload"); }));
    EXPECT_TRUE(win.settings.Entries().empty());
}

} // namespace
