/*
 * Unplugs an open serial bridge in three orders: device node first, sysfs entry first, or hang-up
 * first. In each order the window must close the port and report it exactly once. The fixture's
 * fake system gets a second tty backed by a pseudo-terminal whose master the test holds, so
 * closing the master plays the hang-up. After each order, a further rescan and event pass let any
 * late duplicate report appear before the counts are checked.
 */
#include "ConsoleFixture.h"

#include "device/TuneInitDevice.h"
#include "platform/PortWatcher.h"
#include "sim/PtyPair.h"

#include <QComboBox>
#include <QSignalSpy>

namespace {

// How the open bridge goes away: its device node first, its sysfs entry first, or its
// port hanging up while both are still there.
enum class Order { NodeFirst, SysfsFirst, HangUpFirst };

class KelvaneUnplug : public ConsoleFixture, public ::testing::WithParamInterface<Order>
{
protected:
    // A second bridge on ttyUSB1 whose far end the test holds; opened without an answer.
    void OpenSecondBridge()
    {
        // The pseudo-terminal must have opened, since its slave path backs the fake ttyUSB1.
        ASSERT_TRUE(pty.ok());
        sys.AddTty("ttyUSB1", "ftdi_sio", QString::fromStdString(pty.slavePath()));
        MakeWindow();
        // Selecting by text only works if the new port was listed; the assert below confirms it.
        window->PortCombo()->setCurrentText("ttyUSB1");
        ASSERT_EQ(window->PortCombo()->currentText(), "ttyUSB1");
        window->ui.actionOpen->trigger();
        ASSERT_TRUE(window->ui.actionOpen->isChecked());
        ASSERT_TRUE(window->Device()->isOpen());
    }
    // Reads the Open action's check state, which drops when the window closes the port.
    bool Closed() const { return !window->ui.actionOpen->isChecked(); }
    int Warnings() const
    {
        // Counts only prompts titled Missing Connection..., the disconnect warning, among all
        // messages shown.
        int n = 0;
        for (const ScriptedPrompt::Asked& asked : prompt.Messages())
            n += asked.title == "Missing Connection..." ? 1 : 0;
        return n;
    }

    PtyPair pty;
};

TEST_P(KelvaneUnplug, TheOpenPortIsClosedAndReportedOnce)
{
    OpenSecondBridge();
    QSignalSpy lost(window.get(), &Kelvane::SignalDeviceDisconnect);
    switch (GetParam()) {
    case Order::NodeFirst:
        sys.RemoveDevice("ttyUSB1");
        ASSERT_TRUE(Waits([&] { return Closed(); }));
        sys.RemoveSysfsEntry("ttyUSB1");
        break;
    case Order::SysfsFirst:
        sys.RemoveSysfsEntry("ttyUSB1");
        // A rescan with only the sysfs entry gone must not close the port yet.
        window->Watcher()->Rescan();
        EXPECT_FALSE(Closed()) << "nothing reported the removal yet";
        sys.RemoveDevice("ttyUSB1");
        ASSERT_TRUE(Waits([&] { return Closed(); }));
        break;
    case Order::HangUpFirst:
        pty.CloseMaster();
        ASSERT_TRUE(Waits([&] { return Closed(); }));
        sys.RemoveDevice("ttyUSB1");
        sys.RemoveSysfsEntry("ttyUSB1");
        break;
    }
    // Waits until only ttyUSB0 is listed; the rescan and event pass after it give a second report
    // its chance to appear.
    ASSERT_TRUE(Waits([&] { return window->PortCombo()->count() == 1; }));
    window->Watcher()->Rescan();
    QCoreApplication::processEvents();

    EXPECT_EQ(lost.count(), 1);
    EXPECT_EQ(log.Count("Opened Device is Disconnected"), 1);
    EXPECT_EQ(Warnings(), 1);
    EXPECT_EQ(prompt.Messages().back().text,
              "The device maybe disconnect from the PC, please check it and retry.");
    EXPECT_FALSE(window->Device()->isOpen());
    EXPECT_EQ(log.Count("Serialport close"), 1);
    EXPECT_EQ(window->PortCombo()->currentText(), "ttyUSB0");
    EXPECT_TRUE(window->PortCombo()->isEnabled());
    EXPECT_TRUE(window->ui.actionOpen->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Orders, KelvaneUnplug,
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
