/*
 * Drives Win_SerialPort end to end over a PtyPair: the port opens the slave side while the test
 * reads and writes the master. It checks the line settings applied at open, writing, the readyRead
 * and bytesWritten signals, reading, closing and the reader thread. OpenBridge sets every line
 * setting before open, since open applies the stored values, and Attributes reads what the master
 * then sees. Waits go through QTest::qWaitFor with long limits because the reader thread delivers
 * data and signals on its own timing.
 */
#include "serial/Win_SerialPort.h"
#include "sim/PtyPair.h"
#include "support/MessageCapture.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <termios.h>

namespace {

// Opens a port on a pseudo-terminal with the bridge's line settings.
// Signals of the port come from its reader thread, possibly before QSignalSpy::wait starts
// counting, so the tests wait on the spy's count instead.
class PortOnPty : public ::testing::Test
{
protected:
    // Every test needs a working pseudo-terminal; without one the test stops here.
    void SetUp() override { ASSERT_TRUE(pty.ok()); }

    bool OpenBridge(Win_SerialPort& p, int baudCode)
    {
        p.setPortName(QString::fromStdString(pty.slavePath()));
        p.setQueryMode(EventDriven);
        p.setBaudRate(baudCode);
        p.setDataBits(DATA_8);
        p.setParity(PAR_NONE);
        p.setStopBits(STOP_2);
        p.setFlowControl(FLOW_XONXOFF);
        // Unbuffered keeps QIODevice from buffering reads, so what a test reads comes straight
        // from the port.
        return p.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    }

    termios Attributes() const
    {
        // Zero-filled, so a failed tcgetattr reads as all flags cleared.
        termios tio{};
        tcgetattr(pty.master(), &tio);
        return tio;
    }

    PtyPair pty;
    Win_SerialPort port;
};

class BridgeRates : public PortOnPty, public ::testing::WithParamInterface<std::pair<int, speed_t>>
{
};

TEST_P(BridgeRates, OpenAppliesTheBridgeLineSettings)
{
    ASSERT_TRUE(OpenBridge(port, GetParam().first));
    const termios tio = Attributes();
    // The BAUD code must reach the terminal as the matching B constant.
    EXPECT_EQ(cfgetospeed(&tio), GetParam().second);
    EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_FALSE(tio.c_cflag & PARENB);
    EXPECT_TRUE(tio.c_cflag & CSTOPB);
    EXPECT_TRUE(tio.c_iflag & IXON);
    EXPECT_TRUE(tio.c_iflag & IXOFF);
    EXPECT_FALSE(tio.c_cflag & CRTSCTS);
    // Besides the bridge settings, open puts the line in raw mode: modem lines ignored through
    // CLOCAL, no echo, no output processing and no CR-to-NL mapping.
    EXPECT_TRUE(tio.c_cflag & CLOCAL);
    EXPECT_FALSE(tio.c_lflag & ECHO);
    EXPECT_FALSE(tio.c_oflag & OPOST);
    EXPECT_FALSE(tio.c_iflag & ICRNL);
}

INSTANTIATE_TEST_SUITE_P(Table, BridgeRates,
                         ::testing::Values(std::make_pair(int(BAUD230400), speed_t(B230400)),
                                           std::make_pair(int(BAUD460800), speed_t(B460800))));

// The console's port applies its stored flow code at open, whatever the driver had.
struct StoredFlowCase
{
    const char* name;
    int code; // -1: the default code
    // driverHandshake is CRTSCTS as set on the master before open; handshake and xonXoff are what
    // must be set after open.
    bool driverHandshake;
    bool handshake;
    bool xonXoff;
};

class StoredFlowAtOpen : public PortOnPty, public ::testing::WithParamInterface<StoredFlowCase>
{
};

TEST_P(StoredFlowAtOpen, OpenAppliesTheStoredCode)
{
    // Each row gives the master the opposite handshake of the expected result, so a port that
    // skipped applying its code would fail.
    termios tio = Attributes();
    if (GetParam().driverHandshake)
        tio.c_cflag |= CRTSCTS;
    else
        tio.c_cflag &= ~CRTSCTS;
    ASSERT_EQ(tcsetattr(pty.master(), TCSANOW, &tio), 0);

    port.setPortName(QString::fromStdString(pty.slavePath()));
    port.setQueryMode(EventDriven);
    // -1 leaves the flow code as constructed.
    if (GetParam().code >= 0)
        port.setFlowControl(GetParam().code);
    ASSERT_TRUE(port.open(QIODevice::ReadWrite));
    tio = Attributes();
    EXPECT_EQ((tio.c_cflag & CRTSCTS) != 0, GetParam().handshake);
    EXPECT_EQ((tio.c_iflag & IXON) != 0, GetParam().xonXoff);
    EXPECT_EQ((tio.c_iflag & IXOFF) != 0, GetParam().xonXoff);
}

INSTANTIATE_TEST_SUITE_P(Codes, StoredFlowAtOpen,
                         ::testing::Values(StoredFlowCase{"DefaultIsHardware", -1, false, true, false},
                                           StoredFlowCase{"XonXoff", FLOW_XONXOFF, true, false, true},
                                           StoredFlowCase{"Off", FLOW_OFF, true, false, false}),
                         [](const ::testing::TestParamInfo<StoredFlowCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PortOnPty, OpeningAMissingDeviceFailsAndStaysClosed)
{
    port.setPortName("/nonexistent/ttyUSB9");
    // A failed open must not leave the port marked open.
    EXPECT_FALSE(port.open(QIODevice::ReadWrite));
    EXPECT_FALSE(port.isOpen());
}

TEST_F(PortOnPty, SecondOpenOfAnOpenPortFails)
{
    ASSERT_TRUE(OpenBridge(port, BAUD460800));
    // A second open of the same object fails, and so does another object's open of the same device
    // until the first one is closed.
    EXPECT_FALSE(port.open(QIODevice::ReadWrite));
    Win_SerialPort other;
    EXPECT_FALSE(OpenBridge(other, BAUD460800));
    port.close();
    EXPECT_TRUE(OpenBridge(other, BAUD460800));
}

TEST_F(PortOnPty, BytesWrittenArriveWhole)
{
    ASSERT_TRUE(OpenBridge(port, BAUD460800));
    EXPECT_EQ(port.write("n"), 1);
    EXPECT_EQ(port.write("Mi2c", 4), 4);
    EXPECT_EQ(pty.ReadExactly(5, 10000), "nMi2c");
}

TEST_F(PortOnPty, WriteLargerThanTheTerminalBufferArrivesInOrder)
{
    ASSERT_TRUE(OpenBridge(port, BAUD460800));
    // 300 KiB filled with a repeating letter pattern, so a reordered or dropped chunk changes the
    // comparison.
    std::string big(300 * 1024, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>('A' + (i * 7) % 26);
    // Returns at once; the reader thread finishes what the terminal could not take yet.
    EXPECT_EQ(port.write(big.data(), static_cast<qint64>(big.size())), qint64(big.size()));
    // Written after the large block, this must arrive after all of it.
    EXPECT_EQ(port.write("END", 3), 3);
    const std::string got = pty.ReadExactly(big.size() + 3, 10000);
    ASSERT_EQ(got.size(), big.size() + 3);
    EXPECT_TRUE(got == big + "END");
}

TEST_F(PortOnPty, BytesWrittenReportsTheSumSinceTheLastReport)
{
    ASSERT_TRUE(OpenBridge(port, BAUD460800));
    QSignalSpy written(&port, &QIODevice::bytesWritten);
    port.write("abc");
    port.write("defg");
    qint64 sum = 0;
    // bytesWritten may come once per write or once for both writes, so the test compares the sum
    // of all emissions with 3 + 4 = 7 rather than the count of signals.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            sum = 0;
            for (const auto& args : written)
                sum += args.at(0).toLongLong();
            return sum == 7;
        },
        30000));
    // Once all 7 bytes are reported, nothing is left queued.
    EXPECT_EQ(port.bytesToWrite(), 0);
}

TEST_F(PortOnPty, WriteWhileClosedIsRefusedAndEmptyWriteCountsNothing)
{
    // A write on a closed port gives -1; an empty write on an open port returns 0 and queues
    // nothing.
    EXPECT_EQ(port.write("x"), -1);
    ASSERT_TRUE(OpenBridge(port, BAUD460800));
    EXPECT_EQ(port.write("", 0), 0);
    EXPECT_EQ(port.bytesToWrite(), 0);
}

TEST_F(PortOnPty, ReadyReadFiresForNewBytesButNotAgainForUnreadOnes)
{
    ASSERT_TRUE(OpenBridge(port, BAUD460800));
    QSignalSpy ready(&port, &QIODevice::readyRead);
    ASSERT_TRUE(pty.Write("first\r"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.count() >= 1; }, 30000));
    // Nothing is read: the unread bytes must not raise the signal again, new bytes must.
    ASSERT_TRUE(pty.Write("second\r"));
    // The 6 bytes of "first\r" plus the 7 of "second\r" give 13.
    ASSERT_TRUE(QTest::qWaitFor([&] { return port.bytesAvailable() == 13; }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.count() >= 2; }, 30000));
    // Delivers any pending events, so a late third readyRead would be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(ready.count(), 2);

    char buffer[64];
    EXPECT_EQ(port.read(buffer, sizeof buffer), 13);
    EXPECT_EQ(std::string(buffer, 13), "first\rsecond\r");
}

TEST_F(PortOnPty, BytesAvailableThroughQIODeviceIsThePortsAnswer)
{
    ASSERT_TRUE(OpenBridge(port, BAUD460800));
    // Called through the QIODevice pointer to check that the base interface gives the port's own
    // count.
    QIODevice* device = &port;
    QSignalSpy ready(&port, &QIODevice::readyRead);
    ASSERT_TRUE(pty.Write("xyz"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.count() >= 1; }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return device->bytesAvailable() == 3; }, 30000));
    EXPECT_EQ(port.size(), 3);
    EXPECT_FALSE(port.atEnd());
    EXPECT_EQ(port.lastError(), E_NO_ERROR);
}

TEST_F(PortOnPty, HangUpOfTheOtherSideIsReportedOnceAndEndsTheReader)
{
    MessageCapture messages;
    ASSERT_TRUE(OpenBridge(port, BAUD460800));
    ASSERT_TRUE(port.readerRunning());
    pty.CloseMaster();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !port.readerRunning(); }, 30000));
    // The hang-up is reported once, however often the reader meets it.
    EXPECT_EQ(messages.Count("Comm event overlapped error"), 1);
    port.close();
    EXPECT_FALSE(port.isOpen());
}

TEST_F(PortOnPty, CloseWhileTheReaderWaitsStopsIt)
{
    ASSERT_TRUE(OpenBridge(port, BAUD460800));
    ASSERT_TRUE(port.readerRunning());
    port.close();
    EXPECT_FALSE(port.readerRunning());
    EXPECT_FALSE(port.isOpen());
    // The port can be opened again with the same reader.
    ASSERT_TRUE(OpenBridge(port, BAUD230400));
    EXPECT_TRUE(port.readerRunning());
}

TEST_F(PortOnPty, CloseFromASlotOnTheReaderThreadCompletes)
{
    ASSERT_TRUE(OpenBridge(port, BAUD460800));
    QObject::connect(
        &port, &QIODevice::readyRead, &port, [&] { port.close(); }, Qt::DirectConnection);
    ASSERT_TRUE(pty.Write("x"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !port.isOpen() && !port.readerRunning(); }, 30000));
}

TEST_F(PortOnPty, ClosedPortReportsNothingWaiting)
{
    EXPECT_EQ(port.bytesAvailable(), 0);
    EXPECT_EQ(port.lineStatus(), 0u);
    // A closed port has nothing to wait for and returns false rather than waiting out the limit.
    EXPECT_FALSE(port.waitForReadyRead(100));
    EXPECT_TRUE(port.isSequential());
}

TEST_F(PortOnPty, ReadLineStopsAfterNewline)
{
    ASSERT_TRUE(OpenBridge(port, BAUD460800));
    QSignalSpy ready(&port, &QIODevice::readyRead);
    ASSERT_TRUE(pty.Write("ab\ncd"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.count() >= 1; }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return port.bytesAvailable() == 5; }, 30000));
    char line[16];
    // QIODevice::readLine needs room for at least one byte plus the terminating zero, so a size of
    // 1 gives -1.
    EXPECT_EQ(port.readLine(line, 1), -1);
    EXPECT_EQ(port.readLine(line, sizeof line), 3);
    EXPECT_STREQ(line, "ab\n");
    // With size 2 only one byte fits before the zero, so "c" is read and "d" stays unread.
    EXPECT_EQ(port.readLine(line, 2), 1);
    EXPECT_STREQ(line, "c");
}

} // namespace
