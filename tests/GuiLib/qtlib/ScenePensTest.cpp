/*
 * Checks the shared pen, brush and picture constants used by the scenes. A small parameterised
 * table fixes each named pen's colour, width, style and cap, and every row must also use a bevel
 * join and a solid brush. Separate tests check how the line palettes repeat every ten slots, that
 * the point palettes hold twenty distinct colours, and that the qualification pens keep QPen's
 * defaults apart from their colour.
 */
#include "qtlib/ScenePens.h"

#include <gtest/gtest.h>

#include <set>

using namespace morvel_gui_qtlib;

namespace {

// Slot 18 of the flag line palette is the very pen NormalFlagLinePens[8] and has a flat cap, while
// slot 18 of the plain line palette keeps a round cap and a colour of its own.
TEST(ScenePens, FlagPenSlotsAreFlatCappedAndRepeatInThePalette)
{
    EXPECT_EQ(NormalFlagLinePalette[18], NormalFlagLinePens[8]);
    EXPECT_EQ(NormalFlagLinePalette[18].color(), QColor(200, 50, 50, 250));
    EXPECT_EQ(NormalFlagLinePalette[18].capStyle(), Qt::FlatCap);
    EXPECT_EQ(NormalLinePalette[18].color(), QColor(0, 150, 150, 100));
    EXPECT_EQ(NormalLinePalette[18].capStyle(), Qt::RoundCap);
}

TEST(ScenePens, LinePaletteEntriesRepeatAndPointEntriesDiffer)
{
    for (int i = 0; i < 10; ++i) {
        // The line palettes repeat every ten slots: slot i and slot i + 10 hold the same pen in
        // the plain palette and the same colour in the flag palette.
        EXPECT_EQ(NormalLinePalette[i], NormalLinePalette[i + 10]) << i;
        EXPECT_EQ(NormalFlagLinePalette[i].color(), NormalFlagLinePalette[i + 10].color()) << i;
    }
    // Both point palettes' colours go into sets, so a set size of 20 means no two of the twenty
    // slots share an RGBA value.
    std::set<QRgb> normal, flag;
    for (int i = 0; i < 20; ++i) {
        normal.insert(NormalPointPalette[i].color().rgba());
        flag.insert(NormalFlagPointPalette[i].color().rgba());
        EXPECT_EQ(NormalPointPalette[i].color().alpha(), 50);
        EXPECT_DOUBLE_EQ(NormalPointPalette[i].widthF(), 2.0);
    }
    EXPECT_EQ(normal.size(), 20u);
    EXPECT_EQ(flag.size(), 20u);
}

TEST(ScenePens, PictureConstants)
{
    EXPECT_EQ(PictureHalfWidth, 132.0);
    EXPECT_EQ(PictureHalfHeight, 192.0);
    EXPECT_EQ(PictureScale, 0.3);
}

// One row of the pen table: the pen is held by address because the pens are shared constants,
// followed by the values it must have.
struct PenCase
{
    const QPen* pen;
    QColor colour;
    double width;
    Qt::PenStyle style;
    Qt::PenCapStyle cap;
};

class Pens : public ::testing::TestWithParam<PenCase>
{
};

TEST_P(Pens, HaveTheirColourWidthStyleAndCap)
{
    const PenCase& c = GetParam();
    EXPECT_EQ(c.pen->color(), c.colour);
    EXPECT_DOUBLE_EQ(c.pen->widthF(), c.width);
    EXPECT_EQ(c.pen->style(), c.style);
    EXPECT_EQ(c.pen->capStyle(), c.cap);
    // The join style and brush are not table columns, so every row must use a bevel join and a
    // solid brush.
    EXPECT_EQ(c.pen->joinStyle(), Qt::BevelJoin);
    EXPECT_EQ(c.pen->brush().style(), Qt::SolidPattern);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Pens,
    ::testing::Values(
        PenCase{&DebugBarPenGreen, QColor(0, 255, 0, 160), 6, Qt::SolidLine, Qt::RoundCap},
        PenCase{&BendingBarPenRed2, QColor(255, 0, 0, 120), 2, Qt::SolidLine, Qt::RoundCap},
        PenCase{&DebugAxisPen, Qt::white, 1, Qt::DashDotLine, Qt::SquareCap},
        PenCase{&DebugLimitPen, Qt::lightGray, 1, Qt::DotLine, Qt::SquareCap},
        PenCase{&SingleDebugThresholdLinePen, Qt::darkGreen, 1, Qt::DotLine, Qt::SquareCap},
        PenCase{&SingleDebugZeroLinePen, QColor(255, 0, 0, 120), 2, Qt::DashDotDotLine, Qt::SquareCap},
        PenCase{&MultiFingerCellPen, QColor(255, 0, 0, 20), 2, Qt::SolidLine, Qt::RoundCap},
        PenCase{&NormalFlagFramePen, Qt::darkGray, 1, Qt::DashDotLine, Qt::SquareCap},
        PenCase{&OpenShortCheckBarPenYellow, QColor(255, 255, 0, 255), 6, Qt::SolidLine, Qt::RoundCap},
        PenCase{&OpenShortSingleBarPenRed, QColor(255, 0, 0, 200), 6, Qt::SolidLine, Qt::RoundCap},
        PenCase{&OpenShortSingleBarPenYellow, QColor(255, 255, 0, 200), 6, Qt::SolidLine, Qt::RoundCap}));

TEST(ScenePens, QualificationPensAreToolkitDefaultsButColour)
{
    // Each pen is compared with a QPen built from a colour alone, so every property other than the
    // colour must be QPen's default.
    EXPECT_EQ(QualificationFingerPen, QPen(QColor(Qt::green)));
    EXPECT_EQ(QualificationNoisePen, QPen(QColor(Qt::red)));
    EXPECT_EQ(MultiFingerCellBrush, QBrush(QColor(255, 0, 0, 160)));
}

} // namespace
