/*
 * Checks the helpers that find FTDI bridge ports, read tty entries and set the FTDI latency timer
 * against a FakeSysfs tree. It also checks that a Win_SerialPort opens a bare port name through
 * that tree. Each fixture builds its tree in SetUp, so every test starts from the same five ttys.
 */
#include "serial/BridgePorts.h"
#include "serial/Win_SerialPort.h"
#include "sim/FakeSysfs.h"
#include "sim/PtyPair.h"

#include <gtest/gtest.h>

namespace {

class BridgePortsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two FTDI ports whose names sort differently as text and as numbers, so the listing order
        // can be checked.
        for (const char* name : {"ttyUSB10", "ttyUSB2"})
            sys.AddTty(name, "ftdi_sio", "/dev/null");
        sys.AddTty("ttyACM0", "cdc_acm", "/dev/null");
        // An empty driver name, which must not count as a bridge.
        sys.AddTty("ttyS0", "", "/dev/null");
        sys.AddTty("ttyUSB1", "cp210x", "/dev/null");
    }
    FakeSysfs sys;
};

TEST_F(BridgePortsTest, ListsOnlyFtdiPortsInNameOrder)
{
    // The list is appended to, not replaced, so an entry already in it stays first.
    QStringList ports{"kept"};
    ListBridgePorts(ports);
    EXPECT_EQ(ports, (QStringList{"kept", "ttyUSB2", "ttyUSB10"}));
}

// An unplugged bridge loses its device node and its sysfs entry in either order.
class BridgePortHalfGone : public BridgePortsTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(BridgePortHalfGone, IsNoLongerListed)
{
    // true removes the device node first, false the sysfs entry; either one alone must drop the
    // port from the listing.
    if (GetParam())
        sys.RemoveDevice("ttyUSB2");
    else
        sys.RemoveSysfsEntry("ttyUSB2");
    QStringList ports;
    ListBridgePorts(ports);
    EXPECT_EQ(ports, (QStringList{"ttyUSB10"}));
}

INSTANTIATE_TEST_SUITE_P(NodeOrSysfsEntryFirst, BridgePortHalfGone, ::testing::Bool());

TEST_F(BridgePortsTest, ReadRegistryValueGivesDriverAndPortName)
{
    const QList<platform::TtyEntry> key = platform::ListTtys();
    QString name, data;
    ASSERT_TRUE(ReadRegistryValue(key, 0, name, data));
    EXPECT_EQ(data, "ttyACM0");
    EXPECT_EQ(name, "cdc_acm");
    // An index equal to the size, or below zero, gives false rather than reading outside the list.
    EXPECT_FALSE(ReadRegistryValue(key, key.size(), name, data));
    EXPECT_FALSE(ReadRegistryValue(key, -1, name, data));
}

TEST_F(BridgePortsTest, LatencyIsWrittenForFtdiPortsOnly)
{
    SetFtdiLatency("ttyUSB2", 3);
    EXPECT_EQ(sys.LatencyTimer("ttyUSB2"), "3");
    // The fake tree reports "16" for a port whose timer was never written.
    EXPECT_EQ(sys.LatencyTimer("ttyUSB10"), "16");
    SetFtdiLatency("ttyUSB1", 3);
    EXPECT_EQ(sys.LatencyTimer("ttyUSB1"), "16");
    SetFtdiLatency("ttyUSB7", 3); // no such port: nothing happens
    // A name with a parent-directory part must not reach ttyUSB2, which keeps 3.
    SetFtdiLatency("../ttyUSB2", 5);
    EXPECT_EQ(sys.LatencyTimer("ttyUSB2"), "3");
}

TEST(BridgePortsNoSysfs, EmptyTreeListsNothing)
{
    FakeSysfs sys;
    QStringList ports;
    ListBridgePorts(ports);
    EXPECT_TRUE(ports.isEmpty());
}

TEST(BridgePortsDevice, PortNameOpensTheDeviceInTheDeviceFolder)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    FakeSysfs sys;
    // The entry's device path is the pseudo-terminal's slave, so the open below reaches it by the
    // bare name through the tree.
    sys.AddTty("ttyUSB0", "ftdi_sio", QString::fromStdString(pty.slavePath()));
    Win_SerialPort port;
    port.setPortName("ttyUSB0");
    ASSERT_TRUE(port.open(QIODevice::ReadWrite));
    port.write("V");
    EXPECT_EQ(pty.ReadExactly(1, 10000), "V");
}

} // namespace
