/*
 * Checks the open/short line parsers against a recording fake window. Lines go in through
 * HandleLine, and each test compares the view calls the fake logged and the fields the states
 * expose. The three pair states share one parameterised suite, built from a table that gives, for
 * each state, its factory, its class name and its expected show call. The single-line reader is
 * driven by a table of line sequences and the calls each sequence must produce.
 */
#include "state/OpenShortStates.h"
#include "RawLines.h"
#include "fakes/RecordingWindowImp.h"
#include "state/ConfigParameter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

using fakes::RecordingWindowImp;
using morvel_gui::OpenShortCheckState;
using morvel_gui::OpenShortSingleRawData;
using morvel_gui::RawData;
using raw_lines::Line;
using Calls = std::vector<std::string>;

namespace {

// Every first show is preceded by these three calls in this order; expectations append the
// class-specific show call to a copy of them.
const Calls kBlank = {"ShowScene", "StopRecord", "ClearDisplay"};

void Feed(morvel_gui::State& state, const std::string& line)
{
    state.HandleLine(line.c_str());
}

// Feeds the X line before the Y line, the order in which every pair test here delivers them.
void FeedPair(morvel_gui::State& state, int xSize, int ySize)
{
    Feed(state, Line("X", xSize));
    Feed(state, Line("Y", ySize, 100));
}

// Writes straight into the fake's settings store and replaces any earlier value, so a later Set
// reveals whether a state rereads the setting.
void Set(RecordingWindowImp& win, const char* name, const char* value)
{
    win.settings.InsertOrReplace(ConfigParameter(name, value));
}

// One row of the pair table: the class name that Describe must report, a factory that builds the
// state on the fake window, and the exact show call its first scene produces.
struct PairKind
{
    const char* name;
    std::function<RawData*(RecordingWindowImp*)> make;
    const char* shows;
};

class OpenShortPairs : public ::testing::TestWithParam<PairKind>
{
protected:
    // The factory returns a raw owning pointer; the unique_ptr takes it, so each test gets a fresh
    // state bound to this fixture's window.
    void SetUp() override { state.reset(GetParam().make(&win)); }

    // Index of the pair that showed the scene, -1 when none did.
    int ShownAt(const std::vector<std::pair<int, int>>& pairs)
    {
        // Stops at the first pair after which the show call has been logged once, so later pairs
        // are not fed and the test can go on feeding from there.
        for (size_t i = 0; i < pairs.size(); ++i) {
            FeedPair(*state, pairs[i].first, pairs[i].second);
            if (win.Count(GetParam().shows) == 1)
                return int(i);
        }
        return -1;
    }

    RecordingWindowImp win;
    std::unique_ptr<RawData> state;
};

const std::pair<int, int> k20x12{20, 12};

TEST_P(OpenShortPairs, ShowTheirSceneWithTheFourthEqualPair)
{
    // Pairs 0 to 2 only build up the run; the fourth equal pair, index 3, shows the scene, and the
    // state keeps the sizes of those pairs, 20 and 12.
    EXPECT_EQ(ShownAt({k20x12, k20x12, k20x12, k20x12}), 3);
    Calls expected = kBlank;
    expected.push_back(GetParam().shows);
    EXPECT_EQ(win.Calls(), expected);
    EXPECT_EQ(win.shownState, state.get());
    EXPECT_EQ(state->xCount, 20);
    EXPECT_EQ(state->yCount, 12);
}

TEST_P(OpenShortPairs, APairOfAnotherSizeRestartsTheCount)
{
    // The 19-wide pair breaks the run, and the three equal pairs after it are one short, so
    // nothing is shown; the next 20x12 pair, fed below, is the fourth and shows it.
    EXPECT_EQ(ShownAt({k20x12, k20x12, k20x12, {19, 12}, k20x12, k20x12, k20x12}), -1);
    FeedPair(*state, 20, 12);
    EXPECT_EQ(win.Count(GetParam().shows), 1);
}

TEST_P(OpenShortPairs, AfterTheSceneEveryPairIsLoggedAndOnlyPairsOfTheFirstSizesAreDrawn)
{
    // ASSERT rather than EXPECT, because the rest of the test assumes the scene is up; Clear then
    // drops the blanking and show calls, so only the per-pair calls remain.
    ASSERT_EQ(ShownAt({k20x12, k20x12, k20x12, k20x12}), 3);
    win.Clear();
    FeedPair(*state, 20, 12);
    const std::string x = Line("X", 20), y = Line("Y", 12, 100);
    // For each pair after the scene: one redraw, X logged green and Y blue with a line break
    // between them, and both lines joined by CRLF into the segment text.
    EXPECT_EQ(win.Calls(), (Calls{"UpdateScene",
                                  "SetLogText(<FONT COLOR=lawngreen>" + x + "</FONT><br /><FONT COLOR=BLUE>" +
                                      y + "</FONT>)",
                                  "RecordSegmentText(" + x + "\r\n" + y + ")"}));
    // A 19-wide pair and then a lone X line: the pair is still recorded to the segment text, but
    // neither the pair nor the half pair reaches the scene, so drawnPairs counts only the pair
    // above.
    FeedPair(*state, 19, 12);
    Feed(*state, Line("X", 20));
    EXPECT_EQ(win.Count("UpdateScene"), 1);
    EXPECT_EQ(win.CallsStartingWith("RecordSegmentText").size(), 2u);
    EXPECT_EQ(state->drawnPairs, 1) << "a half pair and a pair of other sizes are not handed to the scene";
}

TEST_P(OpenShortPairs, RecordHeaderNamesTheClass)
{
    // Only x_electrodes is set; the header lists x_res, y_res, x_electrodes and y_electrodes in
    // that order, each ending in CRLF, and the unset ones read 0.
    Set(win, "x_electrodes", "21");
    EXPECT_EQ(state->Describe(), std::string("Start class morvel_gui::") + GetParam().name +
                                     "\r\nx_res:0\r\ny_res:0\r\nx_electrodes:21\r\ny_electrodes:0\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, OpenShortPairs,
    ::testing::Values(
        PairKind{"OpenShortSampleState",
                 [](RecordingWindowImp* w) -> RawData* { return new morvel_gui::OpenShortSampleState(w); },
                 "ShowSampleScene(OpenShortSampleState)"},
        PairKind{"OpenShortViewState",
                 [](RecordingWindowImp* w) -> RawData* { return new morvel_gui::OpenShortViewState(w); },
                 "ShowOpenShortViewScene(OpenShortViewState)"},
        PairKind{"OpenShortCheckState",
                 [](RecordingWindowImp* w) -> RawData* { return new morvel_gui::OpenShortCheckState(w); },
                 "ShowOpenShortCheckScene(OpenShortCheckState)"}),
    [](const ::testing::TestParamInfo<PairKind>& info) { return std::string(info.param.name); });

TEST(OpenShortCheckState, ReadsTheOpenThresholdOnceWhenBuilt)
{
    RecordingWindowImp win;
    // Built before the setting exists, the threshold is 0. Built after it is set to 40, the state
    // keeps 40 even though the setting then changes to 7 and five pairs arrive, which is enough to
    // show the scene.
    EXPECT_EQ(OpenShortCheckState(&win).openThreshold, 0) << "missing setting";
    Set(win, "open_threshold", "40");
    OpenShortCheckState state(&win);
    Set(win, "open_threshold", "7");
    for (int i = 0; i < 5; ++i)
        FeedPair(state, 20, 12);
    EXPECT_EQ(state.openThreshold, 40);
}

TEST(OpenShortSingleRawData, RecordHeaderNamesTheClass)
{
    RecordingWindowImp win;
    // 46 characters is exactly the length of the expected prefix, so the geometry lines that
    // follow the class line are ignored.
    EXPECT_EQ(OpenShortSingleRawData(&win, 4).Describe().substr(0, 46),
              "Start class morvel_gui::OpenShortSingleRawData");
}

// The single-line read with "reference_electrodes" 4: lines in, calls out.
struct SingleCase
{
    const char* name;
    std::vector<std::string> lines;
    Calls calls;
};

// First show of the single-line scene: the common blanking calls, followed by the show call.
const Calls kShown = {"ShowScene", "StopRecord", "ClearDisplay",
                      "ShowOpenShortSingleScene(OpenShortSingleRawData)"};

// Takes first by value, so the shared kShown table is copied rather than changed when more calls
// are appended.
Calls Then(Calls first, const Calls& more)
{
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

class SingleLines : public ::testing::TestWithParam<SingleCase>
{
};

TEST_P(SingleLines, ShowAtTheFirstCompleteLineAndRedrawEveryLaterOne)
{
    RecordingWindowImp win;
    // With four reference electrodes, a line counts as complete only with four numbers after H and
    // a letter; a line with five numbers is rejected too.
    OpenShortSingleRawData state(&win, 4);
    for (const std::string& line : GetParam().lines)
        Feed(state, line);
    EXPECT_EQ(win.Calls(), GetParam().calls);
}

// In order, the cases show that negative and zero values still make a complete line, that three
// numbers wait, that a line without H is ignored, and that the pattern may sit inside other text.
// After the scene, short lines are ignored and a full HT line redraws and is logged green. A line
// with five numbers adds nothing, and a number over 32 bits drops the line.
INSTANTIATE_TEST_SUITE_P(
    Table, SingleLines,
    ::testing::Values(
        SingleCase{"CompleteHrLineShows", {"HR10,-3,0,7"}, kShown},
        SingleCase{"ShortLineWaits", {"HT1,2,3"}, {}}, SingleCase{"NoLeadingH", {"R10,20,30,40"}, {}},
        SingleCase{"MatchInsideALine", {"junk HT1,2,3,4 more"}, kShown},
        SingleCase{"HtAfterTheSceneRedrawsAndLogs",
                   {"HT1,2,3", "HR10,-3,0,7", "HT1,2,3", "HT5,5,5,5"},
                   Then(kShown, {"UpdateScene", "SetLogText(<FONT COLOR=lawngreen>HT5,5,5,5</FONT>)"})},
        SingleCase{"LineTooLongAfterTheScene", {"HR1,2,3,4", "HR1,2,3,4,5"}, kShown},
        SingleCase{"NumberBeyond32Bits", {"HR1,2,3,99999999999"}, {}}),
    [](const ::testing::TestParamInfo<SingleCase>& info) { return std::string(info.param.name); });

TEST(OpenShortSingleRawData, ThresholdsComeFromTheSettingsAtTheFirstCompleteLine)
{
    RecordingWindowImp win;
    OpenShortSingleRawData state(&win, 2);
    // Before any complete line, the thresholds hold their defaults: 255 for open and -255 for
    // short.
    EXPECT_EQ(state.openCheckThreshold, 255);
    EXPECT_EQ(state.shortCheckThreshold, -255);
    Set(win, "open_check_threshold", "200");
    // With two reference electrodes, HR1 has only one number, so it is incomplete and no setting
    // is read yet.
    Feed(state, "HR1");
    EXPECT_EQ(state.openCheckThreshold, 255) << "not before a complete line";
    Set(win, "short_check_threshold", "20");
    // HR1,2 is the first complete line, so both settings are read now, including
    // short_check_threshold, which was set only after the incomplete line.
    Feed(state, "HR1,2");
    EXPECT_EQ(state.openCheckThreshold, 200);
    EXPECT_EQ(state.shortCheckThreshold, 20);
    Set(win, "open_check_threshold", "9");
    // A later complete line does not reread the settings, so the changed value 9 is ignored.
    Feed(state, "HT1,2");
    EXPECT_EQ(state.openCheckThreshold, 200) << "read once";

    RecordingWindowImp bare;
    // A window with no threshold settings leaves the defaults in place, even after a complete
    // line.
    OpenShortSingleRawData defaults(&bare, 2);
    Feed(defaults, "HR1,2");
    EXPECT_EQ(defaults.openCheckThreshold, 255);
    EXPECT_EQ(defaults.shortCheckThreshold, -255);
}

TEST(OpenShortSingleRawData, WithoutReferenceElectrodesNoLineIsComplete)
{
    RecordingWindowImp win;
    // With zero reference electrodes, neither a one-number line nor a bare HT with no numbers
    // counts as complete.
    OpenShortSingleRawData state(&win, 0);
    Feed(state, "HR1");
    Feed(state, "HT");
    EXPECT_TRUE(win.Calls().empty());
}

} // namespace
