/*
 * Checks the bridge simulator end to end and its command grammar. SimPeer cases send bytes to a
 * running simulator and check the line read back and the command log. The CommandLength table
 * checks how BridgeCommandLength cuts a byte stream into commands. MergedCommands plays each
 * command list twice on a fresh BridgeSim: once with one write per command, and once with the
 * commands at at and at + 1 joined into one write. It then requires the same command log (or the
 * case's log), the same end state and, unless report frames stream, the same bytes read back.
 */
#include "bridge/CommandGrammar.h"
#include "bridge/SimPeer.h"

#include <ostream>
#include <vector>

namespace {

// The reply holds two control bytes between its letters. They never reach the terminal, so the
// line arrives as "abc" and a carriage return, and the command log still holds just "x".
TEST_F(SimPeer, NeverSendsFlowControlBytes)
{
    sim.SetReply("x", {"a\x11"
                       "b\x13"
                       "c"});
    Send("x");
    EXPECT_EQ(ReadLine(), "abc\r");
    ASSERT_TRUE(sim.WaitForCommands(1));
    EXPECT_EQ(sim.CommandTexts(), std::vector<std::string>{"x"});
}

// In the bootloader, a frame of a five-byte header and 60 filler bytes is answered with the one
// byte checked in FrameAnswers and a carriage return. It is logged as one command marked as a
// frame.
TEST_F(SimPeer, AFrameCutShortGetsANak)
{
    sim.EnterBootloader();
    Send(std::string("\x01\x01\x00\x00\x00", 5) + std::string(60, '\x55'));
    EXPECT_EQ(ReadLine(), "\x15\r");
    ASSERT_TRUE(sim.WaitForCommands(1));
    EXPECT_TRUE(sim.Commands()[0].frame);
    EXPECT_EQ(sim.FrameAnswers(), std::vector<std::string>{"\x15"});
}

// How the bridge cuts a byte stream into commands.
struct LengthCase
{
    // Used by the test name generator below, so it must be a valid gtest name.
    const char* name;
    std::string bytes;
    size_t length; // 0: not complete yet
};

class CommandLength : public ::testing::TestWithParam<LengthCase>
{
};

// Each case names the first command's length in bytes, or 0 where BridgeCommandLength still waits
// for more input or the first byte starts no command.
TEST_P(CommandLength, FollowsTheFirstCharacter)
{
    EXPECT_EQ(BridgeCommandLength(GetParam().bytes), GetParam().length);
}

// Traced through BridgeCommandLength: "ru3" gives 1, because 'u' is neither 'X' nor a hex digit.
// "r00" gives 0, because a hex digit after 'r' needs five bytes and only three arrived.
// "w3A010000sw3As" gives 10: eight hex digits, then 's', so 8 + 2. "w1200" gives 0, because its
// hex run reaches the end of the input. "sAR" gives 2 and "s0" gives 0 for the same reason.
// "si7700" gives 1, because 'i' is not a hex digit. "?x" gives 0, because '?' is not in kSingle.
INSTANTIATE_TEST_SUITE_P(
    Grammar, CommandLength,
    ::testing::Values(LengthCase{"OneLetter", "va", 1}, LengthCase{"UserModeAlone", "#", 0},
                      LengthCase{"UserModeBeforeAnother", "#v", 1}, LengthCase{"Quit", "#q@", 2},
                      LengthCase{"Countdown", "#z", 2}, LengthCase{"RasterAlone", "r", 0},
                      LengthCase{"RasterBeforeAFlag", "ru3", 1}, LengthCase{"RasterLiftY", "rXu3", 2},
                      LengthCase{"I2cReadCutShort", "r00", 0}, LengthCase{"I2cRead", "r0000#", 5},
                      LengthCase{"I2cWriteWithS", "w3Asr0000", 4},
                      LengthCase{"I2cWriteWithData", "w3A010000sw3As", 10},
                      LengthCase{"PanelWriteAlone", "w1200", 0}, LengthCase{"PanelWrite", "w1200r1201", 5},
                      LengthCase{"RegisterBit", "sAR", 2}, LengthCase{"RegisterBitAlone", "s0", 0},
                      LengthCase{"RegisterBitOfTwoDigits", "u0AR", 3},
                      LengthCase{"TuningEffect", "si7700", 1}, LengthCase{"EepromRead", "e#", 1},
                      LengthCase{"ParameterStep", "e6120", 5}, LengthCase{"CrcCheck", "mk", 1},
                      LengthCase{"SlaveBootloader", "m5Db", 3}, LengthCase{"IntMode", "M08", 3},
                      LengthCase{"SleepFrequency", "f3F", 3}, LengthCase{"TuningLift", "fXi6C00", 2},
                      LengthCase{"ParameterRead", "i6100%", 5}, LengthCase{"Unknown", "?x", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Commands written one by one, two of them in one write as a loaded machine hands them on.
struct MergeCase
{
    const char* name = "";
    std::vector<std::string> commands;
    size_t at = 0;                // commands at and at + 1 go out together
    bool streams = false;         // report frames make the answers differ in number
    std::vector<std::string> log; // what the bridge logs when merged, if not the commands
};

// Fills a MergeCase positionally so each table entry stays one call. streams defaults to false and
// log to empty, and an empty log means the merged run must log the commands themselves.
MergeCase Merge(const char* name, std::vector<std::string> commands, size_t at, bool streams = false,
                std::vector<std::string> log = {})
{
    MergeCase c;
    c.name = name;
    c.commands = std::move(commands);
    c.at = at;
    c.streams = streams;
    c.log = std::move(log);
    return c;
}

// gtest prints a parameter with operator<< when a case fails, so only the case's name is shown.
std::ostream& operator<<(std::ostream& out, const MergeCase& c)
{
    return out << c.name;
}

// What one run leaves behind: the logged command texts, every byte read back up to the marker's
// answer, and a one-line summary of the bridge's modes.
struct Outcome
{
    std::vector<std::string> commands;
    std::string answers;
    std::string state;
};

// A new bridge gets the commands, every write taken before the next goes out; then a marker
// command whose answer ends what is read back.
Outcome Play(const MergeCase& c, bool merge)
{
    BridgeSim sim;
    EXPECT_TRUE(sim.ok());
    sim.SetReportRate(1);
    // The marker "K" answers "end". The read loop below stops once "end\r" closes what was read.
    sim.SetReply("K", {"end"});
    const int fd = OpenRawTerminal(sim.slavePath());
    EXPECT_GE(fd, 0);
    // Each write must go out whole, then TakeWritten and WaitQuiet run before the next write, so
    // the bridge has handled one write before the next arrives.
    auto write = [&](const std::string& bytes) {
        EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        sim.TakeWritten();
        EXPECT_TRUE(sim.WaitQuiet());
    };
    for (size_t i = 0; i < c.commands.size(); ++i) {
        std::string bytes = c.commands[i];
        // Joins command at + 1 onto command at and skips it, so for kOpen with at 0 the first
        // write is "V#" and the next is "v".
        if (merge && i == c.at)
            bytes += c.commands[++i];
        write(bytes);
    }
    Outcome out;
    unsigned rawControl = 0;
    sim.WithPanel([&](PanelPeer& panel) { rawControl = panel.rawControl; });
    // The same summary is built in both runs and compared as one string, so any differing mode
    // shows up in the failure message.
    out.state = "reports " + std::to_string(int(sim.CurrentReports())) + ", RAW_CTRL " +
                std::to_string(rawControl) + ", bridge bootloader " + std::to_string(sim.InBootloader()) +
                ", controller bootloader " + std::to_string(sim.InSlaveBootloader()) + ", tuning " +
                std::to_string(sim.InTuneMode());
    // Taken before the marker goes out, so "K" is never part of the compared log.
    out.commands = sim.CommandTexts();
    write("K");
    const std::string end = "end\r";
    pollfd p{fd, POLLIN, 0};
    // Nothing is read before this point, so answers gathers the answers of every command and then
    // the marker's. The size check comes first so size() - end.size() cannot underflow. The loop
    // also stops after 30 seconds without data or on a failed read.
    while (out.answers.size() < end.size() ||
           out.answers.compare(out.answers.size() - end.size(), end.size(), end) != 0) {
        char buf[4096];
        if (::poll(&p, 1, 30000) <= 0)
            break;
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        out.answers.append(buf, size_t(n));
    }
    ::close(fd);
    return out;
}

class MergedCommands : public ::testing::TestWithParam<MergeCase>
{
};

// The apart run is required (ASSERT) to log exactly the commands: without that, agreement with the
// merged run would prove nothing.
TEST_P(MergedCommands, AreAnsweredAsIfTheyCameApart)
{
    const MergeCase& c = GetParam();
    const Outcome apart = Play(c, false);
    ASSERT_EQ(apart.commands, c.commands);
    const Outcome merged = Play(c, true);
    EXPECT_EQ(merged.commands, c.log.empty() ? c.commands : c.log);
    EXPECT_EQ(merged.state, apart.state);
    // With a report stream running, the number of frames read differs between runs, so only log
    // and state are compared.
    if (!c.streams) {
        EXPECT_EQ(merged.answers, apart.answers);
    }
}

// What the console sends when it opens the bridge: the handshake, then the information query.
const std::vector<std::string> kOpen = {"V", "#", "v", "a", "@", "w3A010000s", "w3As", "r0000", "#", "Z"};
// The console's sequence into and out of the controller's bootloader.
const std::vector<std::string> kSlaveBootloader = {"#", "q", "@", "m5D", "b", "m5C", "k"};
// A frame header and 130 filler bytes, sent as one command in the two cases that use it.
const std::string kBadFrame = std::string("\x01\x01\x00\x00\x00", 5) + std::string(130, '\x55');

// Each case joins commands at and at + 1 of its list. "UserModeAndQuit" passes a log because the
// joined "#q" is one command to the grammar.
INSTANTIATE_TEST_SUITE_P(
    Pairs, MergedCommands,
    ::testing::Values(
        Merge("OpenNormalModeAndUserMode", kOpen, 0), Merge("OpenUserModeAndVersion", kOpen, 1),
        Merge("OpenVersionAndSlaveVersion", kOpen, 2), Merge("OpenSlaveVersionAndI2cMode", kOpen, 3),
        Merge("OpenI2cModeAndWrite", kOpen, 4), Merge("OpenWriteAndElectrodes", kOpen, 5),
        Merge("OpenElectrodesAndRegisterRead", kOpen, 6), Merge("OpenRegisterReadAndUserMode", kOpen, 7),
        Merge("OpenUserModeAndStructure", kOpen, 8), Merge("FlagAndFlag", {"#", "s0", "s8", "u3", "R"}, 1),
        Merge("FlagAndRegisterRead", {"#", "s0", "s8", "u3", "R"}, 3),
        Merge("DebugViewAndFlag", {"#", "d", "s0", "s8"}, 1, true),
        Merge("RasterViewAndFlag", {"#", "r", "u3", "s0"}, 1, true),
        Merge("RasterLiftYAndFlag", {"#", "rX", "u3", "s0"}, 1, true),
        Merge("PanelWriteAndRead", {"@", "w12A5", "r1201"}, 1),
        Merge("TuningModeAndParameter", {"#q", "%", "i6100", "i6105", "e6120"}, 1),
        Merge("ParameterAndStep", {"#q", "%", "i6100", "i6105", "e6120"}, 2),
        Merge("EntryAndBootloaderInformation", kSlaveBootloader, 3),
        Merge("LeavingTheControllersBootloader", kSlaveBootloader, 5),
        // "#" and "q" together read as the console's "#q": the same for the bridge.
        Merge("UserModeAndQuit", kSlaveBootloader, 0, false, {"#q", "@", "m5D", "b", "m5C", "k"}),
        Merge("I2cModeAndBootloader", {"@", "G", kBadFrame, "V"}, 0),
        Merge("BootloaderAndFrame", {"@", "G", kBadFrame, "V"}, 1)),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

} // namespace
