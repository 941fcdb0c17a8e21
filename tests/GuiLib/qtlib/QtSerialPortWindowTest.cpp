/*
 * Tests how QtSerialPortWindow turns bytes from a port into lines, with a QBuffer standing in as
 * the port. Read swaps in new bytes, calls the read slot directly and returns the lines gathered
 * so far. A line ends at a carriage return and its unfinished part carries over to the next read.
 * A read that is too large, or that would grow the unfinished line past the buffer, is dropped
 * with that part and turns the overflow label red.
 */
#include "qtlib/QtSerialPortWindow.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QLabel>

using morvel_gui_qtlib::QtSerialPortWindow;
using Lines = std::vector<std::string>;

namespace {

class SerialPortWindow : public ::testing::Test
{
protected:
    // The port holds exactly these bytes when the slot runs.
    const Lines& Read(const QByteArray& bytes)
    {
        // The buffer is closed before setData and reopened, so the slot reads these bytes from the
        // start.
        port.close();
        port.setData(bytes);
        port.open(QIODevice::ReadOnly);
        window.ReadSerialPort();
        return window.Lines();
    }
    // Overflow shows only as a style sheet on the label; an empty sheet means no overflow.
    bool Overflowed() const { return !window.OverflowIndicator()->styleSheet().isEmpty(); }

    QBuffer port;
    QtSerialPortWindow window{&port};
};

TEST_F(SerialPortWindow, SplitsLinesAtCrKeepingEveryOtherByte)
{
    EXPECT_EQ(Read("AB"), Lines{});
    // The "AB" held back from the first read starts this line. The control byte, the newline and
    // the NUL all stay in it, and the "D" after the CR starts the next line.
    EXPECT_EQ(Read(QByteArray("C\x01\n\0\rD", 6)), Lines{std::string("ABC\x01\n\0", 6)});
    EXPECT_EQ(Read("E\r"), Lines{"DE"});
    EXPECT_FALSE(Overflowed());
}

TEST_F(SerialPortWindow, NothingWaitingLeavesTheLinesAlone)
{
    Read("line\r");
    EXPECT_EQ(Read(""), Lines{"line"});
    window.ReadDeviceData();
}

TEST_F(SerialPortWindow, ALargeReadIsDroppedAndShownAsOverflow)
{
    Read("tail");
    // A single read of 4096 bytes is dropped along with the unfinished "tail", so no line comes
    // out.
    EXPECT_EQ(Read(QByteArray(4096, 'x') + "\r"), Lines{});
    EXPECT_TRUE(Overflowed());
    EXPECT_EQ(window.OverflowIndicator()->styleSheet(),
              QStringLiteral("background:red; color:yellow; border-style:flat"));
    EXPECT_EQ(Read("y\r"), Lines{"y"}) << "the tail went with the overflow";
}

TEST_F(SerialPortWindow, ALineThatWouldOutgrowTheBufferIsAnOverflowNotAWriteBeyondIt)
{
    // Two reads of 4000 bytes leave 8000 bytes unfinished without overflow; adding 400 more would
    // outgrow the buffer, so the whole line is dropped.
    for (int i = 0; i < 2; ++i)
        Read(QByteArray(4000, 'a'));
    EXPECT_FALSE(Overflowed());
    EXPECT_EQ(Read(QByteArray(400, 'b') + "\r"), Lines{});
    EXPECT_TRUE(Overflowed());
    EXPECT_EQ(Read("c\r"), Lines{"c"});
}

} // namespace
