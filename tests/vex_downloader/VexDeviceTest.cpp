/*
 * Opens a VexDevice on the slave end of a pseudo-terminal. The line settings it leaves are read
 * back through tcgetattr on the master end. The tests cover the line settings (115200 baud, 8 data
 * bits, no parity, two stop bits, no XON/XOFF, event-driven mode), the hardware handshake the
 * driver had before open, baud changes, the single-letter commands, a large write, and failing
 * opens.
 */
#include "VexDevice.h"
#include "sim/PtyPair.h"

#include <gtest/gtest.h>

#include <string>
#include <termios.h>

namespace {

class VexDeviceOnPty : public ::testing::Test
{
protected:
    // Every test needs a working pty pair; without one the test stops here.
    void SetUp() override { ASSERT_TRUE(pty.ok()); }
    QString Slave() const { return QString::fromStdString(pty.slavePath()); }

    PtyPair pty;
    morvel_gui::VexDevice device;
};

TEST_F(VexDeviceOnPty, OpensWithTheBootloaderLineSettings)
{
    ASSERT_TRUE(device.OpenPort(Slave()));
    termios tio{};
    ASSERT_EQ(tcgetattr(pty.master(), &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), speed_t(B115200));
    EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_FALSE(tio.c_cflag & PARENB);
    // CSTOPB set means two stop bits.
    EXPECT_TRUE(tio.c_cflag & CSTOPB);
    EXPECT_FALSE(tio.c_iflag & IXON);
    EXPECT_FALSE(tio.c_iflag & IXOFF);
    EXPECT_EQ(device.queryMode(), int(EventDriven));
}

// The driver's hardware handshake as the port finds it: on or off, open leaves it so (a
// bootloader that does not drive CTS would otherwise get nothing), and XON/XOFF goes off.
class VexDeviceHandshake : public VexDeviceOnPty, public ::testing::WithParamInterface<bool>
{
};

TEST_P(VexDeviceHandshake, OpenKeepsTheDriversHandshakeAndTurnsXonXoffOff)
{
    termios tio{};
    ASSERT_EQ(tcgetattr(pty.master(), &tio), 0);
    // Both software flow-control flags are turned on first, so the test can show that open clears
    // them.
    tio.c_iflag |= IXON | IXOFF;
    if (GetParam())
        tio.c_cflag |= CRTSCTS;
    else
        tio.c_cflag &= ~CRTSCTS;
    ASSERT_EQ(tcsetattr(pty.master(), TCSANOW, &tio), 0);
    ASSERT_EQ(tcgetattr(pty.master(), &tio), 0);
    // The assertion first checks that the pty keeps CRTSCTS at all. Otherwise the checks after
    // open would prove nothing.
    ASSERT_EQ((tio.c_cflag & CRTSCTS) != 0, GetParam()) << "the terminal does not keep the flag";

    ASSERT_TRUE(device.OpenPort(Slave()));
    ASSERT_EQ(tcgetattr(pty.master(), &tio), 0);
    EXPECT_EQ((tio.c_cflag & CRTSCTS) != 0, GetParam());
    EXPECT_FALSE(tio.c_iflag & IXON);
    EXPECT_FALSE(tio.c_iflag & IXOFF);

    // Later settings rewrite the line; the handshake stays as it was.
    device.setBaudRate(BAUD230400);
    ASSERT_EQ(tcgetattr(pty.master(), &tio), 0);
    EXPECT_EQ((tio.c_cflag & CRTSCTS) != 0, GetParam());

    device.SendVersionCommand();
    EXPECT_EQ(pty.ReadExactly(1, 2000), "V");
}

INSTANTIATE_TEST_SUITE_P(DriverSetting, VexDeviceHandshake, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "HandshakeOn" : "HandshakeOff";
                         });

TEST_F(VexDeviceOnPty, BaudCodesOfTheBootloaderLink)
{
    ASSERT_TRUE(device.OpenPort(Slave()));
    termios tio{};
    device.setBaudRate(BAUD230400);
    ASSERT_EQ(tcgetattr(pty.master(), &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), speed_t(B230400));
    // The test expects code 23 to set 921600 baud.
    device.setBaudRate(23);
    ASSERT_EQ(tcgetattr(pty.master(), &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), speed_t(B921600));
}

TEST_F(VexDeviceOnPty, CommandsAreSingleLettersWithoutTerminator)
{
    ASSERT_TRUE(device.OpenPort(Slave()));
    device.SendVersionCommand();
    device.SendEraseModeCommand();
    device.SendReadFlashCommand();
    EXPECT_EQ(pty.ReadExactly(3, 2000), "VTR");
    // After the three letters nothing else follows: no CR, LF or other terminator.
    EXPECT_EQ(pty.Read(20), "");
}

TEST_F(VexDeviceOnPty, AWriteLargerThanTheTerminalTakesIsFinished)
{
    ASSERT_TRUE(device.OpenPort(Slave()));
    std::string big;
    // Builds at least 300000 bytes of record-like text. That is more than a single write to the
    // terminal takes, so Write has to keep going until every byte is out.
    for (int i = 0; big.size() < 300000; ++i)
        big += "S315" + std::to_string(i) + "0123456789ABCDEF";
    EXPECT_EQ(device.Write(big.c_str()), qint64(big.size()));
    EXPECT_EQ(pty.ReadExactly(big.size(), 5000), big);
}

TEST_F(VexDeviceOnPty, AMissingPortFailsAndASecondOpenFails)
{
    EXPECT_FALSE(device.OpenPort(QStringLiteral("/nonexistent/ttyUSB7")));
    EXPECT_FALSE(device.isOpen());
    ASSERT_TRUE(device.OpenPort(Slave()));
    // A second open of a device that is already open fails and leaves the first open in place.
    EXPECT_FALSE(device.OpenPort(Slave()));
    EXPECT_TRUE(device.isOpen());
}

} // namespace
