/*
 * The tests wire a simulated bridge, a TuneInitDevice opened on the simulator's slave path, a
 * LineFeeder that hands each read line to the state in the StateHolder, and a ViewRig whose window
 * bridge shows the scenes. Each test sends a view command to the device and streams touch reports
 * from the simulator. It then checks the current scene's fields and pixels of the rendered image.
 * The members are built in the order they are declared. d comes first because holder, device and
 * feeder all take &d.bridge.
 */
#include "DisplayFixture.h"
#include "bridge/BridgeSim.h"
#include "device/TuneInitDevice.h"
#include "fakes/LineFeeder.h"
#include "qtlib/NormalFlagScene.h"
#include "qtlib/NormalScene.h"
#include "qtlib/ScenePens.h"
#include "state/CloseState.h"

#include <gtest/gtest.h>

#include <QGraphicsRectItem>
#include <QThread>

using morvel_gui::StateHolder;
using namespace morvel_gui_qtlib;
using qtlib_test::ViewRig;

namespace {

// The bridge simulator, the device with its real pauses, the read loop, the window bridge
// and the display view, as the console puts them together.
class TouchEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // If the simulator is not usable, the test stops before the device tries to open its slave
        // path.
        ASSERT_TRUE(sim.ok());
        // Pauses the device asks for become real sleeps of the given milliseconds, passed through
        // sim.HandOnBefore.
        device.SetPauseHook(sim.HandOnBefore([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }));
        ASSERT_TRUE(device.OpenLink(QString::fromStdString(sim.slavePath()), "460800", true));
        // The geometry the information query reports (its replies are tested with the device).
        d.Set("x_res", "1024");
        d.Set("y_res", "768");
        d.Set("x_electrodes", "20");
        d.Set("y_electrodes", "12");
    }

    // Streams the lines and hands them to the current state as they arrive (replies to the
    // handshake may come in between).
    void Stream(const std::vector<std::string>& lines)
    {
        // Only lines that arrive after this call are counted, so lines left from earlier streams
        // do not end the wait early.
        const size_t before = feeder.lines.size();
        const auto streamed = [&] {
            size_t n = 0;
            for (size_t i = before; i < feeder.lines.size(); ++i)
                n += feeder.lines[i].rfind("( ", 0) == 0;
            return n;
        };
        sim.StreamLines(lines, 500);
        // An ASSERT in this helper returns only from Stream, so a timeout is reported but the
        // calling test goes on.
        ASSERT_TRUE(feeder.PumpUntil([&] { return streamed() >= lines.size(); }));
    }

    // 20 pixels wider and higher than the 1024 x 768 panel set in SetUp.
    ViewRig d{1044, 788};
    BridgeSim sim;
    // The holder starts with a CloseState until a view command replaces it.
    StateHolder holder{new morvel_gui::CloseState(&d.bridge)};
    morvel_gui::TuneInitDevice device{&d.bridge, &holder};
    fakes::LineFeeder feeder{device, holder};
};

TEST_F(TouchEndToEnd, StreamedTouchesDrawTheirTrail)
{
    device.ShowNormal();
    EXPECT_STREQ(holder->ClassName(), "CoreNormal");
    // The stroke is a release, nine touches at x = 100, 150, …, 500 on y = 384, then another
    // release, so the last trail index is 8.
    std::vector<std::string> lines = {"( 0"};
    for (int x = 100; x <= 500; x += 50)
        lines.push_back("( 1,0," + std::to_string(x) + ",384");
    lines.push_back("( 0");
    Stream(lines);

    auto scene = d.Current<NormalScene>();
    ASSERT_TRUE(scene);
    // 1044 x 788 with 1024 x 768: scale 1, panel at (10, 10).
    EXPECT_DOUBLE_EQ(scene->scaleX, 1);
    EXPECT_EQ(scene->trailIndex[0], 8);
    const QImage image = d.Render();
    // Row 394 is y = 384 moved down by the 10-pixel offset. 115, 300 and 505 lie on the shifted
    // trail, which runs from x = 110 to 510.
    for (int x : {115, 300, 505}) {
        const QColor c = image.pixelColor(x, 394);
        EXPECT_GT(c.alpha(), 0) << x;
        EXPECT_GT(c.green(), c.red()) << x;
    }
    EXPECT_EQ(image.pixelColor(600, 394).alpha(), 0) << "nothing beyond the last touch";
    EXPECT_EQ(image.pixelColor(300, 420).alpha(), 0);
    d.bridge.FlushLog();
    EXPECT_TRUE(d.log.toPlainText().startsWith(QStringLiteral("( 0")));
}

TEST_F(TouchEndToEnd, FlagReportsLightTheLegendAndDrawThePen)
{
    device.ShowNormalFlag();
    EXPECT_STREQ(holder->ClassName(), "CoreNormalFlag");
    const std::string zeros = ",0,0,0,0,0,0,0,0,0,0,0,0,";
    Stream({"( 0,F00", "( 1,254,200,300" + zeros + "100,0,F00", "( 1,254,400,300" + zeros + "100,0,F00",
            "( 0" + zeros + "0,0,0,0,0,F12"});
    auto scene = d.Current<NormalFlagScene>();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->legendBoxes[0]->brush().color(), NormalFlagLineColors[1]) << "0x10 lights water";
    EXPECT_EQ(scene->legendBoxes[3]->brush().color(), NormalFlagLineColors[1]) << "0x02 lights bending";
    EXPECT_EQ(scene->legendBoxes[1]->brush().color(), NormalFlagPointColors[0]);
    const QImage image = d.Render();
    // Panel point (300, 300) lies halfway between the two touches at x = 200 and 400, so it is on
    // the pen line drawn between them.
    const double y = 300 * scene->scaleY + scene->top;
    const double x = 300 * scene->scaleX + scene->left;
    EXPECT_GT(image.pixelColor(int(x), int(y)).alpha(), 0);
}

TEST_F(TouchEndToEnd, AnotherViewCommandClearsTheDisplayAndFreesTheOldState)
{
    device.ShowNormal();
    Stream({"( 0", "( 1,0,100,100", "( 1,0,200,100"});
    // The weak pointer expires only when nothing else holds the old state, which shows that
    // ShowPictureView released it.
    boost::weak_ptr<morvel_gui::State> old = holder;
    device.ShowPictureView();
    EXPECT_TRUE(old.expired());
    // Right after the command the scene holds a single item. The pictures appear only after the
    // next report.
    EXPECT_EQ(d.view.scene()->items().size(), 1);
    Stream({"( 0"});
    EXPECT_EQ(d.view.scene()->items().size(), 6) << "the text item and the five pictures";
}

} // namespace
