/*
 * Checks the data DrawWidget keeps for painting: touch paths from DrawNormal, X and Y lists from
 * DrawDebug, and weighted coloured cells from DrawRaster. Each call sets mode and the member its
 * paint reads, and the tests read those members directly. DrawNormal takes this frame's positions
 * and touch bits with the previous frame's, and together they decide whether a slot's path starts,
 * grows or stays.
 */
#include "qtlib/DrawWidget.h"

#include <gtest/gtest.h>

using morvel_gui_qtlib::DrawWidget;

namespace {

boost::dynamic_bitset<> Bits(const std::string& bits)
{
    // Slot 0 first.
    boost::dynamic_bitset<> out(bits.size());
    // '1' sets a bit and any other character clears it, so "110" touches slots 0 and 1.
    for (size_t i = 0; i < bits.size(); ++i)
        out[i] = bits[i] == '1';
    return out;
}

TEST(DrawWidget, TouchPathsStartWhereATouchBeginsAndFollowItAfterwards)
{
    DrawWidget w;
    // With no previous frame, slots 0 and 1 each start a one-element path; slot 2 stays empty.
    const std::vector<TouchPoint> first = {{10, 20}, {30, 40}, {50, 60}};
    w.DrawNormal(first, Bits("110"), {}, Bits(""));
    EXPECT_EQ(w.mode, DrawWidget::kTouch);
    ASSERT_EQ(w.paths.size(), 3u);
    EXPECT_EQ(w.paths[0].elementCount(), 1);
    EXPECT_TRUE(w.paths[2].isEmpty());

    const std::vector<TouchPoint> second = {{11, 21}, {31, 41}, {51, 61}};
    // Slot 0, touched in both frames, grows to (11, 21); slot 1 stopped and keeps its end; slot 2
    // just began and starts a path.
    w.DrawNormal(second, Bits("101"), first, Bits("110"));
    EXPECT_EQ(w.paths[0].currentPosition(), QPointF(11, 21));
    EXPECT_EQ(w.paths[0].elementCount(), 2) << "extended";
    EXPECT_EQ(w.paths[1].currentPosition(), QPointF(30, 40)) << "not touching: unchanged";
    EXPECT_EQ(w.paths[2].elementCount(), 1) << "a new touch starts its path";

    // More touch bits than positions: only slots with a position are read.
    w.DrawNormal({{1, 1}}, Bits("1111"), {}, Bits("1111"));
    EXPECT_EQ(w.paths[0].currentPosition(), QPointF(1, 1));
    // The path list still grows to one entry per touch bit.
    EXPECT_EQ(w.paths.size(), 4u);
}

TEST(DrawWidget, DebugListsAreKeptOnlyWhenBothHoldValues)
{
    DrawWidget w;
    // An empty Y list leaves the mode kNone and stores neither list.
    w.DrawDebug({1, 2}, {});
    EXPECT_EQ(w.mode, DrawWidget::kNone);
    EXPECT_TRUE(w.xList.empty());
    w.DrawDebug({1, 2}, {3});
    EXPECT_EQ(w.mode, DrawWidget::kDebug);
    EXPECT_EQ(w.xList, (std::vector<int>{1, 2}));
    EXPECT_EQ(w.yList, (std::vector<int>{3}));
}

struct CellCase
{
    int value;
    float weight;
    QColor color;
};

class RasterCells : public ::testing::TestWithParam<CellCase>
{
};

// Worked: 20 gives terms 10..19 summing to 145, so red 0.06 * 145 = 8.7 truncates to 8 and green
// 1.45 to 1. Weight adds 0.08 per term upwards (20 gives 0.8, 400 gives 31.2) and 0.005 downwards
// (-20 gives 0.05). The lowest int still yields 2147483638 terms, with blue and green capped at
// 255; 0 and ±10 give no terms.
TEST_P(RasterCells, GrowAndColourBeyondTen)
{
    DrawWidget w;
    w.DrawRaster({{GetParam().value}});
    ASSERT_EQ(w.raster.size(), 1u);
    ASSERT_EQ(w.raster[0].size(), 1u);
    EXPECT_EQ(w.mode, DrawWidget::kRaster);
    EXPECT_NEAR(w.raster[0][0].weight, GetParam().weight, 1e-3);
    EXPECT_EQ(w.raster[0][0].color, GetParam().color);
}

// Terms k = 10 .. |v| - 1: red 0.06 k and green 0.01 k upwards, blue 0.02 k and green
// 0.005 k downwards, each capped at 255.
INSTANTIATE_TEST_SUITE_P(
    Table, RasterCells,
    ::testing::Values(CellCase{0, 0, QColor(0, 0, 0, 255)}, CellCase{10, 0, QColor(0, 0, 0, 255)},
                      CellCase{-10, 0, QColor(0, 0, 0, 255)}, CellCase{20, 0.8f, QColor(8, 1, 0, 255)},
                      CellCase{-20, 0.05f, QColor(0, 0, 2, 255)},
                      CellCase{400, 31.2f, QColor(255, 255, 0, 255)},
                      CellCase{-2147483647 - 1, 0.005f * 2147483638.0f, QColor(0, 255, 255, 255)}));

// Rows keep their lengths, an empty row included, and an empty input clears the raster.
TEST(DrawWidget, RasterKeepsTheRowsShape)
{
    DrawWidget w;
    w.DrawRaster({{1, 2, 3}, {}, {50}});
    ASSERT_EQ(w.raster.size(), 3u);
    EXPECT_EQ(w.raster[0].size(), 3u);
    EXPECT_TRUE(w.raster[1].empty());
    w.DrawRaster({});
    EXPECT_TRUE(w.raster.empty());
}

} // namespace
