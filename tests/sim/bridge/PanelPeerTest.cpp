/*
 * Drives a fresh PanelPeer directly, in mode '#' unless a case says otherwise, and checks the
 * lines of its answers. The table feeds a list of commands and compares only the last answer, so
 * earlier commands serve to set register state. Separate tests check the countdown's lines and
 * step, and the offset table's size, rows, one-write flag and mode rule.
 */
#include "bridge/PanelPeer.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

struct PanelCase
{
    std::vector<std::string> commands; // the last one's answer is checked
    Lines answer;
};

class PanelAnswers : public ::testing::TestWithParam<PanelCase>
{
};

TEST_P(PanelAnswers, LastCommandIsAnsweredInTheControllersFormat)
{
    PanelPeer peer;
    SimAnswer answer;
    // Earlier answers are overwritten; only their effect on the peer's state counts.
    for (const std::string& command : GetParam().commands)
        answer = peer.Take(command, '#');
    EXPECT_EQ(answer.lines, GetParam().answer);
}

// "sA", "s0" set bits 10 and 0. "r1202" reads two bytes, the second never written. "sF" and a "*"
// not preceded by "v" answer with no lines.
INSTANTIATE_TEST_SUITE_P(
    Sim, PanelAnswers,
    ::testing::Values(
        PanelCase{{"R"}, {"H:00000000 L:00000000"}}, PanelCase{{"sA", "s0", "R"}, {"H:00000100 L:00000001"}},
        PanelCase{{"sA", "s0", "uA", "R"}, {"H:00000000 L:00000001"}}, PanelCase{{"sF"}, {}},
        PanelCase{{"w12AB", "r1202"}, {"Read register content: AB 00 "}},
        PanelCase{{"w12AB", "w1207", "r1201"}, {"Read register content: 07 "}},
        PanelCase{{"M0A"}, {"INT mode register: 0A"}}, PanelCase{{"P07"}, {"Power mode register: 07"}},
        PanelCase{{"W3F"}, {"INT width register: 3F"}}, PanelCase{{"f12"}, {"Idle freq register: 12"}},
        PanelCase{{"I34"}, {"Auto idle delay register: 34"}},
        PanelCase{{"!"}, {"The CRC checksum results: 00 1F "}},
        PanelCase{{"m"}, {"The CRC of the application of the slave: 0x 5A A5 "}},
        PanelCase{{"K"}, {"HThe button: 0,0,0,0,0,0,0,0", "HThe button: 1,0,1,0,0,0,0,1"}},
        PanelCase{{"*"}, {}}));

// The step set on the peer comes back in stepMs, and the lines run from 5 down to 0.
TEST(PanelPeer, CountdownRunsFromFiveToZeroAtTheStep)
{
    PanelPeer peer;
    peer.countdownStepMs = 3;
    const SimAnswer answer = peer.Take("#z", '#');
    EXPECT_EQ(answer.lines, (Lines{"5s left...OK", "4s left...OK", "3s left...OK", "2s left...OK",
                                   "1s left...OK", "0s left...OK"}));
    EXPECT_EQ(answer.stepMs, 3);
}

// Header "00 40" means 0x40 = 64 bytes, so four rows of sixteen "0x1A," entries follow the header:
// five lines. In mode '@' the same "v", "*" answers nothing.
TEST(PanelPeer, OffsetTableFollowsTheHeaderInUserModeOnly)
{
    PanelPeer peer;
    peer.offsetHeader = "00 40";
    peer.Take("v", '#');
    const SimAnswer table = peer.Take("*", '#');
    ASSERT_EQ(table.lines.size(), 5u);
    EXPECT_EQ(table.lines[0], "00 40");
    std::string row;
    for (int i = 0; i < 16; ++i)
        row += "0x1A,";
    EXPECT_EQ(table.lines[4], row);
    EXPECT_TRUE(table.oneWrite);

    peer.Take("v", '@');
    EXPECT_TRUE(peer.Take("*", '@').lines.empty());
}

// The default "18 00" gives 6144 bytes, so 384 rows plus the header make 385 lines. Counting one
// separator per line, that is 6 + 384 × 81 = 31110 bytes.
TEST(PanelPeer, DefaultTableIsLargerThanOneRead)
{
    PanelPeer peer;
    peer.Take("v", '#');
    const SimAnswer table = peer.Take("*", '#');
    size_t bytes = 0;
    for (const std::string& line : table.lines)
        bytes += line.size() + 1;
    EXPECT_EQ(table.lines.size(), 385u);
    EXPECT_GT(bytes, 8192u);
}

} // namespace
