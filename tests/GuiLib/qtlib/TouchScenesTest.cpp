/*
 * Drives the normal, flag and pen touch states through the ViewRig display fixture by feeding them
 * text reports, then inspects the items of the NormalScene or NormalFlagScene that becomes
 * current. The tests fix the panel's placement and scale for given view sizes, the flag scene's
 * grid, frame, legend and pressure bar, and how each slot's trail ring fills, wraps and is
 * cleared. Later tests check that mirrored axes, pen starts, zero or negative geometry and a scene
 * bound to the wrong kind of state neither misplace nor break anything. The report strings are
 * built by the helpers at the top.
 */
#include "DisplayFixture.h"
#include "qtlib/NormalFlagScene.h"
#include "qtlib/NormalScene.h"
#include "qtlib/ScenePens.h"
#include "state/TouchStates.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>

#include <cmath>

using morvel_gui::CoreNormal;
using morvel_gui::CoreNormalFlag;
using morvel_gui::CorePenState;
using namespace morvel_gui_qtlib;
using qtlib_test::Feed;
using qtlib_test::ViewRig;

namespace {

// Builds the start of a report holding one touch, "( 1,id,x,y"; the other helpers append further
// fields to it.
std::string Touch(int id, int x, int y)
{
    return "( 1," + std::to_string(id) + "," + std::to_string(x) + "," + std::to_string(y);
}

// Sixteen numbers, as the pen form needs.
std::string PenTouch(int id, int x, int y)
{
    // The count, id, x and y make four numbers, and twelve zeros bring the total to sixteen.
    return Touch(id, x, y) + ",0,0,0,0,0,0,0,0,0,0,0,0";
}

// A flag report with one touch and the pressure pair.
std::string FlagTouch(int id, int x, int y, int low, int high, const char* flag = "F00")
{
    // After the sixteen numbers come the low and high pressure bytes and the flag field; the
    // pressure test shows they combine as low + 256 × high, so 255 and 1 give 511.
    return Touch(id, x, y) + ",0,0,0,0,0,0,0,0,0,0,0,0," + std::to_string(low) + "," + std::to_string(high) +
           "," + flag;
}

// True only when all four endpoint coordinates are finite, neither NaN nor infinite.
bool Finite(const QLineF& l)
{
    return std::isfinite(l.x1()) && std::isfinite(l.y1()) && std::isfinite(l.x2()) && std::isfinite(l.y2());
}

TEST(NormalScene, PanelIsCentredAtTheCommonScale)
{
    ViewRig d(1000, 500);
    auto state = boost::make_shared<CoreNormal>(&d.bridge);
    Feed(*state, "( 0");
    auto scene = d.Current<NormalScene>();
    ASSERT_TRUE(scene);
    // In a 1000 × 500 view the default panel is drawn at 0.8: its edges span 640 × 480, leaving 10
    // pixels above and below, and are centred across the width at 180..820.
    EXPECT_DOUBLE_EQ(scene->scaleX, 0.8);
    EXPECT_DOUBLE_EQ(scene->scaleY, 0.8);
    EXPECT_DOUBLE_EQ(scene->left, 180);
    EXPECT_DOUBLE_EQ(scene->top, 10);
    EXPECT_DOUBLE_EQ(scene->right, 820);
    EXPECT_DOUBLE_EQ(scene->bottom, 490);
    // Five trail slots, each with a ring of 1000 dots and 1000 segments.
    ASSERT_EQ(scene->dots.size(), 5);
    EXPECT_EQ(scene->dots[4].size(), 1000);
    EXPECT_EQ(scene->segments[4].size(), 1000);
}

TEST(NormalFlagScene, PanelLeavesRoomForTheLegend)
{
    ViewRig d(1000, 500);
    d.Set("x_electrodes", "3");
    d.Set("y_electrodes", "2");
    auto state = boost::make_shared<CoreNormalFlag>(&d.bridge);
    Feed(*state, "( 0,F00");
    auto scene = d.Current<NormalFlagScene>();
    ASSERT_TRUE(scene);
    // With the legend row taking room below, the scale drops to 0.75, so the panel is 600 × 450
    // and spans 200..800 across and 10..460 down.
    EXPECT_DOUBLE_EQ(scene->scaleX, 0.75);
    EXPECT_DOUBLE_EQ(scene->left, 200);
    EXPECT_DOUBLE_EQ(scene->top, 10);
    EXPECT_EQ(scene->dots.size(), 10);
    ASSERT_EQ(scene->verticalLines.size(), 4);
    ASSERT_EQ(scene->horizontalLines.size(), 3);
    // Three electrodes across give four vertical lines; the last one sits at 799.5, half a pixel
    // inside the right edge at 800.
    EXPECT_EQ(scene->verticalLines[3]->line(), QLineF(799.5, 10, 799.5, 460));
    // Two electrodes down give three horizontal lines; the middle one sits at 234.5, half a pixel
    // above the midpoint 235 of 10..460.
    EXPECT_EQ(scene->horizontalLines[1]->line(), QLineF(200, 234.5, 800, 234.5));
    EXPECT_EQ(scene->frameLines[3]->line(), QLineF(800, 460, 800, 10));
    ASSERT_EQ(scene->legendBoxes.size(), 6);
    // The legend row starts at 465, which is 35 below the view's height of 500; after the resize
    // below it starts at 365.
    EXPECT_EQ(scene->legendBoxes[2]->rect(), QRectF(330, 465, 60, 30));
    // The pressure bar stays hidden until a pen reports.
    EXPECT_FALSE(scene->pressureBar->isVisible());
}

TEST(NormalFlagScene, FingersOnlyBuildHasNoPenBoxAndNoPressureBar)
{
    ViewRig d(1000, 500);
    auto state = boost::make_shared<CoreNormalFlag>(&d.bridge, morvel_gui::FlagPens::FingersOnly);
    Feed(*state, "( 0,F00");
    auto scene = d.Current<NormalFlagScene>();
    ASSERT_TRUE(scene);
    // A fingers-only build has five trail slots, five legend boxes with the five labels below, and
    // no pressure bar at all.
    EXPECT_EQ(scene->dots.size(), 5);
    EXPECT_EQ(scene->legendBoxes.size(), 5);
    EXPECT_EQ(scene->pressureBar, nullptr);
    QStringList texts;
    for (QGraphicsItem* item : d.view.scene()->items())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            texts << text->text();
    texts.sort();
    EXPECT_EQ(texts, QStringList({"bending", "buffer", "noise", "palm", "water"}));

    Feed(*state, FlagTouch(0, 100, 100, 0, 0, "F1F"));
    // The second line differs only by a trailing comma and gives the touch its first segment;
    // every box then takes line colour 1.
    Feed(*state, FlagTouch(0, 120, 100, 0, 0, "F1F,"));
    EXPECT_TRUE(scene->segments[0][0]->isVisible());
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(scene->legendBoxes[k]->brush().color(), NormalFlagLineColors[1]) << k;
    d.view.resize(800, 400);
    QApplication::processEvents();
    // 400 − 35 = 365, so the legend follows the view's height when the view is resized.
    EXPECT_EQ(scene->legendBoxes[4]->rect().top(), 365);
}

// Each Trails test starts from a NormalScene in a 1000 × 500 view, made current by an empty "( 0"
// report.
class Trails : public ::testing::Test
{
protected:
    void SetUp() override
    {
        state = boost::make_shared<CoreNormal>(&d.bridge);
        Feed(*state, "( 0");
        scene = d.Current<NormalScene>();
        ASSERT_TRUE(scene);
    }
    ViewRig d{1000, 500};
    boost::shared_ptr<CoreNormal> state;
    boost::shared_ptr<NormalScene> scene;
};

TEST_F(Trails, SecondLineOfATouchDrawsASegmentAndADot)
{
    Feed(*state, Touch(0, 100, 100));
    EXPECT_EQ(scene->trailIndex[0], 0) << "a touch's first line draws nothing";
    Feed(*state, Touch(0, 200, 100));
    EXPECT_EQ(scene->trailIndex[0], 1);
    // The segment runs from the newest point back to the previous one: x 200 maps to 180 + 0.8 ×
    // 200 = 340, x 100 maps to 260, and y 100 maps to 10 + 80 = 90. The 6 × 6 dot is centred on
    // the newest point.
    EXPECT_EQ(scene->segments[0][0]->line(), QLineF(340, 90, 260, 90));
    EXPECT_TRUE(scene->segments[0][0]->isVisible());
    EXPECT_EQ(scene->dots[0][0]->rect(), QRectF(337, 87, 6, 6));
    EXPECT_TRUE(scene->dots[0][0]->isVisible());

    // The same point again, as a line that differs only by a trailing comma.
    Feed(*state, Touch(0, 200, 100) + ",");
    EXPECT_EQ(scene->segments[0][1]->line(), QLineF(340, 90, 340, 90)) << "no move: a zero-length segment";
    EXPECT_EQ(scene->dots[0][1]->rect(), QRectF()) << "and no new dot";
}

TEST_F(Trails, RenderedTrailLiesWhereThePanelPutsIt)
{
    Feed(*state, Touch(1, 100, 100));
    Feed(*state, Touch(1, 200, 100));
    const QImage image = d.Render();
    // Pixel (300, 90) lies midway along the segment; (300, 95), five pixels below it, must stay
    // empty, which bounds the drawn thickness.
    const QColor on = image.pixelColor(300, 90);
    EXPECT_GT(on.alpha(), 0);
    EXPECT_GT(on.red(), on.green()) << "slot 1 draws in red";
    EXPECT_EQ(image.pixelColor(300, 200).alpha(), 0);
    EXPECT_EQ(image.pixelColor(300, 95).alpha(), 0);
}

TEST_F(Trails, RingWrapsAfterAThousandSegments)
{
    // The 1002 lines alternate x between 20 and 10 while y rises by one every two lines. The first
    // line draws nothing, so 1001 segments go into a ring of 1000 and the index wraps to 1. The
    // last segment, from (20, 500) to (10, 500), maps to x 196 and 188 at y 10 + 400 = 410, newest
    // point first.
    for (int i = 0; i <= 1001; ++i)
        Feed(*state, Touch(0, i % 2 ? 10 : 20, i / 2));
    EXPECT_EQ(scene->trailIndex[0], 1);
    EXPECT_EQ(scene->segments[0][0]->line(), QLineF(188, 410, 196, 410)) << "the 1001st replaced the first";
    // Segment 1 still comes from the line with i = 2, whose y of 1 maps to 10 + 0.8 = 10.8.
    EXPECT_DOUBLE_EQ(scene->segments[0][1]->line().y1(), 10.8) << "the second is still the first line's";
}

TEST_F(Trails, ClearHidesEveryTrailAndResizeClearsToo)
{
    Feed(*state, Touch(0, 100, 100));
    Feed(*state, Touch(0, 200, 100));
    // ClearScene hides the trails and resets the ring index to 0.
    d.bridge.ClearScene();
    EXPECT_FALSE(scene->segments[0][0]->isVisible());
    EXPECT_EQ(scene->trailIndex[0], 0);
    Feed(*state, Touch(0, 300, 100));
    // A resize clears the trails again; at 500 × 500 the width now limits the scale, giving 480 /
    // 800 = 0.6.
    d.view.resize(500, 500);
    QApplication::processEvents();
    EXPECT_FALSE(scene->segments[0][0]->isVisible());
    EXPECT_DOUBLE_EQ(scene->scaleX, 0.6);
}

TEST_F(Trails, GridFollowsTheVisibilitySwitch)
{
    // Hiding the scene hides the grid lines, and showing it brings them back.
    d.bridge.SetSceneVisible(false);
    EXPECT_FALSE(scene->verticalLines[0]->isVisible());
    d.bridge.SetSceneVisible(true);
    EXPECT_TRUE(scene->verticalLines[0]->isVisible());
}

TEST(NormalScene, ReversedAxesMirrorInsideThePanel)
{
    ViewRig d(1000, 500);
    d.Set("x_reverse", "True");
    d.Set("y_reverse", "True");
    auto state = boost::make_shared<CoreNormal>(&d.bridge);
    Feed(*state, "( 0");
    auto scene = d.Current<NormalScene>();
    Feed(*state, Touch(0, 0, 0));
    Feed(*state, Touch(0, 800, 600));
    // With both axes reversed, (0, 0) maps to (820, 490) and (800, 600) maps to (180, 10); newest
    // point first, that gives this line.
    EXPECT_EQ(scene->segments[0][0]->line(), QLineF(180, 10, 820, 490));
}

TEST(NormalScene, PenStartWipesTheFingerTrailsOnly)
{
    ViewRig d(1000, 500);
    auto state = boost::make_shared<CorePenState>(&d.bridge);
    Feed(*state, PenTouch(0, 0, 0));
    auto scene = d.Current<NormalScene>();
    ASSERT_TRUE(scene);
    // Two touches, ids 0 and 6, in the sixteen-number pen form.
    const std::string twoFingers = "( 2,0,10,10,6,20,20,0,0,0,0,0,0,0,0,0";
    Feed(*state, twoFingers);
    Feed(*state, twoFingers + ",");
    ASSERT_TRUE(scene->segments[0][0]->isVisible());
    ASSERT_TRUE(scene->segments[6][0]->isVisible());
    // A pen start, id 254, hides the trail in slot 0 but leaves the trail in slot 6 shown.
    Feed(*state, PenTouch(254, 50, 50));
    EXPECT_FALSE(scene->segments[0][0]->isVisible());
    EXPECT_TRUE(scene->segments[6][0]->isVisible());
    Feed(*state, PenTouch(254, 60, 50));
    // The pen's trail goes into slot 8 and draws segments without dots.
    EXPECT_TRUE(scene->segments[8][0]->isVisible());
    EXPECT_FALSE(scene->dots[8][0]->isVisible()) << "the pen draws segments only";
}

class FlagScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Pen pressure changes the widths in NormalFlagLinePalette, so the fixture saves the
        // palette and TearDown restores it, keeping later tests on the original widths.
        saved = NormalFlagLinePalette;
        state = boost::make_shared<CoreNormalFlag>(&d.bridge);
        Feed(*state, "( 0,F00");
        scene = d.Current<NormalFlagScene>();
        ASSERT_TRUE(scene);
    }
    void TearDown() override { NormalFlagLinePalette = saved; }
    ViewRig d{1000, 500};
    boost::shared_ptr<CoreNormalFlag> state;
    boost::shared_ptr<NormalFlagScene> scene;
    std::array<QPen, 20> saved;
};

TEST_F(FlagScene, FlagsLightTheirBoxes)
{
    // With the flags "F1F" the five finger-state boxes take line colour 1 while the pen box, 5,
    // stays at point colour 0; with "F10" box 0 stays lit and box 1 does not.
    Feed(*state, FlagTouch(0, 0, 0, 0, 0, "F1F"));
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(scene->legendBoxes[k]->brush().color(), NormalFlagLineColors[1]) << k;
    EXPECT_EQ(scene->legendBoxes[5]->brush().color(), NormalFlagPointColors[0]);
    Feed(*state, FlagTouch(0, 0, 0, 0, 0, "F10"));
    EXPECT_EQ(scene->legendBoxes[0]->brush().color(), NormalFlagLineColors[1]);
    EXPECT_EQ(scene->legendBoxes[1]->brush().color(), NormalFlagPointColors[0]);
}

TEST_F(FlagScene, PenPressureSetsTheBarAndTheLineWidth)
{
    // Pressure bytes 255 and 1 give 511; slot 8's width becomes 511 × 0.03125 ≈ 15.97, the segment
    // drawn takes that width, slot 18 keeps 2, and the pen box lights.
    Feed(*state, FlagTouch(254, 100, 100, 255, 1));
    Feed(*state, FlagTouch(254, 120, 100, 255, 1, "F00,"));
    EXPECT_EQ(state->pressure, 511);
    EXPECT_TRUE(scene->pressureBar->isVisible());
    EXPECT_TRUE(scene->pressureFrame->isVisible());
    EXPECT_DOUBLE_EQ(scene->pressureBar->rect().width(), 176);
    EXPECT_NEAR(NormalFlagLinePalette[8].widthF(), 15.97, 0.01);
    EXPECT_DOUBLE_EQ(NormalFlagLinePalette[18].widthF(), 2);
    EXPECT_NEAR(scene->segments[8][0]->pen().widthF(), 15.97, 0.01);
    EXPECT_EQ(scene->legendBoxes[5]->brush().color(), NormalFlagLineColors[1]);

    // A finger touch hides the pressure bar again and returns the pen box to point colour 0.
    Feed(*state, FlagTouch(1, 100, 100, 0, 0));
    Feed(*state, FlagTouch(1, 110, 100, 0, 0, "F00,"));
    EXPECT_FALSE(scene->pressureBar->isVisible()) << "a finger hides the bar again";
    EXPECT_EQ(scene->legendBoxes[5]->brush().color(), NormalFlagPointColors[0]);
}

// One bad geometry: a name for the test's title, an x resolution, and an electrode count applied
// to both axes.
struct BadGeometry
{
    const char* name;
    const char* xRes;
    const char* electrodes;
};

class NoNaN : public ::testing::TestWithParam<BadGeometry>
{
};

TEST_P(NoNaN, NothingNonFiniteReachesTheItems)
{
    ViewRig d(1000, 500);
    d.Set("x_res", GetParam().xRes);
    d.Set("x_electrodes", GetParam().electrodes);
    d.Set("y_electrodes", GetParam().electrodes);
    auto state = boost::make_shared<CoreNormalFlag>(&d.bridge);
    Feed(*state, "( 0,F00");
    auto scene = d.Current<NormalFlagScene>();
    ASSERT_TRUE(scene);
    // Finger lines and then pen lines are fed, and the view is resized. Afterwards every line item
    // and every item's bounding rectangle must be finite, and the final render must complete.
    Feed(*state, FlagTouch(0, 10, 10, 0, 0));
    Feed(*state, FlagTouch(0, 20, 10, 0, 0));
    Feed(*state, FlagTouch(254, 20, 10, 5, 0));
    Feed(*state, FlagTouch(254, 30, 10, 5, 0));
    d.view.resize(600, 400);
    QApplication::processEvents();
    for (QGraphicsItem* item : d.view.scene()->items()) {
        if (auto* line = dynamic_cast<QGraphicsLineItem*>(item)) {
            EXPECT_TRUE(Finite(line->line()));
        }
        const QRectF r = item->sceneBoundingRect();
        EXPECT_TRUE(std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
                    std::isfinite(r.height()));
    }
    d.Render();
}

// The last argument names each case after its row, as in NoNaN/Table.ZeroResolution.
INSTANTIATE_TEST_SUITE_P(Table, NoNaN,
                         ::testing::Values(BadGeometry{"ZeroResolution", "0", "10"},
                                           BadGeometry{"ZeroElectrodes", "800", "0"},
                                           BadGeometry{"NegativeElectrodes", "800", "-7"},
                                           BadGeometry{"BothZero", "0", "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NormalScene, ZeroResolutionDrawsNothing)
{
    ViewRig d(1000, 500);
    d.Set("y_res", "0");
    auto state = boost::make_shared<CoreNormal>(&d.bridge);
    Feed(*state, "( 0");
    auto scene = d.Current<NormalScene>();
    Feed(*state, Touch(0, 10, 10));
    Feed(*state, Touch(0, 20, 10));
    // A y resolution of 0 leaves the scene marked not drawable, so no segment is shown.
    EXPECT_FALSE(scene->drawable);
    EXPECT_FALSE(scene->segments[0][0]->isVisible());
}

TEST(NormalScene, BoundToAnotherKindOfStateDrawsNothing)
{
    ViewRig d(1000, 500);
    auto state = boost::make_shared<CoreNormal>(&d.bridge);
    // A flag scene bound to a CoreNormal state holds a single item. The update, clear and resize
    // that follow carry no expectations beyond running to the end.
    d.bridge.ShowNormalFlagScene(state.get());
    EXPECT_EQ(d.view.scene()->items().size(), 1);
    d.bridge.UpdateScene();
    d.bridge.ClearScene();
    d.view.resize(300, 300);
    QApplication::processEvents();
}

} // namespace
