/*
 * Checks the bar scenes that raw-data states build on a view: the two-sided debug view, the
 * bending view, and the single-axis plain, threshold and zero-crossing views. Each test makes a
 * ViewRig and sets its settings. It creates a state on the rig's bridge, feeds text lines, then
 * fetches the current scene by type and reads its items' geometry, pens, labels and visibility. A
 * bar stands at the middle row minus half its value, so 20 on a 500-high view lies at 240. Hiding
 * the scene or resizing it redraws, and the tests check that a redraw moves only the marks the
 * last line had values for.
 */
#include "DisplayFixture.h"
#include "qtlib/BendingDebugScene.h"
#include "qtlib/DebugScene.h"
#include "qtlib/ScenePens.h"
#include "qtlib/SingleDebugScenes.h"
#include "state/BendingRawData.h"
#include "state/RawData.h"
#include "state/SingleRawData.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>

using morvel_gui::BendingRawData;
using morvel_gui::CoreDebug;
using morvel_gui::SingleRawData;
using morvel_gui::SingleRawDataX;
using namespace morvel_gui_qtlib;
using qtlib_test::Feed;
using qtlib_test::ViewRig;

namespace {

// Joins prefix and values with commas, so ("X", {10, 20}) gives "X10,20"; an empty list gives the
// prefix alone.
std::string Numbers(const std::string& prefix, const std::vector<int>& values)
{
    std::string out = prefix;
    for (size_t i = 0; i < values.size(); ++i)
        out += (i ? "," : "") + std::to_string(values[i]);
    return out;
}

QLineF Line(QGraphicsLineItem* item)
{
    return item->line();
}

// The debug view on a 1000 x 500 display: centre (500, 250); five X and three Y electrodes
// give the pitch (500 - 10) / 5 = 98.
class Debug : public ::testing::Test
{
protected:
    // The scene is looked up only after four X/Y pairs have been fed. The X values 10..50 then
    // stand at 245..225 and the Y values -10..-30 at 255..265.
    void SetUp() override
    {
        state = boost::make_shared<CoreDebug>(&d.bridge);
        for (int i = 0; i < 4; ++i)
            Pair({10, 20, 30, 40, 50}, {-10, -20, -30});
        scene = d.Current<DebugScene>();
        ASSERT_TRUE(scene);
    }

    void Pair(const std::vector<int>& x, const std::vector<int>& y)
    {
        Feed(*state, Numbers("X", x));
        Feed(*state, Numbers("Y", y));
    }

    ViewRig d{1000, 500};
    boost::shared_ptr<CoreDebug> state;
    boost::shared_ptr<DebugScene> scene;
};

// X marks run left of the centre and Y marks right: X mark 0 covers 500 to 500 - 98 + 4 = 406 at
// 250 - 10 / 2 = 245, Y mark 2 covers 696 to 790 at 250 + 30 / 2 = 265. Labels count from 1; label
// 4 sits at 500 - 4.5 * 98 + 4 = 63, 20 above its bar at 225.
TEST_F(Debug, InitDrawsOneNumberedMarkPerElectrodeFromTheCentreOutwards)
{
    ASSERT_EQ(scene->xMarks.size(), 5u);
    ASSERT_EQ(scene->yMarks.size(), 3u);
    EXPECT_EQ(Line(scene->xMarks[0]), QLineF(500, 245, 402 + 4, 245));
    EXPECT_EQ(Line(scene->yMarks[2]), QLineF(500 + 196, 265, 500 + 294 - 4, 265));
    EXPECT_EQ(scene->xLabels[0]->text(), "1");
    EXPECT_EQ(scene->yLabels[2]->text(), "3");
    EXPECT_EQ(scene->xLabels[4]->pos(), QPointF(500 - 4.5 * 98 + 4, 225 - 20));
    EXPECT_EQ(Line(scene->upperLimit), QLineF(0, 220, 1000, 220));
    EXPECT_EQ(Line(scene->verticalAxis), QLineF(500, 0, 500, 500));
    EXPECT_EQ(scene->xMarks[0]->pen(), DebugBarPenGreen);
    EXPECT_EQ(scene->yMarks[0]->pen(), DebugBarPenGreen2);
}

// The limit line at 220 stands for a magnitude of 60: 60 and -60 stay green, 61 and -61 turn red,
// on both axes with each axis's own pens. A redrawn bar starts six pixels from the centre (494,
// 506), and Y value 61 lands at 250 - 30.5 = 219.5, so the half is not rounded.
TEST_F(Debug, AMarkIsGreenUpToTheLimitLineAndRedBeyond)
{
    Pair({60, 61, -60, -61, 0}, {61, 60, 0});
    EXPECT_EQ(Line(scene->xMarks[0]), QLineF(500 - 6, 220, 402 + 4, 220)) << "on the upper limit line";
    EXPECT_EQ(scene->xMarks[0]->pen(), DebugBarPenGreen);
    EXPECT_EQ(scene->xMarks[1]->pen(), DebugBarPenRed);
    EXPECT_EQ(scene->xMarks[2]->pen(), DebugBarPenGreen);
    EXPECT_EQ(scene->xMarks[3]->pen(), DebugBarPenRed);
    EXPECT_EQ(scene->yMarks[0]->pen(), DebugBarPenRed2);
    EXPECT_EQ(scene->yMarks[1]->pen(), DebugBarPenGreen2);
    EXPECT_EQ(Line(scene->yMarks[0]), QLineF(506, 219.5, 594, 219.5));
}

// An offset is subtracted only at indexes its list covers: X 100 - 100 = 0 puts marks 0 to 2 on
// row 250, mark 3 keeps 100 and lies at 200; Y mark 0 nets 0, Y mark 1 lies at 250 + 50 = 300.
TEST_F(Debug, OffsetsAreSubtractedWhereTheyExist)
{
    d.bridge.xOffsets = {100, 100, 100};
    d.bridge.yOffsets = {-100};
    Pair({100, 100, 100, 100, 100}, {-100, -100, -100});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Line(scene->xMarks[size_t(i)]).y1(), 250) << i;
    EXPECT_EQ(Line(scene->xMarks[3]).y1(), 200);
    EXPECT_EQ(Line(scene->yMarks[0]).y1(), 250);
    EXPECT_EQ(Line(scene->yMarks[1]).y1(), 300);
}

// The redraw uses the short line alone: X mark 1 moves to 250 - 2 / 2 = 249, X mark 2 keeps its
// first geometry, the Y marks are left as they were, and only visited marks lose their labels.
TEST_F(Debug, ARedrawBetweenLinesVisitsOnlyTheValuesThatAreThere)
{
    const QLineF yBefore = Line(scene->yMarks[0]);
    Feed(*state, "X0,2"); // a short X line: the Y list is empty now
    d.bridge.SetSceneVisible(false);
    EXPECT_EQ(Line(scene->xMarks[1]).y1(), 249);
    EXPECT_EQ(Line(scene->xMarks[2]), QLineF(500 - 2 * 98, 235, 500 - 3 * 98 + 4, 235))
        << "no value, no move";
    EXPECT_EQ(Line(scene->yMarks[0]), yBefore);
    EXPECT_FALSE(scene->xLabels[0]->isVisible());
    EXPECT_TRUE(scene->xLabels[4]->isVisible()) << "labels without values are not visited";
}

// (450, 245) lies on X mark 0 and (550, 255) on Y mark 0; (450, 150) is above every bar and the
// limit line, so it stays transparent.
TEST_F(Debug, RenderedBarsLieLeftAndRightOfTheCentre)
{
    const QImage image = d.Render();
    const QColor left = image.pixelColor(450, 245);
    EXPECT_GT(left.alpha(), 0);
    EXPECT_GT(left.green(), left.red());
    EXPECT_GT(image.pixelColor(550, 255).green(), 0);
    EXPECT_EQ(image.pixelColor(450, 150).alpha(), 0);
}

// At width 60 no marks are made, yet the limit line exists, and UpdateScene must run on the empty
// mark lists.
TEST(DebugNarrow, AViewTooNarrowGetsNoMarks)
{
    ViewRig d(60, 300);
    auto state = boost::make_shared<CoreDebug>(&d.bridge);
    for (int i = 0; i < 4; ++i) {
        Feed(*state, "X1,2,3,4,5");
        Feed(*state, "Y1");
    }
    auto scene = d.Current<DebugScene>();
    ASSERT_TRUE(scene);
    EXPECT_TRUE(scene->xMarks.empty());
    ASSERT_NE(scene->upperLimit, nullptr);
    d.bridge.UpdateScene();
}

// The bending view with 21 x 13 electrodes on 1000 x 500: pitch (500 - 10) / 20 = 24.5.
class Bending : public ::testing::Test
{
protected:
    // Electrode counts are set before the state is made; 21 and 13 electrodes give 20 X and U
    // marks and 12 Y and V marks.
    void SetUp() override
    {
        d.Set("x_electrodes", "21");
        d.Set("y_electrodes", "13");
        state = boost::make_shared<BendingRawData>(&d.bridge);
        FeedSet(0);
        scene = d.Current<BendingDebugScene>();
        ASSERT_TRUE(scene);
    }

    // U and V carry the negated value, so they draw on the other side of the middle row.
    void FeedSet(int value)
    {
        Feed(*state, Numbers("X", std::vector<int>(20, value)));
        Feed(*state, Numbers("Y", std::vector<int>(12, value)));
        Feed(*state, Numbers("U", std::vector<int>(20, -value)));
        Feed(*state, Numbers("V", std::vector<int>(12, -value)));
    }

    ViewRig d{1000, 500};
    boost::shared_ptr<BendingRawData> state;
    boost::shared_ptr<BendingDebugScene> scene;
};

// After a set of 40, X mark 1 spans 500 - 24.5 - 2 to 500 - 49 at 250 - 20 = 230, U mark 1 lies at
// 270, and Y mark 0 runs right from 502 to 524.5. Since the state empties its lists after each
// set, the later redraw moves no mark, while the resize still moves the horizontal axis to row
// 200.
TEST_F(Bending, MarksFollowEachSetAndStayWhenRedrawnBetweenSets)
{
    ASSERT_EQ(scene->xMarks.size(), 20u);
    ASSERT_EQ(scene->vMarks.size(), 12u);
    EXPECT_EQ(scene->uMarks[0]->pen(), BendingBarPenRed);
    FeedSet(40);
    EXPECT_EQ(Line(scene->xMarks[1]), QLineF(500 - 24.5 - 2, 230, 500 - 49, 230));
    EXPECT_EQ(Line(scene->uMarks[1]).y1(), 270);
    EXPECT_EQ(Line(scene->yMarks[0]), QLineF(502, 230, 524.5, 230));
    ASSERT_TRUE(state->xValues.empty()) << "the lists are emptied after each set";
    d.bridge.SetSceneVisible(false);
    d.view.resize(800, 400);
    EXPECT_EQ(Line(scene->xMarks[1]).y1(), 230) << "empty lists draw nothing";
    EXPECT_EQ(Line(scene->horizontalAxis), QLineF(0, 200, 800, 200)) << "the axes follow a resize";
}

// One electrode per axis gives no marks, yet the scene exists and UpdateScene must run.
TEST(BendingNoGeometry, NoElectrodeCountsNoMarks)
{
    ViewRig d(400, 300);
    d.Set("x_electrodes", "1");
    d.Set("y_electrodes", "1");
    auto state = boost::make_shared<BendingRawData>(&d.bridge);
    Feed(*state, "RAW DATA");
    auto scene = d.Current<BendingDebugScene>();
    ASSERT_TRUE(scene);
    EXPECT_TRUE(scene->xMarks.empty());
    d.bridge.UpdateScene();
}

// A single-axis state of the mode, past its first line of count values, on 1020 x 500:
// pitch (1020 - 20) / count.
struct Single
{
    // The threshold is set before the state is built. Mark i spans i * pitch + 16 to (i + 1) *
    // pitch + 6, so ten values give pitch 100 and mark 1 spans 116 to 206.
    Single(int mode, int count, int threshold, const std::vector<int>& first)
    {
        d.Set("parameter_value", std::to_string(threshold).c_str());
        state = boost::make_shared<SingleRawDataX>(&d.bridge, count, mode);
        Feed(*state, Numbers("X", first));
    }
    template <typename SceneT> boost::shared_ptr<SceneT> Scene() { return d.Current<SceneT>(); }

    ViewRig d{1020, 500};
    boost::shared_ptr<SingleRawData> state;
};

// Value 20 lies at 240, -40 at 270 and 1 at 249.5; labels start at 0.
TEST(SingleDebug, MarksAreNumberedFromZeroLeftToRight)
{
    Single s(SingleRawData::kPlain, 10, 0, std::vector<int>(10, 20));
    auto scene = s.Scene<SingleDebugScene>();
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->marks.size(), 10u);
    EXPECT_EQ(scene->labels[0]->text(), "0");
    EXPECT_EQ(Line(scene->marks[1]), QLineF(116, 240, 206, 240));
    Feed(*s.state, "X0,1,2,3,4,5,6,7,8,-40");
    EXPECT_EQ(Line(scene->marks[9]), QLineF(916, 270, 1006, 270));
    EXPECT_EQ(Line(scene->marks[1]).y1(), 249.5);
}

// After hiding, only marks 0 and 1 move to 270 and lose their labels; mark 2 keeps 240 and its
// label.
TEST(SingleDebug, ARedrawWithAShortLineVisitsOnlyItsValues)
{
    Single s(SingleRawData::kPlain, 10, 0, std::vector<int>(10, 20));
    auto scene = s.Scene<SingleDebugScene>();
    Feed(*s.state, "X-40,-40"); // parsed, not drawn
    s.d.bridge.SetSceneVisible(false);
    EXPECT_EQ(Line(scene->marks[1]).y1(), 270);
    EXPECT_EQ(Line(scene->marks[2]).y1(), 240);
    EXPECT_FALSE(scene->labels[1]->isVisible());
    EXPECT_TRUE(scene->labels[2]->isVisible());
}

struct ThresholdCase
{
    int mode;
    bool lowerShown;
    bool minusRed;
};

class Threshold : public ::testing::TestWithParam<ThresholdCase>
{
};

// Threshold 41 puts the lines at 250 ∓ 41 / 2 in integer division, 230 and 270. Value 41 lies at
// 229.5, past the line, and is red; 40 lies on it at 230 and stays green. Of the listed modes only
// 7 shows the lower line and reddens -41.
TEST_P(Threshold, LinesLieAtHalfTheThresholdAndMarksBeyondThemTurnRed)
{
    Single s(GetParam().mode, 4, 41, {0, 0, 0, 0});
    auto scene = s.Scene<SingleDebugThresholdScene>();
    ASSERT_TRUE(scene);
    EXPECT_EQ(Line(scene->upperLine), QLineF(0, 230, 1020, 230));
    EXPECT_EQ(Line(scene->lowerLine), QLineF(0, 270, 1020, 270));
    EXPECT_EQ(scene->upperText->text(), "THR:41");
    EXPECT_EQ(scene->lowerText->text(), "THR:-41");
    EXPECT_EQ(scene->lowerLine->isVisible(), GetParam().lowerShown);
    EXPECT_EQ(scene->lowerText->isVisible(), GetParam().lowerShown);
    Feed(*s.state, "X41,-41,40,-40");
    EXPECT_EQ(scene->marks[0]->pen(), SingleDebugBarPenRed);
    EXPECT_EQ(scene->marks[1]->pen(), GetParam().minusRed ? SingleDebugBarPenRed : SingleDebugBarPenGreen);
    EXPECT_EQ(scene->marks[2]->pen(), SingleDebugBarPenGreen);
    EXPECT_EQ(scene->marks[3]->pen(), SingleDebugBarPenGreen);
}

INSTANTIATE_TEST_SUITE_P(Modes, Threshold,
                         ::testing::Values(ThresholdCase{1, false, false}, ThresholdCase{6, false, false},
                                           ThresholdCase{7, true, true}),
                         [](const ::testing::TestParamInfo<ThresholdCase>& info) {
                             return "Mode" + std::to_string(info.param.mode);
                         });

// The marker shows only when the peak exceeds 20. With pitch 250 it stands mid mark 2, at 2 * 250
// + 16 + (250 - 10) / 2 = 636, over the full height; the text sits at 517, one pixel past the mark
// start and 20 above the bottom.
TEST(SingleDebugThreshold, PeakMarkerAppearsAboveTwentyUnderThePeaksBar)
{
    Single s(SingleRawData::kPeak, 4, 1000, {0, 0, 0, 0});
    auto scene = s.Scene<SingleDebugThresholdScene>();
    ASSERT_TRUE(scene);
    EXPECT_TRUE(scene->valueText->isVisible()) << "shown from the start in the peak modes";
    Feed(*s.state, "X0,20,3,1");
    EXPECT_FALSE(scene->valueText->isVisible());
    EXPECT_FALSE(scene->valueMarker->isVisible());
    Feed(*s.state, "X0,3,21,1");
    EXPECT_TRUE(scene->valueText->isVisible());
    EXPECT_TRUE(scene->valueMarker->isVisible());
    EXPECT_EQ(scene->valueText->text(), "21");
    const double p = 250, xm = 2 * p + 16 + (p - 10) * 0.5;
    EXPECT_EQ(Line(scene->valueMarker), QLineF(xm, 500, xm, 0));
    EXPECT_EQ(scene->valueText->pos(), QPointF(2 * p + 17, 480));
}

TEST(SingleDebugThreshold, OtherModesHideThePeakText)
{
    Single s(SingleRawData::kThreshold, 4, 10, {0, 0, 0, 0});
    auto scene = s.Scene<SingleDebugThresholdScene>();
    ASSERT_TRUE(scene);
    EXPECT_FALSE(scene->valueText->isVisible());
}

struct ZeroCase
{
    const char* name;
    std::vector<int> values;
    std::vector<int> marked; // indexes shown, in marker order
};

class ZeroCrossings : public ::testing::TestWithParam<ZeroCase>
{
};

// Pitch is 1000 / n and marker k stands at i * p + 16 for its crossing index i; unused marker
// slots must be hidden. A crossing is a rise from below zero to above zero by more than the
// threshold 10: -5 to 6 rises 11 and counts, -5 to 5 does not.
TEST_P(ZeroCrossings, RisingCrossingsAboveTheThresholdAreMarkedUpToFive)
{
    const size_t n = GetParam().values.size();
    Single s(SingleRawData::kZeroCrossing, int(n), 10, std::vector<int>(n, 0));
    auto scene = s.Scene<SingleDebugZeroScene>();
    ASSERT_TRUE(scene);
    Feed(*s.state, Numbers("X", GetParam().values));
    const double p = 1000.0 / double(n);
    for (size_t k = 0; k < 5; ++k) {
        const bool shown = k < GetParam().marked.size();
        EXPECT_EQ(scene->zeroLines[k]->isVisible(), shown) << k;
        EXPECT_EQ(scene->zeroTexts[k]->isVisible(), shown) << k;
        if (!shown)
            continue;
        const int i = GetParam().marked[k];
        EXPECT_EQ(scene->zeroTexts[k]->text(), QString::number(i));
        EXPECT_EQ(Line(scene->zeroLines[k]), QLineF(i * p + 16, 0, i * p + 16, 500));
    }
}

// The last case rises from the lowest to the highest int, a step no int holds, and must still mark
// index 1.
INSTANTIATE_TEST_SUITE_P(
    Table, ZeroCrossings,
    ::testing::Values(ZeroCase{"StepOfElevenCrosses", {-5, 6}, {1}},
                      ZeroCase{"StepOfTenDoesNot", {-5, 5}, {}},
                      ZeroCase{"FromZeroIsNoCrossing", {0, 20}, {}},
                      ZeroCase{"FallingIsNoCrossing", {20, -20}, {}},
                      ZeroCase{"SevenCrossingsMarkTheFirstFive",
                               {-20, 20, -20, 20, -20, 20, -20, 20, -20, 20, -20, 20, -20, 20},
                               {1, 3, 5, 7, 9}},
                      ZeroCase{"ExtremesStayDefined", {-2147483647 - 1, 2147483647}, {1}}),
    [](const ::testing::TestParamInfo<ZeroCase>& info) { return std::string(info.param.name); });

// The first line holds three crossings; a one-value redraw must not read them, leaving crossings
// as {0} and marker 0 hidden.
TEST(SingleDebugZero, ARedrawWithAShortLineReadsNoFurther)
{
    Single s(SingleRawData::kZeroCrossing, 6, 10, {-20, 20, -20, 20, -20, 20});
    auto scene = s.Scene<SingleDebugZeroScene>();
    Feed(*s.state, "X-20");
    s.d.bridge.SetSceneVisible(false);
    EXPECT_EQ(scene->crossings, std::vector<int>{0});
    EXPECT_FALSE(scene->zeroLines[0]->isVisible());
}

} // namespace
