// The debug and raster views as the console runs them: the device sends the view command to
// the simulated bridge, which streams its report lines; the read loop hands them to the
// state, and the window bridge draws them in the display view.
#include "DisplayFixture.h"
#include "bridge/BridgeSim.h"
#include "device/TuneInitDevice.h"
#include "fakes/LineFeeder.h"
#include "qtlib/DebugScene.h"
#include "qtlib/RasterScenes.h"
#include "state/CloseState.h"
#include "state/RasterStates.h"
#include "state/RawData.h"

#include <gtest/gtest.h>

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QThread>

using morvel_gui::StateHolder;
using namespace morvel_gui_qtlib;
using qtlib_test::ViewRig;

namespace {

class RawEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.ok());
        sim.SetReportRate(200);
        device.SetPauseHook(sim.HandOnBefore([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }));
        // The port without the handshake: each view command then reaches the bridge alone.
        device.setPortName(QString::fromStdString(sim.slavePath()));
        ASSERT_TRUE(device.open(QIODevice::ReadWrite));
        device.ApplyLineSettings("460800");
        // The geometry of the simulated panel, as the information query reports it.
        d.Set("x_electrodes", "20");
        d.Set("y_electrodes", "12");
    }

    // Pumps until the state has redrawn its scene a few times after showing it.
    bool Redrawn(int frames)
    {
        const size_t start = sim.ReportFramesSent();
        return feeder.PumpUntil(
            [&] { return d.view.CurrentScene() && sim.ReportFramesSent() >= start + size_t(frames); });
    }

    ViewRig d{1000, 600};
    BridgeSim sim;
    StateHolder holder{new morvel_gui::CloseState(&d.bridge)};
    morvel_gui::TuneInitDevice device{&d.bridge, &holder};
    fakes::LineFeeder feeder{device, holder};
};

TEST_F(RawEndToEnd, DebugViewDrawsBars)
{
    device.ShowDebug();
    ASSERT_TRUE(feeder.PumpUntil([&] { return bool(d.Current<DebugScene>()); }));
    ASSERT_TRUE(Redrawn(5));
    auto scene = d.Current<DebugScene>();
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->xMarks.size(), 19u);
    ASSERT_EQ(scene->yMarks.size(), 11u);
    auto* state = dynamic_cast<morvel_gui::CoreDebug*>(holder.get());
    ASSERT_NE(state, nullptr);
    const QImage image = d.Render();
    // The mark of X electrode 0 lies left of the centre at the height of its value.
    const QLineF mark = scene->xMarks[0]->line();
    const QColor c = image.pixelColor(int((mark.x1() + mark.x2()) / 2), int(mark.y1()));
    EXPECT_GT(c.alpha(), 0);
    EXPECT_GT(c.green() + c.red(), 0);
    EXPECT_LT(mark.x2(), 500);
    d.bridge.FlushLog();
    EXPECT_TRUE(d.log.toPlainText().startsWith(QStringLiteral("X")));
}

TEST_F(RawEndToEnd, RasterViewDrawsAHeatMap)
{
    device.ShowRaster();
    ASSERT_TRUE(feeder.PumpUntil([&] { return bool(d.Current<RasterScene>()); }));
    ASSERT_TRUE(Redrawn(3));
    // Stop pumping between two frames, with the last frame whole (its rows fill one by one).
    ASSERT_TRUE(feeder.PumpUntil([&] {
        auto* raster = dynamic_cast<morvel_gui::CoreRaster*>(holder.get());
        return raster && raster->rows.size() == 13u;
    }));
    auto scene = d.Current<RasterScene>();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->cellColumns, 21);
    EXPECT_EQ(scene->cellRows, 13);
    // The brightest crossing of the last frame is drawn as a coloured disc on its crossing.
    auto* state = dynamic_cast<morvel_gui::CoreRaster*>(holder.get());
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->rows.size(), 13u);
    int bestRow = 0, bestColumn = 0;
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 21; ++c)
            if (state->rows[size_t(r)][size_t(c)] > state->rows[size_t(bestRow)][size_t(bestColumn)])
                bestRow = r, bestColumn = c;
    ASSERT_GT(state->rows[size_t(bestRow)][size_t(bestColumn)], 100);
    const QPointF centre = scene->cells[size_t(bestRow)][size_t(bestColumn)]->rect().center();
    EXPECT_EQ(centre, QPointF(30 + bestColumn * 47.0, 30 + bestRow * 45.0));
    const QColor c = d.Render().pixelColor(centre.toPoint());
    EXPECT_GT(c.red(), 200);
    EXPECT_EQ(c.blue(), 0);
}

TEST_F(RawEndToEnd, ANewViewCommandLetsTheOldSceneAndStateGo)
{
    device.ShowRaster();
    ASSERT_TRUE(feeder.PumpUntil([&] { return bool(d.Current<RasterScene>()); }));
    boost::weak_ptr<morvel_gui::State> old = holder;
    device.ShowDebug();
    EXPECT_TRUE(old.expired());
    ASSERT_TRUE(feeder.PumpUntil([&] { return bool(d.Current<DebugScene>()); }));
}

} // namespace
