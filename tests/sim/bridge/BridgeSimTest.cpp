#include "bridge/SimPeer.h"

namespace {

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

TEST_F(SimPeer, AFrameCutShortGetsANak)
{
    sim.EnterBootloader();
    Send(std::string("\x01\x01\x00\x00\x00", 5) + std::string(60, '\x55'));
    EXPECT_EQ(ReadLine(), "\x15\r");
    ASSERT_TRUE(sim.WaitForCommands(1));
    EXPECT_TRUE(sim.Commands()[0].frame);
    EXPECT_EQ(sim.FrameAnswers(), std::vector<std::string>{"\x15"});
}

} // namespace
