/*
 * Unplugs the USB serial adapter while its port is open, in three orders. The device node can go
 * first, the sysfs entry can go first, or the port can hang up while both remain. Each order must
 * end with the port closed, the port list empty and the disconnect message in the output exactly
 * once. The controls must be hidden and Open disabled.
 */
#include "DownloaderTestBase.h"

#include <QMenu>
#include <QTest>

namespace {

// How the open adapter goes away: its device node first, its sysfs entry first, or its
// port hanging up while both are still there.
enum class Order { NodeFirst, SysfsFirst, HangUpFirst };

class VexUnplug : public DownloaderOnSim, public ::testing::WithParamInterface<Order>
{
protected:
    // The port counts as closed when the Open action is no longer checked.
    bool Closed() const { return !Action("actionOpen")->isChecked(); }
    // QTest::qWaitFor runs the event loop while it polls, for up to 30 seconds.
    bool Waits(std::function<bool()> done) { return QTest::qWaitFor(done, 30000); }
};

TEST_P(VexUnplug, TheOpenPortIsClosedAndReportedOnce)
{
    OpenPort();
    switch (GetParam()) {
    case Order::NodeFirst:
        sys.RemoveDevice(QStringLiteral("ttyUSB0"));
        // The wait happens before the sysfs entry goes, so the close must come from the node's
        // removal alone.
        ASSERT_TRUE(Waits([&] { return Closed(); }));
        sys.RemoveSysfsEntry(QStringLiteral("ttyUSB0"));
        break;
    case Order::SysfsFirst:
        sys.RemoveSysfsEntry(QStringLiteral("ttyUSB0"));
        sys.RemoveDevice(QStringLiteral("ttyUSB0"));
        ASSERT_TRUE(Waits([&] { return Closed(); }));
        break;
    case Order::HangUpFirst:
        // The simulator is released first. Closing the pty master then hangs up the slave side
        // that the window has open.
        sim.reset();
        pty.CloseMaster();
        ASSERT_TRUE(Waits([&] { return Closed(); }));
        sys.RemoveDevice(QStringLiteral("ttyUSB0"));
        sys.RemoveSysfsEntry(QStringLiteral("ttyUSB0"));
        break;
    }
    // The list empties only after both the node and the sysfs entry are gone.
    ASSERT_TRUE(Waits([&] { return Ports()->count() == 0; }));
    // Runs pending events once more, so that a second disconnect report would show in the output
    // before it is checked.
    QCoreApplication::processEvents();

    EXPECT_EQ(Output(), "The device maybe disconnect from the PC, please check it and retry.");
    EXPECT_FALSE(window->Device()->isOpen());
    EXPECT_TRUE(ControlBar()->isHidden());
    EXPECT_FALSE(window->findChild<QMenu*>("menuControl")->menuAction()->isVisible());
    // Open stays disabled because no port is left to open.
    EXPECT_FALSE(Action("actionOpen")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Orders, VexUnplug,
                         ::testing::Values(Order::NodeFirst, Order::SysfsFirst, Order::HangUpFirst),
                         [](const ::testing::TestParamInfo<Order>& info) {
                             switch (info.param) {
                             case Order::NodeFirst:
                                 return "NodeFirst";
                             case Order::SysfsFirst:
                                 return "SysfsFirst";
                             default:
                                 return "HangUpFirst";
                             }
                         });

} // namespace
