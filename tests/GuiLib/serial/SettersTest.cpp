/*
 * Checks the Win_SerialPort setters on a closed port and on one open over a pseudo-terminal. For
 * each setter it checks what the getter then returns, what reaches the device's termios and which
 * warnings MessageCapture collects. Device settings are read back from the master side with
 * TCGETS2 through Attr. The baud table runs each code twice, once closed and once open, so the
 * stored value and the messages can be compared for both states.
 */
#include "serial/Win_SerialPort.h"
#include "sim/PtyPair.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace {

// termios2 keeps any rate; <termios.h> cannot be used next to it.
struct termios2 Attr(int fd)
{
    struct termios2 tio
    {
    };
    // A failed ioctl leaves the zero-initialized struct, so an unreadable rate reads as 0.
    ioctl(fd, TCGETS2, &tio);
    return tio;
}

struct BaudCase
{
    // code is the BAUD constant passed to setBaudRate, stored is what baudRate() returns
    // afterwards, and deviceRate is the output rate the master then reports.
    int code;
    int stored;
    int deviceRate;
    const char* message; // part of the message, or "" for none
};

class BaudCodes : public ::testing::TestWithParam<BaudCase>
{
protected:
    // c_ospeed holds the rate as a plain number, so it compares directly with deviceRate.
    int DeviceRate(int fd) { return static_cast<int>(Attr(fd).c_ospeed); }
};

TEST_P(BaudCodes, StoredCodeDeviceRateAndMessage)
{
    const BaudCase& c = GetParam();
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    Win_SerialPort port;
    MessageCapture messages;

    port.setBaudRate(c.code);
    EXPECT_EQ(port.baudRate(), c.stored);
    // Warnings come only when the setting reaches an open device.
    EXPECT_TRUE(messages.Messages().isEmpty()) << "a closed port prints nothing";

    port.setPortName(QString::fromStdString(pty.slavePath()));
    // Opening at BAUD9600 first fixes a known device rate, so a code that is not applied leaves
    // 9600 visible.
    port.setBaudRate(BAUD9600);
    ASSERT_TRUE(port.open(QIODevice::ReadWrite));
    // Drops anything printed by open, so only the second setBaudRate is counted.
    messages.Clear();
    port.setBaudRate(c.code);
    EXPECT_EQ(port.baudRate(), c.stored);
    EXPECT_EQ(DeviceRate(pty.master()), c.deviceRate);
    // An empty message means no message at all is expected.
    if (*c.message)
        EXPECT_EQ(messages.Count(c.message), 1) << messages.Messages().join('|').toStdString();
    else
        EXPECT_TRUE(messages.Messages().isEmpty()) << messages.Messages().join('|').toStdString();
}

// Some codes are stored but put on the device as a nearby rate, as in the 50→110, 1800→1200 and
// 76800→57600 rows. The last row, 77, is no BAUD constant: it is stored as given, but the device
// keeps the 9600 set at open and nothing is printed.
INSTANTIATE_TEST_SUITE_P(
    Table, BaudCodes,
    ::testing::Values(
        BaudCase{BAUD50, 2, 110, "Windows does not support 50 baud operation.  Switching to 110 baud."},
        BaudCase{BAUD110, 2, 110, ""}, BaudCase{BAUD300, 6, 300, ""},
        BaudCase{BAUD1800, 8, 1200, "Windows does not support 1800 baud operation.  Switching to 1200 baud."},
        BaudCase{BAUD14400, 13, 14400, "POSIX does not support 14400 baud operation."},
        BaudCase{BAUD76800, 17, 57600, "does not support 76800 baud operation.  Switching to 57600 baud."},
        BaudCase{BAUD115200, 19, 115200, ""},
        BaudCase{BAUD256000, 21, 256000, "POSIX does not support 256000 baud operation."},
        BaudCase{BAUD230400, 22, 230400, ""}, BaudCase{BAUD460800, 23, 460800, ""},
        BaudCase{BAUD921600, 24, 921600, "POSIX does not support 921600 baud operation."},
        BaudCase{77, 77, 9600, ""}));

TEST(Setters, DefaultsAfterConstruction)
{
    Win_SerialPort port;
    EXPECT_EQ(port.portName(), "/dev/ttyS0");
    EXPECT_EQ(port.baudRate(), 19);
    EXPECT_EQ(port.dataBits(), 3);
    EXPECT_EQ(port.parity(), 0);
    EXPECT_EQ(port.stopBits(), 0);
    // Per the StoredFlowAtOpen table in Win_SerialPortTest, this default code gives hardware
    // handshake at open.
    EXPECT_EQ(port.flowControl(), 1);
    EXPECT_EQ(port.lastError(), 0u);
    EXPECT_FALSE(port.isOpen());
}

TEST(Setters, DataBitsAndStopBitsThatConflictAreNotStored)
{
    Win_SerialPort port;
    // With STOP_2 set first, DATA_5 is refused and the default DATA_8 remains.
    port.setStopBits(STOP_2);
    port.setDataBits(DATA_5);
    EXPECT_EQ(port.dataBits(), DATA_8);
    port.setStopBits(STOP_1_5);
    EXPECT_EQ(port.stopBits(), STOP_2) << "1.5 stop bits need 5 data bits";
    // Once back on one stop bit, 5 data bits are allowed.
    port.setStopBits(STOP_1);
    port.setDataBits(DATA_5);
    EXPECT_EQ(port.dataBits(), DATA_5);
    port.setStopBits(STOP_2);
    EXPECT_EQ(port.stopBits(), STOP_1) << "2 stop bits cannot go with 5 data bits";
    port.setStopBits(STOP_1_5);
    EXPECT_EQ(port.stopBits(), STOP_1_5);
    port.setDataBits(DATA_7);
    EXPECT_EQ(port.dataBits(), DATA_5) << "7 data bits cannot go with 1.5 stop bits";
}

TEST(Setters, OneAndAHalfStopBitsWithEightDataBitsWhileOpenPrintsBothMessages)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    Win_SerialPort port;
    port.setPortName(QString::fromStdString(pty.slavePath()));
    port.setStopBits(STOP_2);
    ASSERT_TRUE(port.open(QIODevice::ReadWrite));
    MessageCapture messages;
    port.setStopBits(STOP_1_5);
    // The open port refuses 1.5 stop bits for two reasons at once, keeps STOP_2 and prints each
    // warning exactly once.
    EXPECT_EQ(port.stopBits(), STOP_2);
    EXPECT_EQ(messages.Count("1.5 stop bit operation is not supported by POSIX."), 1);
    EXPECT_EQ(messages.Count("1.5 stop bits can only be used with 5 data bits"), 1);
    EXPECT_TRUE(Attr(pty.master()).c_cflag & CSTOPB) << "the device keeps two stop bits";
}

TEST(Setters, ParityAndFlowControlReachTheDeviceWithTheirMessages)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    Win_SerialPort port;
    port.setPortName(QString::fromStdString(pty.slavePath()));
    ASSERT_TRUE(port.open(QIODevice::ReadWrite));
    MessageCapture messages;
    // Mark and space parity only produce warnings here; a pseudo-terminal does not let their
    // effect be read back.
    port.setParity(PAR_MARK);
    EXPECT_EQ(messages.Count("Portability Warning:  Mark parity is not supported by POSIX systems"), 1);
    port.setParity(PAR_SPACE);
    EXPECT_EQ(messages.Count("Space parity with 8 data bits is not supported by POSIX systems."), 1);
    port.setParity(PAR_EVEN);
    EXPECT_EQ(port.parity(), PAR_EVEN);
    // A pseudo-terminal always keeps 8 bits without parity, so only flow control is read back.
    struct termios2 tio
    {
    };

    port.setFlowControl(FLOW_HARDWARE);
    tio = Attr(pty.master());
    EXPECT_TRUE(tio.c_cflag & CRTSCTS);
    EXPECT_FALSE(tio.c_iflag & IXON);
    port.setFlowControl(FLOW_OFF);
    tio = Attr(pty.master());
    EXPECT_FALSE(tio.c_cflag & CRTSCTS);
    EXPECT_FALSE(tio.c_iflag & IXON);
    // A code outside the FLOW constants is still stored as given.
    port.setFlowControl(9);
    EXPECT_EQ(port.flowControl(), 9);
}

TEST(Setters, UngetCharOnlyWarns)
{
    Win_SerialPort port;
    MessageCapture messages;
    port.ungetChar('x');
    EXPECT_EQ(messages.Count("ungetChar() called on an unbuffered sequential device"), 1);
}

TEST(Setters, TranslateErrorFirstFlagWins)
{
    Win_SerialPort port;
    // With two flags set, only one of them decides lastError; these two calls pin which one wins
    // for each pair.
    port.translateError(0x10 | 0x2);
    EXPECT_EQ(port.lastError(), E_BREAK_CONDITION);
    port.translateError(0x2 | 0x1);
    EXPECT_EQ(port.lastError(), E_BUFFER_OVERRUN);
    // A flag with no known meaning sets lastError to 1.
    port.translateError(0x8000);
    EXPECT_EQ(port.lastError(), 1u);
    port.translateError(0);
    EXPECT_EQ(port.lastError(), 1u) << "no flag leaves the last error";
}

} // namespace
