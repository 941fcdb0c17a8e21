// The trail layer draws a recorded stream exactly as the ring items drew it themselves.
#include "qtlib/TrailLayer.h"
#include "DisplayFixture.h"
#include "qtlib/NormalFlagScene.h"
#include "state/TouchStates.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <QFile>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QPaintEvent>
#include <QTest>

#include <cmath>
#include <string>
#include <vector>

using morvel_gui::CoreNormalFlag;
using namespace morvel_gui_qtlib;
using qtlib_test::Feed;
using qtlib_test::ViewRig;

namespace {

// The report lines of a record file, without its five header lines.
std::vector<std::string> RecordedLines(const QString& path)
{
    QFile file(path);
    std::vector<std::string> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    int n = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (n++ >= 5 && !line.isEmpty())
            lines.push_back(line.toStdString());
    }
    return lines;
}

// What the scene shows when every ring item paints itself, as before the layer.
QImage ItemByItem(ViewRig& d, NormalFlagScene& scene)
{
    scene.trailLayer->hide();
    scene.itemRoot->setOpacity(1);
    const QImage image = d.Render();
    scene.itemRoot->setOpacity(0);
    scene.trailLayer->show();
    return image;
}

// "" when the images are equal, else how many pixels differ and the first of them.
std::string Difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "sizes differ";
    int count = 0;
    QString first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                first = QStringLiteral("(%1, %2): %3 against %4")
                            .arg(x)
                            .arg(y)
                            .arg(a.pixel(x, y), 8, 16)
                            .arg(b.pixel(x, y), 8, 16);
    return count ? std::to_string(count) + " pixels, first " + first.toStdString() : std::string();
}

// A flag view of a 1024 x 768 panel with one finger up, without the grid beneath: blending the
// layer as a whole is then exact, so every pixel must match.
struct FlagRig
{
    FlagRig()
    {
        d.Set("x_res", "1024");
        d.Set("y_res", "768");
        state = boost::make_shared<CoreNormalFlag>(&d.bridge);
        Feed(*state, "( 0,F00");
        scene = d.Current<NormalFlagScene>();
        d.bridge.SetSceneVisible(false);
    }

    ViewRig d{800, 560};
    boost::shared_ptr<CoreNormalFlag> state;
    boost::shared_ptr<NormalFlagScene> scene;
};

TEST(TrailLayer, RecordedStreamRendersAsItemByItem)
{
    const std::vector<std::string> lines = RecordedLines(QStringLiteral(NIMBO_SAMPLES "/touch_demo.log"));
    ASSERT_GT(lines.size(), 300u);
    ViewRig d(800, 560);
    d.Set("x_res", "1024");
    d.Set("y_res", "768");
    d.Set("x_electrodes", "20");
    d.Set("y_electrodes", "12");
    auto state = boost::make_shared<CoreNormalFlag>(&d.bridge);
    Feed(*state, lines[0].c_str());
    auto scene = d.Current<NormalFlagScene>();
    ASSERT_TRUE(scene);
    ASSERT_TRUE(scene->trailLayer);
    // Without the grid beneath, blending the layer as a whole is exact: every pixel must match.
    // (Over the grid a channel may come out one or two off by rounding.)
    d.bridge.SetSceneVisible(false);

    // Seven times through: the first ring wraps, so old points are taken away as new ones come.
    int compared = 0;
    for (int pass = 0; pass < 7; ++pass) {
        for (size_t i = 1; i < lines.size(); ++i) {
            Feed(*state, lines[i]);
            // Now and then, so that the layer also draws only what changed since.
            if (i % 97 == 0) {
                const QImage layered = d.Render();
                ASSERT_EQ(Difference(layered, ItemByItem(d, *scene)), "") << "pass " << pass << " line " << i;
                ++compared;
            }
        }
    }
    EXPECT_TRUE(scene->segments[0][NormalFlagScene::kRingSize - 1]->isVisible());
    EXPECT_LT(scene->trailIndex[0], 500) << "the ring wrapped";
    EXPECT_GE(compared, 20);
    // A new size empties the trails in both.
    d.view.resize(700, 500);
    QApplication::processEvents();
    EXPECT_EQ(Difference(d.Render(), ItemByItem(d, *scene)), "");
}

// A finger circling once every 64 lines: its trail lies many times over itself, so each
// redraw of a changed area blends many layers of dots and segments, and the ring wraps.
TEST(TrailLayer, FastCirclingFingerRendersAsItemByItem)
{
    FlagRig rig;
    ASSERT_TRUE(rig.scene);
    ViewRig& d = rig.d;
    CoreNormalFlag* state = rig.state.get();
    NormalFlagScene* scene = rig.scene.get();
    int compared = 0;
    for (int i = 0; i < 1300; ++i) {
        const double a = 2 * M_PI * i / 64.0;
        Feed(*state, QString::asprintf("( 1,0,%d,%d,0,0,0,0,0,0,0,0,0,0,0,0,0,0,F00",
                                       int(512 + 230 * std::cos(a)), int(384 + 230 * std::sin(a)))
                         .toStdString());
        if (i % 89 == 0) {
            ASSERT_EQ(Difference(d.Render(), ItemByItem(d, *scene)), "") << "line " << i;
            ++compared;
        }
    }
    EXPECT_LT(scene->trailIndex[0], 500) << "the ring wrapped";
    EXPECT_EQ(Difference(d.Render(), ItemByItem(d, *scene)), "");
    EXPECT_GE(compared, 10);
}

// Collects what a widget paints.
class PaintedRegion : public QObject
{
public:
    QRegion region;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// The view on screen repaints, line by line, every place the finger's trail changed: where
// the newest dot lands and where the oldest, taken away as the ring wraps, lay.
TEST(TrailLayer, ShownViewRepaintsWhereTheTrailChanged)
{
    FlagRig rig;
    ASSERT_TRUE(rig.scene);
    ViewRig& d = rig.d;
    PaintedRegion painted;
    d.view.viewport()->installEventFilter(&painted);
    auto place = [](int i) {
        const double a = 2 * M_PI * i / 300.0;
        return QPoint(int(512 + 300 * std::cos(a)), int(384 + 200 * std::sin(a)));
    };
    auto onView = [&](const QGraphicsEllipseItem* dot) {
        return d.view.mapFromScene(dot->sceneBoundingRect()).boundingRect();
    };
    const int lines = NormalFlagScene::kRingSize + 40;
    for (int i = 0; i < lines; ++i) {
        const QPoint p = place(i);
        const int slot = rig.scene->trailIndex[0] % NormalFlagScene::kRingSize;
        const QGraphicsEllipseItem* dot = rig.scene->dots[0][slot];
        const QRect before = dot->isVisible() ? onView(dot) : QRect();
        painted.region = QRegion();
        Feed(*rig.state, QString::asprintf("( 1,0,%d,%d,0,0,0,0,0,0,0,0,0,0,0,0,0,0,F00", p.x(), p.y()).toStdString());
        if (i % 50 != 1 && i < NormalFlagScene::kRingSize)
            continue;
        ASSERT_TRUE(dot->isVisible()) << "line " << i;
        const QRect now = onView(dot);
        ASSERT_TRUE(QTest::qWaitFor([&] { return painted.region.contains(now); }, 30000))
            << "line " << i << ": the new dot's place was not repainted";
        if (!before.isEmpty()) {
            EXPECT_TRUE(painted.region.contains(before)) << "line " << i << ": the old dot's place stayed";
        }
    }
    EXPECT_EQ(Difference(d.Render(), ItemByItem(d, *rig.scene)), "");
}

struct ShortStream
{
    const char* name;
    std::vector<std::string> lines;
};

class TrailLayerStreams : public ::testing::TestWithParam<ShortStream>
{
};

TEST_P(TrailLayerStreams, RenderAsItemByItem)
{
    FlagRig rig;
    ASSERT_TRUE(rig.scene);
    ViewRig& d = rig.d;
    CoreNormalFlag* state = rig.state.get();
    NormalFlagScene* scene = rig.scene.get();
    for (const std::string& line : GetParam().lines)
        Feed(*state, line);
    int drawn = 0;
    for (const auto& ring : scene->segments)
        for (const QGraphicsLineItem* segment : ring)
            drawn += segment->isVisible() ? 1 : 0;
    EXPECT_GE(drawn, 4);
    EXPECT_EQ(Difference(d.Render(), ItemByItem(d, *scene)), "");
}

std::vector<std::string> Lines(const char* form, int count)
{
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(QString::asprintf(form, 100 + 7 * i).toStdString());
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TrailLayerStreams,
    ::testing::Values(
        // Held still from its first line beside a touch that moves: dots shown but never placed.
        ShortStream{"HeldTouch", Lines("( 2,0,%d,100,1,300,300,0,0,0,0,0,0,0,0,0,0,0,F00", 5)},
        // The pen at full pressure: wide segments, each with the width it was drawn with.
        ShortStream{"PenPressure", Lines("( 1,254,%d,200,0,0,0,0,0,0,0,0,0,0,0,0,255,1,F00", 8)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
