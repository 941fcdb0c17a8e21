/*
 * Checks the touch report states CoreNormal, CoreNormalFlag and CorePenState, which read "(
 * n,id,x,y,..." lines into fixed slots. The active bitset marks the slots holding a touch, and
 * points keeps each slot's last position. The constructor reads electrode counts and reverse flags
 * from the settings. The first line blanks the view, writes x_res and y_res and shows the touch
 * scene, and later lines redraw only when something changed. The flag form adds a pressure pair
 * and an F-prefixed flag field, and TouchFixture starts each test past the first line.
 */
#include "state/TouchStates.h"
#include "fakes/RecordingWindowImp.h"
#include "state/ConfigParameter.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

using fakes::RecordingWindowImp;
using morvel_gui::CoreNormal;
using morvel_gui::CoreNormalFlag;
using morvel_gui::CorePenState;
using Calls = std::vector<std::string>;

namespace {

void Feed(morvel_gui::State& state, const std::string& line)
{
    state.HandleLine(line.c_str());
}

// "( n,id,x,y,..." of a basic or pen report.
std::string Line(int n, const std::vector<int>& numbers)
{
    // Builds "( n" followed by ",v" for each number, with no trailing comma.
    std::string line = "( " + std::to_string(n);
    for (int v : numbers)
        line += "," + std::to_string(v);
    return line;
}

// A flag report: count, five triples (missing ones zero), the pressure pair, the flag field.
std::string FlagLine(int n, std::vector<int> triples, int low, int high, const std::string& flag)
{
    // Missing triples are padded with zeros to five, fifteen numbers, before the pressure pair.
    triples.resize(15, 0);
    triples.push_back(low);
    triples.push_back(high);
    return Line(n, triples) + "," + flag;
}

template <typename StateT> class TouchFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        state = boost::make_shared<StateT>(&win);
        // A first line with a count of 0 and fifteen zeros; Clear then hides its calls from the
        // test.
        Feed(*state, Line(0, std::vector<int>(15, 0)));
        win.Clear();
    }
    RecordingWindowImp win;
    boost::shared_ptr<StateT> state;
};

using BasicForm = TouchFixture<CoreNormal>;
using FlagForm = TouchFixture<CoreNormalFlag>;
using PenForm = TouchFixture<CorePenState>;

TEST(TouchStates, FirstLineReadsGeometryAndShowsTheScene)
{
    RecordingWindowImp win;
    win.settings.InsertOrReplace(ConfigParameter("x_reverse", "true"));
    win.settings.InsertOrReplace(ConfigParameter("y_reverse", "True"));
    win.settings.InsertOrReplace(ConfigParameter("x_electrodes", "20"));
    CoreNormal state(&win);
    // xLines is x_electrodes + 1, so 20 gives 21; a missing setting counts as 0 and gives 1.
    EXPECT_EQ(state.xLines, 21);
    EXPECT_EQ(state.yLines, 1) << "a missing setting counts 0 electrodes";
    Feed(state, "( 1,0,5,6");
    // The blank-view calls come first, then the touch scene named with the class.
    EXPECT_EQ(win.Calls(), (Calls{"ShowScene", "StopRecord", "ClearDisplay", "ShowNormalScene(CoreNormal)"}));
    // The first line writes a fixed 800 by 600 resolution into the settings.
    EXPECT_EQ(win.settings.Value("x_res"), "800");
    EXPECT_EQ(win.settings.Value("y_res"), "600");
    EXPECT_FALSE(state.xReverse) << "only the exact word True mirrors";
    EXPECT_TRUE(state.yReverse);
    EXPECT_FALSE(state.active.any()) << "the first line carries no touch";
}

TEST_F(BasicForm, RepeatedLineRedrawsOnceAndALiftRedrawsOnce)
{
    Feed(*state, "( 1,2,100,200");
    Feed(*state, "( 1,2,100,200");
    // The second, identical line changes nothing, so there is one redraw and one log entry.
    EXPECT_EQ(win.Calls(), (Calls{"UpdateScene", "SetLogText(<FONT COLOR=GREEN>( 1,2,100,200</FONT>)"}));
    EXPECT_EQ(state->points[2].x, 100);
    EXPECT_EQ(state->points[2].y, 200);
    win.Clear();
    Feed(*state, "( 0");
    // "( 0," also carries no touch and repeats the lifted state, so it does not redraw.
    Feed(*state, "( 0,");
    EXPECT_EQ(win.Count("UpdateScene"), 1) << "only the first line without touches redraws";
    EXPECT_FALSE(state->active.any());
    EXPECT_EQ(state->points[2].x, 100) << "a lifted slot keeps its last position";
}

TEST_F(BasicForm, SlotsBeyondTheFiveAreIgnored)
{
    Feed(*state, Line(3, {5, 1, 1, 7, 2, 2, 9, 30, 40}));
    ASSERT_EQ(state->active.size(), 5u);
    EXPECT_EQ(state->active.count(), 1u);
    EXPECT_TRUE(state->active.test(1)) << "identifier 9 lands in slot 1";
    EXPECT_EQ(state->points[1].x, 30);
}

TEST_F(BasicForm, TripleCutShortAndCountTooLargeAreHarmless)
{
    // The count says 4, but only the triple 1,10,20 is complete; the cut-short 2,30 sets nothing.
    Feed(*state, "( 4,1,10,20,2,30");
    EXPECT_EQ(state->active.count(), 1u);
    EXPECT_TRUE(state->active.test(1));
}

TEST_F(PenForm, PenIdentifierGoesToThePenSlotOnlyAlone)
{
    std::vector<int> rest(12, 0);
    std::vector<int> one = {254, 11, 12};
    one.insert(one.end(), rest.begin(), rest.end());
    Feed(*state, Line(1, one));
    EXPECT_TRUE(state->active.test(8));
    EXPECT_EQ(state->active.count(), 1u);
    EXPECT_EQ(state->points[8].x, 11);

    std::vector<int> two = {0, 1, 2, 254, 21, 22};
    two.resize(15, 0);
    Feed(*state, Line(2, two));
    EXPECT_TRUE(state->active.test(6)) << "254 with another touch is slot 6";
    EXPECT_FALSE(state->active.test(8));
    EXPECT_EQ(state->points[6].x, 21);
}

TEST_F(PenForm, LinesWithTooFewNumbersTouchNothing)
{
    // The second number does not fit in 32 bits, so the whole line is dropped and no slot is set.
    Feed(*state, "( 1,254,123456789012345");
    EXPECT_FALSE(state->active.any()) << "a number beyond 32 bits drops the line";
    Feed(*state, "( 1,254,1000000000,20000");
    EXPECT_TRUE(state->active.test(8));
    EXPECT_EQ(state->points[8].x, 1000000000);
}

TEST_F(FlagForm, PenFirstFillsOnlyThePenSlot)
{
    // When 254 comes first, only the pen slot is filled and the other triple is ignored; when it
    // comes later, it takes slot 6 beside the other touch.
    Feed(*state, FlagLine(2, {254, 5, 6, 1, 7, 8}, 0, 0, "F00"));
    EXPECT_TRUE(state->active.test(8));
    EXPECT_EQ(state->active.count(), 1u);
    Feed(*state, FlagLine(2, {1, 5, 6, 254, 7, 8}, 0, 0, "F00"));
    EXPECT_TRUE(state->active.test(1));
    EXPECT_TRUE(state->active.test(6));
    EXPECT_EQ(state->points[6].x, 7);
}

TEST_F(FlagForm, PressureFromTheLastPair)
{
    Feed(*state, FlagLine(1, {254, 5, 6}, 200, 0, "F00"));
    EXPECT_EQ(state->pressure, 200);
    // Pressure is low + high * 256, so 200 + 1 * 256 = 456.
    Feed(*state, FlagLine(1, {254, 5, 6}, 200, 1, "F00"));
    EXPECT_EQ(state->pressure, 456);
    // Seven numbers cannot hold the pressure pair, so pressure falls back to 0.
    Feed(*state, "( 1,254,5,6,0,0,0");
    EXPECT_EQ(state->pressure, 0) << "a short line has no pressure";
}

struct FlagCase
{
    const char* field;
    int flags;
};

class FlagBits : public ::testing::TestWithParam<FlagCase>
{
};

// Flags are the low five bits of the field, reversed. For example, F02 is 00010, which becomes
// 01000, 0x08, while FE0 has no low bits set and gives 0.
TEST_P(FlagBits, AreStoredInReverseOrder)
{
    RecordingWindowImp win;
    auto state = boost::make_shared<CoreNormalFlag>(&win);
    // A bare "( 0" gets the state past its first phase before the flag line.
    Feed(*state, "( 0");
    Feed(*state, FlagLine(0, {}, 0, 0, GetParam().field));
    EXPECT_EQ(state->flags, GetParam().flags);
    EXPECT_TRUE(state->flagsChanged);
    // lastFlagText is the field without its "F".
    EXPECT_EQ(state->lastFlagText, std::string(GetParam().field).substr(1));
}

INSTANTIATE_TEST_SUITE_P(Table, FlagBits,
                         ::testing::Values(FlagCase{"F1F", 0x1F}, FlagCase{"F10", 0x01},
                                           FlagCase{"F01", 0x10}, FlagCase{"F02", 0x08},
                                           FlagCase{"FE0", 0x00}));

TEST_F(FlagForm, LineWithoutFlagFieldKeepsTheFlags)
{
    Feed(*state, FlagLine(0, {}, 0, 0, "F1F"));
    win.Clear();
    Feed(*state, FlagLine(0, {}, 0, 0, "F1F"));
    // flagsChanged is set only when the field text differs from the last one, and an unchanged
    // line does not redraw.
    EXPECT_FALSE(state->flagsChanged) << "the same field again";
    EXPECT_EQ(win.Count("UpdateScene"), 0);
    // Seventeen numbers with no flag field leave both flags and their text as they were.
    Feed(*state, Line(0, std::vector<int>(17, 0)));
    EXPECT_EQ(state->flags, 0x1F);
    EXPECT_EQ(state->lastFlagText, "1F");
}

TEST_F(FlagForm, LogShowsTheLastChangeAndTheCurrentLine)
{
    const std::string touch = FlagLine(1, {0, 5, 6}, 0, 0, "F00");
    Feed(*state, touch);
    Feed(*state, touch);
    // The second feed changed nothing, so the green part (the last line that changed the state)
    // and the blue part (the current line) show the same text.
    EXPECT_EQ(win.logText,
              "<FONT COLOR=GREEN>" + touch + "</FONT><br /><FONT COLOR=BLUE>" + touch + "</FONT>");
}

TEST(TouchStates, FlagFormFirstLineShowsTheFlagScene)
{
    RecordingWindowImp win;
    auto state = boost::make_shared<CoreNormalFlag>(&win);
    // A count with just a flag field is enough to show the flag scene, and lastText keeps that
    // line.
    Feed(*state, "( 0,F00");
    EXPECT_EQ(win.CallsStartingWith("ShowNormalFlagScene"), (Calls{"ShowNormalFlagScene(CoreNormalFlag)"}));
    EXPECT_EQ(state->lastText, "( 0,F00");
}

} // namespace
