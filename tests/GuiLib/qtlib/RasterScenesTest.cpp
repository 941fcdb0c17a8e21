/*
 * Tests HeatCellOf and the raster scenes that CoreRaster and its tuning states draw. A
 * parameterised table fixes the colour and diameter of sample values, and a reference that sums
 * term by term must match HeatCellOf for every value from -3000 to 3000. The Raster fixture sets
 * 20 x 10 electrodes on a 660 x 360 view and feeds whole frames of S and R rows. It checks where
 * cells, grid lines, labels, value texts and markers land, and what hiding the scene changes. The
 * first frame creates the scene with cells of diameter 1; values take effect from the next frame.
 */
#include "qtlib/RasterScenes.h"
#include "DisplayFixture.h"
#include "qtlib/HeatCell.h"
#include "qtlib/ScenePens.h"
#include "state/RasterStates.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>

#include <algorithm>
#include <climits>
#include <cmath>

using morvel_gui::CoreRaster;
using morvel_gui::TuneMultiFinger;
using morvel_gui::TuneMultiFingerLift;
using morvel_gui::TuneQualification;
using namespace morvel_gui_qtlib;
using qtlib_test::Feed;
using qtlib_test::ViewRig;

namespace {

// One expected case: an input value, the colour channels HeatCellOf must give, and the diameter,
// which is twice the radius.
struct ColourRow
{
    int value;
    int red, green, blue;
    double diameter;
};

class HeatColours : public ::testing::TestWithParam<ColourRow>
{
};

TEST_P(HeatColours, ValueGivesItsColourAndSize)
{
    const HeatCell cell = HeatCellOf(GetParam().value);
    EXPECT_EQ(cell.color, QColor(GetParam().red, GetParam().green, GetParam().blue, 255));
    EXPECT_NEAR(2 * cell.radius, GetParam().diameter, 1e-9);
}

// Take 50: the terms from 10 to 49 add up to 1180, which gives red 0.06 × 1180 = 70.8 → 70 and
// green 11.8 → 11, and the diameter is 0.16 × (50 − 10) = 6.4. Every row here keeps the diameter
// at least 1, so values up to 16 away from 0 in either sign get 1.
INSTANTIATE_TEST_SUITE_P(
    Table, HeatColours,
    ::testing::Values(ColourRow{-10, 0, 0, 0, 1}, ColourRow{0, 0, 0, 0, 1}, ColourRow{10, 0, 0, 0, 1},
                      ColourRow{11, 0, 0, 0, 1}, ColourRow{12, 1, 0, 0, 1}, ColourRow{20, 8, 1, 0, 1.6},
                      ColourRow{50, 70, 11, 0, 6.4}, ColourRow{93, 253, 42, 0, 13.28},
                      ColourRow{94, 255, 43, 0, 13.44}, ColourRow{200, 255, 198, 0, 30.4},
                      ColourRow{227, 255, 255, 0, 34.72}, ColourRow{-11, 0, 0, 0, 1},
                      ColourRow{-14, 0, 0, 0, 1}, ColourRow{-15, 0, 0, 1, 1}, ColourRow{-20, 0, 0, 2, 1.6},
                      ColourRow{-100, 0, 24, 98, 14.4}, ColourRow{-161, 0, 64, 255, 24.16},
                      ColourRow{-321, 0, 255, 255, 49.76}),
    [](const ::testing::TestParamInfo<ColourRow>& info) {
        // Test names cannot hold a minus sign, so the sign becomes a word in front of the absolute
        // value.
        const int v = info.param.value;
        return (v < 0 ? "Minus" : "Plus") + std::to_string(std::abs(v));
    });

// The colours as first defined: every term from 10 to |v| - 1 added in turn.
QColor ColourBySumming(int v)
{
    // Each channel is clamped to 255 and then truncated by int(), so the closed form must truncate
    // the same way to match exactly.
    double a = 0, b = 0, g = 0;
    if (v > 10) {
        for (int i = 10; i < v; ++i) {
            a += i * 0.06;
            g += i * 0.01;
        }
        return QColor(int(std::min(a, 255.0)), int(std::min(g, 255.0)), 0, 255);
    }
    if (v < -10) {
        for (int i = 10; i < -v; ++i) {
            b += i * 0.02;
            g += i * 0.005;
        }
        return QColor(0, int(std::min(g, 255.0)), int(std::min(b, 255.0)), 255);
    }
    return QColor(0, 0, 0, 255);
}

TEST(HeatCell, SameColoursAsSummingTermByTerm)
{
    // Exact colour equality is required at every value, not just near one.
    for (int v = -3000; v <= 3000; ++v)
        ASSERT_EQ(HeatCellOf(v).color, ColourBySumming(v)) << v;
}

TEST(HeatCell, ExtremeValuesSaturateAndKeepGrowing)
{
    EXPECT_EQ(HeatCellOf(INT_MAX).color, QColor(255, 255, 0));
    EXPECT_EQ(HeatCellOf(INT_MIN).color, QColor(0, 255, 255));
    // The radius is 0.08 × (|v| − 10) with no cap. For INT_MIN the magnitude 2147483648 is written
    // as a double because it does not fit in an int.
    EXPECT_DOUBLE_EQ(HeatCellOf(INT_MAX).radius, 0.08 * (double(INT_MAX) - 10));
    EXPECT_DOUBLE_EQ(HeatCellOf(INT_MIN).radius, 0.08 * (2147483648.0 - 10));
    EXPECT_GT(HeatCellOf(5000).radius, HeatCellOf(4000).radius);
}

// A raster line: every number followed by a comma.
std::string Row(char letter, const std::vector<int>& values)
{
    // Each value is followed by a comma, so Row('R', {1, 2}) gives "R1,2,".
    std::string out(1, letter);
    for (int v : values)
        out += std::to_string(v) + ",";
    return out;
}

// Frames of 21 columns and 11 rows on 660 x 360: steps of 30, crossing (r, c) at
// (30 + 30c, 30 + 30r).
class Raster : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The grid has one crossing more than each setting: 20 and 10 give 21 columns and 11 rows.
        d.Set("x_electrodes", "20");
        d.Set("y_electrodes", "10");
    }

    // A frame whose every crossing holds value, except (2, 3) which holds special.
    void FeedFrame(morvel_gui::State& state, int value, int special)
    {
        // A frame is 11 rows; the first is sent as 'S' and the rest as 'R'.
        for (int r = 0; r < 11; ++r) {
            std::vector<int> values(21, value);
            if (r == 2)
                values[3] = special;
            Feed(state, Row(r == 0 ? 'S' : 'R', values));
        }
    }

    ViewRig d{660, 360};
};

TEST_F(Raster, CellsLieOnTheCrossingsOfTheNumberedGrid)
{
    auto state = boost::make_shared<CoreRaster>(&d.bridge);
    FeedFrame(*state, 0, 50);
    auto scene = d.Current<RasterScene>();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->cellColumns, 21);
    EXPECT_EQ(scene->cellRows, 11);
    ASSERT_EQ(scene->cells.size(), 11u);
    // On the first frame, cell (2, 3) holds 50 but is still a 1 x 1 rect centred on its crossing
    // (120, 90).
    EXPECT_EQ(scene->cells[2][3]->rect(), QRectF(119.5, 89.5, 1, 1));
    ASSERT_EQ(scene->rowLines.size(), 11u);
    // Grid lines lie at half a pixel before each crossing, 89.5 and 119.5 here, and run from
    // margin to margin, 30 to 630 and 30 to 330.
    EXPECT_EQ(scene->rowLines[2]->line(), QLineF(30, 89.5, 630, 89.5));
    EXPECT_EQ(scene->columnLines[3]->line(), QLineF(119.5, 30, 119.5, 330));
    ASSERT_EQ(scene->rowLabels.size(), 10u);
    EXPECT_EQ(scene->rowLabels[0]->text(), "1");
    EXPECT_EQ(scene->rowLabels[1]->pos(), QPointF(15, 80));
    EXPECT_EQ(scene->columnLabels[2]->pos(), QPointF(110, 15));
    EXPECT_EQ(scene->rowLines[0]->pen(), RasterGridPen);

    FeedFrame(*state, 0, 50);
    const QRectF cell = scene->cells[2][3]->rect();
    EXPECT_EQ(cell.center(), QPointF(120, 90));
    EXPECT_NEAR(cell.width(), 6.4, 1e-9);
    EXPECT_EQ(scene->cells[2][3]->brush().color(), QColor(70, 11, 0));
    EXPECT_EQ(scene->cells[2][3]->pen().color(), QColor(70, 11, 0));
    EXPECT_EQ(scene->cells[0][0]->rect(), QRectF(29.5, 29.5, 1, 1)) << "black, diameter 1";
    EXPECT_EQ(scene->cells[0][0]->brush().color(), QColor(0, 0, 0));

    // The cell centred at (120, 90) reaches only 3.2 either way, and (125, 100) lies between the
    // grid lines, so nothing is drawn there.
    const QImage image = d.Render();
    const QColor drawn = image.pixelColor(120, 90);
    EXPECT_GT(drawn.red(), drawn.blue());
    EXPECT_EQ(image.pixelColor(125, 100).alpha(), 0);
}

TEST_F(Raster, RedrawBetweenFramesKeepsTheStepsOfTheStart)
{
    auto state = boost::make_shared<CoreRaster>(&d.bridge);
    FeedFrame(*state, 0, 0);
    auto scene = d.Current<RasterScene>();
    ASSERT_TRUE(scene);
    Feed(*state, Row('R', std::vector<int>(21, 100))); // a row outside a frame: one row left
    // Hiding redraws from this single row; the cells keep the steps of the full frame, so cell (0,
    // 20) stays at 30 + 20 × 30 = 630.
    ASSERT_EQ(state->rows.size(), 1u);
    d.bridge.SetSceneVisible(false);
    EXPECT_EQ(scene->cells[0][20]->rect().center(), QPointF(630, 30)) << "steps of the 21 x 11 start";
    EXPECT_EQ(scene->cells[1][0]->rect(), QRectF(29.5, 59.5, 1, 1)) << "rows not in the frame stay";
    // Hiding the scene hides the grid lines and labels, as it does in each raster scene below.
    EXPECT_FALSE(scene->rowLines[0]->isVisible());
    EXPECT_FALSE(scene->columnLabels[0]->isVisible());
}

TEST_F(Raster, ASingleColumnAndRowDrawOnTheMargin)
{
    // With 0 electrodes there is one column and one row and no step to divide, so the cell sits on
    // the margin at (30, 30) with finite coordinates.
    d.Set("x_electrodes", "0");
    d.Set("y_electrodes", "0");
    auto state = boost::make_shared<CoreRaster>(&d.bridge);
    Feed(*state, "S50,");
    auto scene = d.Current<RasterScene>();
    ASSERT_TRUE(scene);
    Feed(*state, "S50,");
    const QRectF cell = scene->cells[0][0]->rect();
    EXPECT_TRUE(std::isfinite(cell.x()) && std::isfinite(cell.y()));
    EXPECT_EQ(cell.center(), QPointF(30, 30));
}

TEST_F(Raster, ATinyViewDrawsNoCell)
{
    // The view is smaller than its two 30-pixel margins, and even a value of 300 keeps the cell's
    // width at 1.
    d.view.resize(50, 50);
    auto state = boost::make_shared<CoreRaster>(&d.bridge);
    FeedFrame(*state, 0, 0);
    auto scene = d.Current<RasterScene>();
    ASSERT_TRUE(scene);
    FeedFrame(*state, 0, 300);
    EXPECT_EQ(scene->cells[2][3]->rect().width(), 1);
}

TEST_F(Raster, LiftSceneBlanksCellsBelowTheThresholdAndShowsTheOthersValues)
{
    // The threshold is 40: cells below it get a zero-sized rect and a hidden text, and cells at or
    // above it show their value.
    d.Set("parameter_value", "40");
    auto state = boost::make_shared<TuneMultiFingerLift>(&d.bridge);
    FeedFrame(*state, 39, 40);
    auto scene = d.Current<MultiFingerLiftScene>();
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->valueTexts.size(), 11u);
    // On the first frame even the value at the threshold has its text hidden.
    EXPECT_FALSE(scene->valueTexts[2][3]->isVisible());
    FeedFrame(*state, 39, 40);
    EXPECT_EQ(scene->cells[0][0]->rect(), QRectF(29.5, 29.5, 0, 0));
    EXPECT_FALSE(scene->valueTexts[0][0]->isVisible());
    EXPECT_TRUE(scene->valueTexts[2][3]->isVisible());
    EXPECT_EQ(scene->valueTexts[2][3]->text(), "40");
    // The text is placed on the crossing and drawn in magenta.
    EXPECT_EQ(scene->valueTexts[2][3]->pos(), QPointF(120, 90));
    EXPECT_EQ(scene->valueTexts[2][3]->brush().color(), QColor(Qt::magenta));
    EXPECT_EQ(scene->cells[2][3]->rect().center(), QPointF(120, 90));

    d.bridge.SetSceneVisible(false);
    EXPECT_FALSE(scene->valueTexts[2][3]->isVisible());
    EXPECT_FALSE(scene->rowLines[1]->isVisible());
    EXPECT_GT(scene->cells[2][3]->rect().width(), 0) << "the cells stay";
}

TEST_F(Raster, QualificationMarkersFollowTheTuningSettings)
{
    // Markers start as empty rects before the first frame is drawn.
    auto state = boost::make_shared<TuneQualification>(&d.bridge);
    FeedFrame(*state, 0, 0);
    auto scene = d.Current<QualificationScene>();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->fingerMarker->rect(), QRectF(29.5, 29.5, 0, 0));
    FeedFrame(*state, 0, 0);
    // With no tuning settings both markers centre on crossing (0, 0) at (30, 30): the finger
    // marker is 20 across and the noise marker 16.
    EXPECT_EQ(scene->fingerMarker->rect(), QRectF(20, 20, 20, 20)) << "both at crossing (0, 0)";
    EXPECT_EQ(scene->noiseMarker->rect(), QRectF(22, 22, 16, 16));
    EXPECT_EQ(scene->fingerMarker->pen(), QualificationFingerPen);
    d.Set("fingX_value", "3");
    d.Set("fingY_value", "2");
    d.Set("noiseX_value", "20");
    d.Set("noiseY_value", "10");
    FeedFrame(*state, 0, 0);
    // X gives the column and Y the row: fingX 3 and fingY 2 give (30 + 90, 30 + 60), and noise 20,
    // 10 gives the last crossing (630, 330). The settings are read again on each frame.
    EXPECT_EQ(scene->fingerMarker->rect().center(), QPointF(120, 90));
    EXPECT_EQ(scene->noiseMarker->rect().center(), QPointF(630, 330));
}

TEST_F(Raster, CrossingSceneDotsEveryCrossingFlaggedOnBothAxes)
{
    d.Set("x_electrodes", "4");
    d.Set("y_electrodes", "4");
    auto state = boost::make_shared<TuneMultiFinger>(&d.bridge);
    // Each of the three X flags and three Y flags marks one axis; a marker goes on each crossing
    // flagged 1 on both.
    Feed(*state, "X0,1,1");
    Feed(*state, "Y1,0,1");
    auto scene = d.Current<MultiFingerScene>();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->cellColumns, 3);
    EXPECT_EQ(scene->cellRows, 3);
    // The first pair of lines only creates the scene; markers appear from the next pair.
    EXPECT_TRUE(scene->markers.empty()) << "dots come with the updates";
    Feed(*state, "X0,1,1");
    Feed(*state, "Y1,0,1");
    std::vector<QPointF> centres;
    for (QGraphicsEllipseItem* m : scene->markers)
        centres.push_back(m->rect().center());
    // 600 x 300 inside the margins over two steps each.
    EXPECT_EQ(centres, (std::vector<QPointF>{{330, 30}, {330, 330}, {630, 30}, {630, 330}}));
    EXPECT_EQ(scene->markers[0]->brush(), MultiFingerCellBrush);

    // Only X index 1 and Y index 2 hold a 1 now, so the single marker sits at (330, 330).
    Feed(*state, "X2,1,0");
    Feed(*state, "Y0,0,1");
    ASSERT_EQ(scene->markers.size(), 1u) << "a flag of 2 is no flag";
    EXPECT_EQ(scene->markers[0]->rect().center(), QPointF(330, 330));

    d.bridge.SetSceneVisible(false); // between pairs: the lists are empty
    EXPECT_TRUE(scene->markers.empty());
    EXPECT_FALSE(scene->rowLines[0]->isVisible());
}

} // namespace
