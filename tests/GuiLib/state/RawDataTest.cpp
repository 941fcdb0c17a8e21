/*
 * Tests CoreDebug and BendingRawData. CoreDebug shows its scene once enough equal-sized X/Y pairs
 * arrive in a row, and afterwards draws only pairs of the sizes it first showed. BendingRawData
 * gathers X, Y, U and V lines into a set sized by the electrode settings. A table drives the
 * pair-counting cases, and a fixture brings CoreDebug to its shown state before each post-scene
 * test. The bending fixture hooks the fake's onCall to capture the list sizes at the moment the
 * scene draws.
 */
#include "state/RawData.h"
#include "RawLines.h"
#include "fakes/RecordingWindowImp.h"
#include "state/BendingRawData.h"
#include "state/ConfigParameter.h"

#include <gtest/gtest.h>

#include <utility>

using fakes::RecordingWindowImp;
using morvel_gui::BendingRawData;
using morvel_gui::CoreDebug;
using raw_lines::Line;
using Calls = std::vector<std::string>;

namespace {

const Calls kBlank = {"ShowScene", "StopRecord", "ClearDisplay"};

void Feed(morvel_gui::State& state, const std::string& line)
{
    state.HandleLine(line.c_str());
}

void FeedPair(morvel_gui::State& state, int xSize, int ySize)
{
    Feed(state, Line("X", xSize));
    Feed(state, Line("Y", ySize, 100));
}

struct PairCase
{
    const char* name;
    std::vector<std::pair<int, int>> pairs;
    int shownAt; // index of the pair that shows the scene, -1 when none does
};

class DebugPairs : public ::testing::TestWithParam<PairCase>
{
};

TEST_P(DebugPairs, SceneComesWithTheFourthEqualPairInARow)
{
    RecordingWindowImp win;
    CoreDebug state(&win);
    int shownAt = -1;
    for (size_t i = 0; i < GetParam().pairs.size(); ++i) {
        FeedPair(state, GetParam().pairs[i].first, GetParam().pairs[i].second);
        // The shownAt < 0 check keeps the first index at which the show call appeared.
        if (shownAt < 0 && win.Count("ShowDebugScene(CoreDebug)") == 1)
            shownAt = int(i);
    }
    EXPECT_EQ(shownAt, GetParam().shownAt);
    if (shownAt >= 0) {
        EXPECT_EQ(win.shownState, &state);
        const auto& p = GetParam().pairs[size_t(shownAt)];
        EXPECT_EQ(state.xCount, p.first);
        EXPECT_EQ(state.yCount, p.second);
    }
}

const std::pair<int, int> k20x12{20, 12};

// Four equal pairs show the scene at index 3. A pair of other sizes breaks the run, so the equal
// pairs after it must build a new run and the scene appears later. Three equal pairs after a break
// are not enough.
INSTANTIATE_TEST_SUITE_P(
    Table, DebugPairs,
    ::testing::Values(
        PairCase{"FourEqual", {k20x12, k20x12, k20x12, k20x12}, 3},
        PairCase{"ThreeAreNotEnough", {k20x12, k20x12, k20x12}, -1},
        PairCase{"ShorterXRestarts", {k20x12, k20x12, {19, 12}, k20x12, k20x12, k20x12, k20x12}, 6},
        PairCase{"ShorterXRestartsThreeAfterAreNotEnough",
                 {k20x12, k20x12, k20x12, {19, 12}, k20x12, k20x12, k20x12},
                 -1},
        PairCase{"OtherYRestarts", {k20x12, {20, 11}, {20, 11}, {20, 11}, {20, 11}, {20, 11}}, 5},
        PairCase{"NewSizesAfterRestartCount", {{19, 12}, k20x12, k20x12, k20x12, k20x12, k20x12}, 5}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

class ShownDebug : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Four 20x12 pairs bring the state to its shown scene; Clear then drops those calls, so
        // each test sees only its own.
        for (int i = 0; i < 4; ++i)
            FeedPair(state, 20, 12);
        ASSERT_EQ(win.shownState, &state);
        win.Clear();
    }

    RecordingWindowImp win;
    CoreDebug state{&win};
};

TEST_F(ShownDebug, EveryPairOfTheFirstSizesRedrawsLogsAndGoesToTheSegmentText)
{
    FeedPair(state, 20, 12);
    const std::string x = Line("X", 20), y = Line("Y", 12, 100);
    // RecordSegmentText receives the X and Y lines joined by CRLF.
    EXPECT_EQ(win.Calls(), (Calls{"UpdateScene",
                                  "SetLogText(<FONT COLOR=lawngreen>" + x + "</FONT><br /><FONT COLOR=BLUE>" +
                                      y + "</FONT>)",
                                  "RecordSegmentText(" + x + "\r\n" + y + ")"}));
}

TEST_F(ShownDebug, APairOfOtherSizesIsLoggedButNotDrawn)
{
    FeedPair(state, 19, 12);
    EXPECT_EQ(win.Count("UpdateScene"), 0);
    EXPECT_EQ(win.CallsStartingWith("SetLogText").size(), 1u);
    EXPECT_EQ(win.CallsStartingWith("RecordSegmentText").size(), 1u);
    // The 19-wide pair is still logged once and recorded once, but it is not drawn.
    EXPECT_EQ(state.xCount, 20) << "the sizes stay those of the first pair";
}

TEST_F(ShownDebug, TwoYLinesAfterOneXLineMakeAPairOfTheWrongSize)
{
    Feed(state, Line("X", 20));
    Feed(state, Line("Y", 12));
    win.Clear();
    // A second Y line after the completed pair is appended to the Y values, doubling them to 24,
    // so the sizes no longer match and nothing is drawn.
    Feed(state, Line("Y", 12));
    EXPECT_EQ(state.yValues.size(), 24u);
    EXPECT_EQ(win.Count("UpdateScene"), 0);
}

TEST(Debug, AYLineBeforeAnyXLineCompletesNothing)
{
    RecordingWindowImp win;
    CoreDebug state(&win);
    // With no X line yet, a Y line is dropped: no values are kept and no count starts.
    Feed(state, Line("Y", 12));
    EXPECT_EQ(state.stableCount, 0);
    EXPECT_TRUE(state.yValues.empty());
    EXPECT_TRUE(win.Calls().empty());
}

TEST(Debug, YLinesWithoutXLinesDoNotGrowWithoutBound)
{
    RecordingWindowImp win;
    CoreDebug state(&win);
    for (int i = 0; i < 2000; ++i)
        Feed(state, Line("Y", 12));
    EXPECT_TRUE(state.yValues.empty());
    Feed(state, Line("X", 20));
    for (int i = 0; i < 2000; ++i)
        Feed(state, Line("Y", 12));
    EXPECT_LE(state.yValues.size(), CoreDebug::kMaxValues);
    EXPECT_EQ(win.Count("ShowDebugScene(CoreDebug)"), 0) << "Y lines past the limit complete no pair";
}

TEST(Debug, ANumberTooLargeForThirtyTwoBitsDropsThatLine)
{
    RecordingWindowImp win;
    CoreDebug state(&win);
    // 99999999999 does not fit in 32 bits, so no values are kept from this line, yet its raw text
    // stays in xLine.
    Feed(state, "X1,99999999999,3");
    EXPECT_TRUE(state.xValues.empty());
    EXPECT_EQ(state.xLine, "X1,99999999999,3");
}

// The bending view with 21 x 13 electrodes: X and U lines of 20 values, Y and V of 12.
class Bending : public ::testing::Test
{
protected:
    void SetUp() override
    {
        win.settings.InsertOrReplace(ConfigParameter("x_electrodes", "21"));
        win.settings.InsertOrReplace(ConfigParameter("y_electrodes", "13"));
        state.reset(new BendingRawData(&win));
        // Captures the four list sizes each time the scene is updated or shown, so the test can
        // check the lists are full while drawing even though they are empty afterwards.
        win.onCall = [this](const std::string& call) {
            if (call == "UpdateScene" || call.compare(0, 21, "ShowBendingDebugScene") == 0)
                sizesAtDraw.push_back({state->xValues.size(), state->yValues.size(), state->uValues.size(),
                                       state->vValues.size()});
        };
    }

    void FeedSet(int x = 20, int y = 12, int u = 20, int v = 12)
    {
        Feed(*state, Line("X", x));
        Feed(*state, Line("Y", y));
        Feed(*state, Line("U", u));
        Feed(*state, Line("V", v));
    }

    bool ListsEmpty() const
    {
        return state->xValues.empty() && state->yValues.empty() && state->uValues.empty() &&
               state->vValues.empty();
    }

    RecordingWindowImp win;
    std::unique_ptr<BendingRawData> state;
    std::vector<std::vector<size_t>> sizesAtDraw;
};

TEST_F(Bending, ExpectedSizesComeFromTheElectrodeCounts)
{
    // Each expected length is one less than its electrode count: 21 gives 20 and 13 gives 12.
    EXPECT_EQ(state->xExpected, 20);
    EXPECT_EQ(state->yExpected, 12);
}

TEST_F(Bending, ACompleteSetShowsTheSceneAndEveryListIsClearedAfterEachSet)
{
    Feed(*state, "RAW DATA");
    FeedSet();
    Calls expected = kBlank;
    expected.push_back("ShowBendingDebugScene(BendingRawData)");
    EXPECT_EQ(win.Calls(), expected);
    EXPECT_TRUE(ListsEmpty());

    win.Clear();
    FeedSet();
    ASSERT_EQ(win.Count("UpdateScene"), 1);
    // Later sets redraw; X and Y are logged green and U and V blue, each pair joined by a line
    // break.
    EXPECT_EQ(win.logText, "<FONT COLOR=GREEN>" + Line("X", 20) + "<br />" + Line("Y", 12) + "</FONT><br />" +
                               "<FONT COLOR=BLUE>" + Line("U", 20) + "<br />" + Line("V", 12) + "</FONT>");
    EXPECT_TRUE(ListsEmpty());
    EXPECT_EQ(sizesAtDraw, (std::vector<std::vector<size_t>>{{20, 12, 20, 12}, {20, 12, 20, 12}}))
        << "the scene sees full lists while it draws";
}

TEST_F(Bending, ASetWithAWrongListShowsNothing)
{
    // A 19-value U line spoils the set, so nothing is shown after V; a correct U line then
    // completes the set.
    FeedSet(20, 12, 19, 12);
    EXPECT_TRUE(win.Calls().empty());
    Feed(*state, Line("U", 20)); // the set completes once U is right
    EXPECT_EQ(win.Count("ShowBendingDebugScene(BendingRawData)"), 1);
}

TEST_F(Bending, AnXLineStartsTheSetAfresh)
{
    Feed(*state, Line("X", 20));
    Feed(*state, Line("Y", 12));
    Feed(*state, Line("U", 20));
    // A second X line discards the collected Y and U, so the V line that follows completes
    // nothing.
    Feed(*state, Line("X", 20));
    Feed(*state, Line("V", 12));
    EXPECT_TRUE(win.Calls().empty());
}

TEST_F(Bending, AHeaderLineTakesTheVPlace)
{
    Feed(*state, Line("X", 20));
    Feed(*state, Line("V", 12));
    // A non-numeric line in the V position empties the V values and keeps its text as vLine.
    Feed(*state, "BENDING DATA");
    EXPECT_TRUE(state->vValues.empty());
    EXPECT_EQ(state->vLine, "BENDING DATA");
}

TEST(BendingNoGeometry, MissingElectrodeCountsNeverComplete)
{
    RecordingWindowImp win;
    BendingRawData state(&win);
    // Without electrode settings the expected length is -1, which no line can match.
    EXPECT_EQ(state.xExpected, -1);
    Feed(state, "RAW DATA");
    Feed(state, Line("X", 1));
    EXPECT_TRUE(win.Calls().empty());
}

} // namespace
