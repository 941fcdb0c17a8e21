/*
 * Drives the simulated bridge through its terminal to test the controller's bootloader. It covers
 * the entry and exit sequences, frame checks with their acknowledgement bytes, scripted replies
 * for one frame index, and the Silence, TimeOut and SplitBytes faults. It also covers two frames
 * in one write, the acknowledgement delay, and an old bridge that stays silent. Each test writes
 * raw bytes as the console would and checks both what comes back on the wire and what the
 * simulator logged for each frame.
 */
#include "bridge/SimPeer.h"

#include <chrono>
#include <thread>
#include <vector>

namespace {

using Reply = BridgeSim::SlaveReply;
using namespace std::chrono_literals;

// "w", the page code, 284 more characters and the suffix.
std::string Frame(const std::string& code, char suffix, char fill = 'A')
{
    // 1 + 2 + 284 + 1 gives the 288 characters of a full frame.
    return "w" + code + std::string(284, fill) + suffix;
}

class SlavePeer : public SimPeer
{
protected:
    // Each command is sent and waited for on its own so the bridge cannot merge them; the result
    // is the simulator's state after "m5D".
    bool Enter()
    {
        for (const char* command : {"#", "q", "@", "m5D"})
            if (!Command(command))
                return false;
        return sim.InSlaveBootloader();
    }
};

TEST_F(SlavePeer, TheEntrySequenceReachesTheControllersBootloader)
{
    ASSERT_TRUE(Enter());
    ASSERT_TRUE(Command("b"));
    // The version and extra flags expected here are those of the default configuration.
    EXPECT_EQ(ReadLine(), "Bootloader information: 00 01 02 48 \r");
    ASSERT_TRUE(Command("d"));
    EXPECT_EQ(ReadLine(), "12 34 \r");
    EXPECT_EQ(sim.CurrentReports(), ReportStream::None) << "no report stream inside the bootloader";

    // Entering again, as before a frame of page code 00, keeps it there.
    sim.SetSlaveBootloaderVersion("49");
    ASSERT_TRUE(Enter());
    ASSERT_TRUE(Command("b"));
    EXPECT_EQ(ReadLine(), "Bootloader information: 00 01 02 49 \r");
}

struct Sequence
{
    const char* name;
    std::vector<std::string> commands;
    bool inside;
};

class EntrySequence : public SimPeer, public ::testing::WithParamInterface<Sequence>
{
};

TEST_P(EntrySequence, DecidesWhereTheBridgeIs)
{
    // These two cases start inside the bootloader so that their single command has something to
    // leave.
    if (GetParam().name == std::string("LeftByM5C") || GetParam().name == std::string("LeftByK"))
        sim.EnterSlaveBootloader();
    // Command fails if the bridge merges or splits a command, so each case reaches the bootloader
    // as exactly the listed commands.
    for (const std::string& command : GetParam().commands)
        ASSERT_TRUE(Command(command));
    EXPECT_EQ(sim.InSlaveBootloader(), GetParam().inside);
}

// WithoutQ and WithoutI2cMode leave a command out of the three-command window; Interrupted puts
// "n" between "@" and "m5D", which pushes "#" out of it.
INSTANTIATE_TEST_SUITE_P(Commands, EntrySequence,
                         ::testing::Values(Sequence{"Whole", {"#", "q", "@", "m5D"}, true},
                                           Sequence{"WithoutQ", {"#", "@", "m5D"}, false},
                                           Sequence{"WithoutI2cMode", {"#", "q", "m5D"}, false},
                                           Sequence{"Interrupted", {"#", "q", "@", "n", "m5D"}, false},
                                           Sequence{"LeftByM5C", {"m5C"}, false},
                                           Sequence{"LeftByK", {"k"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FrameCase
{
    const char* name;
    std::string frame;
    std::string wire;
    bool valid;
};

class FrameCheck : public SimPeer, public ::testing::WithParamInterface<FrameCase>
{
};

TEST_P(FrameCheck, IsRecordedAndAnswered)
{
    sim.EnterSlaveBootloader();
    Send(GetParam().frame);
    // ReadLine stops at the first CR, so each case expects exactly one answer line.
    EXPECT_EQ(ReadLine(), GetParam().wire);
    ASSERT_TRUE(sim.WaitForSlaveFrames(1));
    const std::vector<BridgeSim::SlaveFrame> frames = sim.SlaveFrames();
    EXPECT_EQ(frames[0].text, GetParam().frame);
    EXPECT_EQ(frames[0].valid, GetParam().valid);
    // The last command the bridge logged must be marked as a frame, not as a text command.
    EXPECT_TRUE(sim.Commands().back().slaveFrame);
}

const char kAck[] = "00 00 00 00 \r";

// Codes 06, 17, 0D and 3A take 'l' through their second character, while 00, 05 and E0 take 's'. A
// 287-character frame fails the length check with 0x40 before its content is looked at. A wrong
// suffix or a lower-case body gives 0x02.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameCheck,
    ::testing::Values(
        FrameCase{"Code01", Frame("01", 'l'), kAck, true}, FrameCase{"CodeE1", Frame("E1", 'l'), kAck, true},
        FrameCase{"Code06", Frame("06", 'l'), kAck, true}, FrameCase{"Code17", Frame("17", 'l'), kAck, true},
        FrameCase{"Code0D", Frame("0D", 'l'), kAck, true}, FrameCase{"Code3A", Frame("3A", 'l'), kAck, true},
        FrameCase{"Code00", Frame("00", 's'), kAck, true}, FrameCase{"Code05", Frame("05", 's'), kAck, true},
        FrameCase{"CodeE0", Frame("E0", 's'), kAck, true},
        FrameCase{"WrongSuffix", Frame("01", 's'), "00 00 02 00 \r", false},
        FrameCase{"LowerCase", Frame("05", 's', 'a'), "00 00 02 00 \r", false},
        FrameCase{"Short", Frame("05", 's').substr(0, 287), "00 00 40 00 \r", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReplyCase
{
    const char* name;
    Reply reply;
    int errorByte;
    std::string wire;
};

class ScriptedReply : public SimPeer, public ::testing::WithParamInterface<ReplyCase>
{
};

// Frame 1 gets the scripted reply, the frames around it the acknowledgement.
TEST_P(ScriptedReply, AnswersThatFrameOnly)
{
    sim.EnterSlaveBootloader();
    sim.SetSlaveFrameReply(1, GetParam().reply, GetParam().errorByte);
    Send(Frame("05", 's'));
    EXPECT_EQ(ReadLine(), kAck);
    Send(Frame("05", 's'));
    // Nothing puts no line on the wire, so there is nothing to read for that case.
    if (!GetParam().wire.empty()) {
        EXPECT_EQ(ReadLine(), GetParam().wire);
    }
    // With no reply to wait for in the Nothing case, this wait is what orders the second frame
    // before the third.
    ASSERT_TRUE(sim.WaitForSlaveFrames(2));
    Send(Frame("05", 's'));
    EXPECT_EQ(ReadLine(), kAck);
    const std::vector<BridgeSim::SlaveFrame> frames = sim.SlaveFrames();
    ASSERT_EQ(frames.size(), 3u);
    // The script changes only the answer, so the frame still passes its own checks.
    EXPECT_TRUE(frames[1].valid);
    // The log joins lines without a final CR, so one is added back to compare with the wire form;
    // an empty reply stays empty.
    EXPECT_EQ(frames[1].reply + (frames[1].reply.empty() ? "" : "\r"), GetParam().wire);
}

INSTANTIATE_TEST_SUITE_P(Replies, ScriptedReply,
                         ::testing::Values(ReplyCase{"ErrorByte", Reply::Error, 0x81, "00 00 81 00 \r"},
                                           ReplyCase{"Failure", Reply::Failure, 0, "F00 2A 09\r"},
                                           ReplyCase{"TimeOut", Reply::TimeOut, 0, "I2C_TIME_OUT\r"},
                                           ReplyCase{"Success", Reply::Success, 0, "S00 00 00\r"},
                                           ReplyCase{"Nothing", Reply::Nothing, 0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FaultCase
{
    const char* name;
    BridgeSim::Fault fault;
    std::string reply;
};

class FaultOnFrame : public SimPeer, public ::testing::WithParamInterface<FaultCase>
{
};

TEST_P(FaultOnFrame, ChangesTheAnswer)
{
    sim.EnterSlaveBootloader();
    sim.SetFault(GetParam().fault);
    Send(Frame("05", 's'));
    // Silence puts nothing on the wire; with SplitBytes, ReadLine keeps reading up to the CR, so
    // the plain acknowledgement must still come out whole.
    if (!GetParam().reply.empty()) {
        EXPECT_EQ(ReadLine(), GetParam().reply + "\r");
    }
    ASSERT_TRUE(sim.WaitForSlaveFrames(1));
    EXPECT_EQ(sim.SlaveFrames()[0].reply, GetParam().reply);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultOnFrame,
                         ::testing::Values(FaultCase{"Silence", BridgeSim::Fault::Silence, ""},
                                           FaultCase{"TimeOut", BridgeSim::Fault::TimeOut, "I2C_TIME_OUT"},
                                           FaultCase{"SplitBytes", BridgeSim::Fault::SplitBytes,
                                                     "00 00 00 00 "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimPeer, TwoFramesInOneWriteAreTwoFrames)
{
    sim.EnterSlaveBootloader();
    // 576 bytes in one write must be cut at 288 into two frames, each acknowledged on its own
    // line.
    Send(Frame("01", 'l') + Frame("02", 's'));
    EXPECT_EQ(ReadLines(2), std::string(kAck) + kAck);
    EXPECT_EQ(sim.SlaveFrameTexts(), (std::vector<std::string>{Frame("01", 'l'), Frame("02", 's')}));
}

TEST_F(SimPeer, AcknowledgesAfterTheAckDelay)
{
    sim.EnterSlaveBootloader();
    sim.SetAckDelay(200);
    Send(Frame("05", 's'));
    EXPECT_EQ(ReadLine(), kAck);
    const auto arrived = BridgeSim::Clock::now();
    ASSERT_TRUE(sim.WaitForSlaveFrames(1));
    // arrived is taken after the line came in, so it lies at least the ack delay after the frame's
    // last byte.
    EXPECT_GE(arrived - sim.SlaveFrames()[0].end, 200ms);
}

// The sender paces the frames itself; the bridge only passes them on.
TEST_F(SimPeer, AnOldBridgeSendsNoAcknowledgementsAndLogsTheGaps)
{
    sim.EnterSlaveBootloader();
    sim.SetOldBridge(true);
    // Frame 1's error byte is muted like an acknowledgement, but frame 2's failure reply still
    // goes out.
    sim.SetSlaveFrameReply(1, Reply::Error, 0x02);
    sim.SetSlaveFrameReply(2, Reply::Failure);
    for (size_t i = 0; i < 3; ++i) {
        if (i > 0) {
            // Each next frame waits until the previous one is logged and then 100 ms more, which
            // sets the lower bound the gaps are checked against.
            ASSERT_TRUE(sim.WaitForSlaveFrames(i));
            std::this_thread::sleep_for(100ms);
        }
        Send(Frame("05", 's'));
    }
    // Nothing went out before the failure reply.
    EXPECT_EQ(ReadLine(), "F00 2A 09\r");
    // "Q" is neither "m5C" nor "k", so the bootloader stays active; the bridge must still take it
    // as one command after the frames.
    ASSERT_TRUE(Command("Q"));
    const std::vector<std::chrono::milliseconds> gaps = sim.SlaveFrameGaps();
    // Three frames give two gaps.
    ASSERT_EQ(gaps.size(), 2u);
    EXPECT_GE(gaps[0], 100ms);
    EXPECT_GE(gaps[1], 100ms);
    const std::vector<BridgeSim::SlaveFrame> frames = sim.SlaveFrames();
    EXPECT_EQ(frames[0].reply, "");
    EXPECT_EQ(frames[1].reply, "");
    EXPECT_TRUE(sim.InSlaveBootloader());
}

} // namespace
