/*
 * Adds and removes tty entries in a FakeSysfs, with a pty's device path as the device node, and
 * checks platform::PortWatcher. It checks both the list that Present returns and the names carried
 * by its PortArrived and PortRemoved signals.
 */
#include "platform/PortWatcher.h"
#include "sim/FakeSysfs.h"
#include "sim/PtyPair.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(PortWatcher, ReportsDevicesThatAppearAndDisappear)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    FakeSysfs sys;
    sys.AddTty("ttyUSB3", "ftdi_sio", QString::fromStdString(pty.slavePath()));
    platform::PortWatcher watcher;
    // A device added before the watcher exists is listed at construction, without any signal.
    EXPECT_EQ(watcher.Present(), QStringList{"ttyUSB3"});

    // The spies are created after construction, so ttyUSB3 cannot appear among the arrivals.
    QSignalSpy arrived(&watcher, &platform::PortWatcher::PortArrived);
    QSignalSpy removed(&watcher, &platform::PortWatcher::PortRemoved);
    sys.AddTty("ttyUSB0", "ftdi_sio", QString::fromStdString(pty.slavePath()));
    ASSERT_TRUE(arrived.wait(10000));
    EXPECT_EQ(arrived.takeFirst().at(0).toString(), "ttyUSB0");

    sys.RemoveDevice("ttyUSB3");
    ASSERT_TRUE(removed.wait(10000));
    EXPECT_EQ(removed.takeFirst().at(0).toString(), "ttyUSB3");
    EXPECT_EQ(watcher.Present(), QStringList{"ttyUSB0"});
    // Removing ttyUSB3 must not be reported as a further arrival.
    EXPECT_TRUE(arrived.isEmpty());
}

TEST(PortWatcher, IgnoresNamesOutsideItsPatterns)
{
    FakeSysfs sys;
    platform::PortWatcher watcher;
    QSignalSpy arrived(&watcher, &platform::PortWatcher::PortArrived);
    // ttyS4 is added first with no driver. Since the only arrival is ttyUSB1, ttyS4 was never
    // reported before it.
    sys.AddTty("ttyS4", "", "/dev/null");
    sys.AddTty("ttyUSB1", "ftdi_sio", "/dev/null");
    ASSERT_TRUE(arrived.wait(10000));
    EXPECT_EQ(arrived.count(), 1);
    EXPECT_EQ(arrived.at(0).at(0).toString(), "ttyUSB1");
}

} // namespace
