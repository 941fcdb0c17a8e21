/*
 * Tests PortLineReader, which splits the bytes a port offers into lines ending at carriage
 * returns, and the SerialPortDialog family that hands those lines to HandleReplyLine. PieceDevice
 * feeds the reader piece by piece to show that one Read drains what keeps arriving, keeps an
 * unfinished tail and drops text before its buffer overruns. LineDialog records handled lines,
 * handler nesting and CleanUp runs, and PortDialog puts it on a device opened on a
 * pseudo-terminal. SaveLogText is checked for its file name and for overwriting within one second.
 */
#include "Dialog/SerialPortDialog.h"
#include "FakeConsoleWindow.h"
#include "device/TuneInitDevice.h"
#include "fakes/RecordingWindowImp.h"
#include "sim/PtyPair.h"
#include "state/CloseState.h"
#include "support/TempAppDir.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QIODevice>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <thread>

using morvel_gui::PortLineReader;
using Lines = std::vector<std::string>;

namespace {

// Offers its bytes piece by piece, as a driver whose input queue fills again while it is
// read: the next piece shows only once the one before was taken.
class PieceDevice : public QIODevice
{
public:
    // Unbuffered keeps QIODevice from holding a read buffer of its own, so every read reaches
    // readData and the piece logic.
    PieceDevice() { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    void Add(const std::string& piece) { pieces_.push_back(piece); }
    qint64 bytesAvailable() const override
    {
        // Asking what is available is what reveals the next piece, once the current one is used
        // up.
        Refill();
        return qint64(visible_.size());
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        Refill();
        const size_t n = std::min(visible_.size(), size_t(maxSize));
        std::memcpy(data, visible_.data(), n);
        // Only the bytes copied are removed, so a short maxSize leaves the rest of the piece for
        // the next read.
        visible_.erase(0, n);
        return qint64(n);
    }
    // Writing always fails, because the device only feeds reads.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // Const because bytesAvailable is const, which is why both members are mutable.
    void Refill() const
    {
        if (visible_.empty() && !pieces_.empty()) {
            visible_ = pieces_.front();
            pieces_.pop_front();
        }
    }
    mutable std::deque<std::string> pieces_;
    mutable std::string visible_;
};

// One read: the bytes the port offers, the lines it completes and what stays unfinished.
struct ReadStep
{
    std::string bytes;
    Lines lines;
    // The bytes the reader keeps after this read as the start of an unfinished line.
    int pending;
};

struct SplitCase
{
    const char* name;
    std::vector<ReadStep> reads;
};

class ReaderSplits : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(ReaderSplits, LinesEndAtCarriageReturnsAndTheTailWaits)
{
    PieceDevice port;
    PortLineReader reader(&port);
    for (const ReadStep& step : GetParam().reads) {
        port.Add(step.bytes);
        // Read replaces the vector when bytes arrive, so the stale entry must be gone, and it
        // returns the number of bytes it found waiting.
        Lines lines = {"stale"};
        EXPECT_EQ(reader.Read(lines), qint64(step.bytes.size()));
        EXPECT_EQ(lines, step.lines);
        EXPECT_EQ(reader.Pending(), step.pending);
    }
}

const std::string kAckLine(1, '\x06');

// For example, "AB" waits with 2 pending, then "C\rD" completes "ABC" and leaves "D" pending.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderSplits,
    ::testing::Values(SplitCase{"TailJoinsTheNextRead", {{"AB", {}, 2}, {"C\rD", {"ABC"}, 1}}},
                      SplitCase{"OneControlByte", {{kAckLine + "\r", {kAckLine}, 0}}},
                      SplitCase{"EndsOnCr", {{"one\rtwo\r", {"one", "two"}, 0}}},
                      SplitCase{"TwoCrsGiveAnEmptyLine", {{"a\r\rb\r", {"a", "", "b"}, 0}}},
                      SplitCase{
                          "NoByteIsFiltered",
                          {{std::string("\0\x80\xff\x18\r", 5), {std::string("\0\x80\xff\x18", 4)}, 0}}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST(PortLineReader, NothingWaitingLeavesTheLinesAlone)
{
    PieceDevice port;
    PortLineReader reader(&port);
    Lines lines = {"kept"};
    // With nothing waiting, Read returns 0 and leaves the vector as it was, unlike a read that
    // brings bytes.
    EXPECT_EQ(reader.Read(lines), 0);
    EXPECT_EQ(lines, Lines{"kept"});
}

// 1000 report lines of 31 bytes and their CRs.
std::string Burst(Lines& expected)
{
    // Each line is exactly 31 characters, so the 32-byte buffer holds it and its terminator; 1000
    // of them with their CRs make 32000 bytes.
    std::string bytes;
    for (int i = 0; i < 1000; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "( 2,0,%04d,0123,1,0700,0300,F10", i);
        expected.push_back(line);
        bytes += std::string(line) + '\r';
    }
    return bytes;
}

TEST(PortLineReader, OneCallTakesAWholeBurstThatArrivesInPieces)
{
    Lines expected;
    const std::string bytes = Burst(expected);
    // More than 31 KiB, so the burst spans eight 4095-byte pieces.
    ASSERT_GT(bytes.size(), size_t(31 * 1024));
    PieceDevice port;
    for (size_t at = 0; at < bytes.size(); at += 4095)
        port.Add(bytes.substr(at, 4095));
    PortLineReader reader(&port);
    Lines lines;
    // Read returns 4095, the size of the first piece, yet all 1000 lines come out of this one call
    // and the port is left empty.
    EXPECT_EQ(reader.Read(lines), 4095);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(reader.Pending(), 0);
    EXPECT_EQ(port.bytesAvailable(), 0);
}

struct OverrunCase
{
    const char* name;
    std::vector<std::string> reads; // one read each
    Lines lines;                    // of the last read
    int pending;
};

class ReaderOverrun : public ::testing::TestWithParam<OverrunCase>
{
};

TEST_P(ReaderOverrun, TheUnfinishedTextIsDroppedBeforeTheBufferOverruns)
{
    PieceDevice port;
    PortLineReader reader(&port);
    Lines lines;
    for (const std::string& bytes : GetParam().reads) {
        port.Add(bytes);
        reader.Read(lines);
    }
    EXPECT_EQ(lines, GetParam().lines);
    EXPECT_EQ(reader.Pending(), GetParam().pending);
}

// A whole buffer of text with no CR.
const std::string kFull(PortLineReader::kSize, 'x');

// Kept text is dropped when it and the new bytes would overrun the buffer. 8000 kept bytes plus
// 501 new ones overflow, so only the 'a' line comes out. A full buffer followed by more loses its
// text. 8000 kept bytes plus 191 and the CR still fit and make one line. A single 10000-byte read
// loses its first kSize bytes, leaving a line of the rest and "q" pending.
INSTANTIATE_TEST_SUITE_P(Cases, ReaderOverrun,
                         ::testing::Values(OverrunCase{"KeptTextPlusReadTooLong",
                                                       {std::string(8000, 'x'), std::string(500, 'a') + "\r"},
                                                       {std::string(500, 'a')},
                                                       0},
                                           OverrunCase{
                                               "BufferExactlyFullThenMore", {kFull, "b\rc"}, {"b"}, 1},
                                           OverrunCase{"ExactlyFullStillFits",
                                                       {std::string(8000, 'x'), std::string(191, 'y') + "\r"},
                                                       {std::string(8000, 'x') + std::string(191, 'y')},
                                                       0},
                                           OverrunCase{"OneReadLongerThanTheBuffer",
                                                       {std::string(10000, 'z') + "\rq"},
                                                       {std::string(10000 - PortLineReader::kSize, 'z')},
                                                       1}),
                         [](const ::testing::TestParamInfo<OverrunCase>& info) { return info.param.name; });

// Records the lines the base hands over; a test may act inside the handler.
class LineDialog : public morvel_gui::SerialPortDialog
{
public:
    using SerialPortDialog::lastAvailable;
    using SerialPortDialog::PortLost;
    using SerialPortDialog::SerialPortDialog;

    // Counts every call, including those the event loop makes, before the base class reads.
    void ReadSerialPort() override
    {
        ++reads;
        SerialPortDialog::ReadSerialPort();
    }

    Lines lines;
    int reads = 0;
    int depth = 0;
    int deepest = 0;
    int cleanUps = 0;
    bool lostAtCleanUp = false;
    std::function<void(const std::string&)> onLine;

protected:
    void HandleReplyLine(const std::string& line) override
    {
        // depth rises on entry and falls on exit, so a deepest value above 1 would mean the
        // handler was entered again while it was running.
        deepest = std::max(deepest, ++depth);
        lines.push_back(line);
        if (onLine)
            onLine(line);
        --depth;
    }
    void CleanUp() override
    {
        ++cleanUps;
        // Records whether the port was already known to be lost when clean-up ran.
        lostAtCleanUp = PortLost();
    }
};

// A dialog of the family on a device whose other end is a bare pseudo-terminal.
class PortDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        device.setPortName(QString::fromStdString(pty.slavePath()));
        ASSERT_TRUE(device.open(QIODevice::ReadWrite));
        dialog = new LineDialog(&device, &window);
    }

    bool Handled(size_t n)
    {
        // Runs events for up to 30 s until at least n lines have been handled.
        return QTest::qWaitFor([&] { return dialog->lines.size() >= n; }, 30000);
    }

    PtyPair pty;
    fakes::RecordingWindowImp win;
    morvel_gui::StateHolder holder{new morvel_gui::CloseState(&win)};
    morvel_gui::TuneInitDevice device{&win, &holder};
    FakeConsoleWindow window;
    LineDialog* dialog = nullptr; // owned by window
};

TEST_F(PortDialog, LinesReachTheHandlerInOrderAndAnEmptyPortChangesNothing)
{
    ASSERT_TRUE(pty.Write("one\rtw"));
    // "tw" stays pending after the first read.
    ASSERT_TRUE(Handled(1));
    ASSERT_TRUE(pty.Write("o\rthree\r"));
    ASSERT_TRUE(Handled(3));
    EXPECT_EQ(dialog->lines, (Lines{"one", "two", "three"}));
    // ReplyLines holds only the lines of the latest read that brought any: "one" came alone, while
    // "two" and "three" came together.
    EXPECT_EQ(dialog->ReplyLines(), (Lines{"two", "three"}));

    // Called directly with nothing waiting, the read records no bytes available and changes
    // neither list.
    dialog->ReadSerialPort(); // nothing waits
    EXPECT_LE(dialog->lastAvailable, 0);
    EXPECT_EQ(dialog->ReplyLines(), (Lines{"two", "three"}));
    EXPECT_EQ(dialog->lines.size(), 3u);
}

TEST_F(PortDialog, ABurstNeedsNoFurtherByte)
{
    Lines expected;
    const std::string bytes = Burst(expected);
    // More than the terminal holds: written from a thread of its own, as a peer would.
    bool written = false;
    std::thread peer([&] { written = pty.Write(bytes); });
    // All 1000 lines must arrive while the peer is still writing, with no byte after the last CR
    // needed to push them out.
    const bool handled = Handled(expected.size());
    peer.join();
    ASSERT_TRUE(written);
    ASSERT_TRUE(handled);
    EXPECT_EQ(dialog->lines, expected);
}

TEST_F(PortDialog, ANestedLoopInAHandlerDoesNotReenterIt)
{
    dialog->onLine = [&](const std::string& line) {
        if (line != "wait")
            return;
        // A message box would run such a loop; the read it delivers waits for this walk.
        ASSERT_TRUE(pty.Write("late\r"));
        // ReadSerialPort is entered a second time inside this wait, yet lines holds only "wait";
        // neither "after" nor "late" is handled inside the nested loop.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->reads >= 2; }, 30000));
        EXPECT_EQ(dialog->lines, Lines{"wait"});
    };
    ASSERT_TRUE(pty.Write("wait\rafter\r"));
    ASSERT_TRUE(Handled(3));
    // "late" comes after "after", and the handler was never entered twice at once.
    EXPECT_EQ(dialog->lines, (Lines{"wait", "after", "late"}));
    EXPECT_EQ(dialog->deepest, 1);
}

TEST_F(PortDialog, ALostPortRejectsAndStopsTheReading)
{
    // The disconnect is emitted once exec's event loop is running.
    QTimer::singleShot(0, &window, [&] { emit window.SignalDeviceDisconnect(); });
    EXPECT_EQ(dialog->exec(), QDialog::Rejected);
    EXPECT_TRUE(dialog->PortLost());
    EXPECT_EQ(dialog->cleanUps, 1);
    EXPECT_TRUE(dialog->lostAtCleanUp);

    ASSERT_TRUE(pty.Write("late\r"));
    // The late bytes reach the device, but even after events are processed no line is handled,
    // because reading has stopped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return device.bytesAvailable() > 0; }, 30000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->lines.empty());
}

struct EndCase
{
    const char* name;
    std::function<void(QDialog&)> first;
    std::function<void(QDialog&)> second;
};

class PortDialogEnd : public PortDialog, public ::testing::WithParamInterface<EndCase>
{
};

TEST_P(PortDialogEnd, CleanUpRunsOnce)
{
    // Both endings run in one event, so the second meets a dialog that is already ending; CleanUp
    // still runs once, and the port is not lost.
    QTimer::singleShot(0, dialog, [&] {
        GetParam().first(*dialog);
        GetParam().second(*dialog);
    });
    dialog->exec();
    EXPECT_EQ(dialog->cleanUps, 1);
    EXPECT_FALSE(dialog->lostAtCleanUp);
}

INSTANTIATE_TEST_SUITE_P(Cases, PortDialogEnd,
                         ::testing::Values(EndCase{"DoneThenClose", [](QDialog& d) { d.accept(); },
                                                   [](QDialog& d) { d.close(); }},
                                           EndCase{"CloseThenDone", [](QDialog& d) { d.close(); },
                                                   [](QDialog& d) { d.reject(); }}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST(SaveLogText, TheSameSecondWritesTheSameFileAgain)
{
    TempAppDir app;
    QTextEdit log;
    const QDir folder(app.file("LogFiles"));
    // Two calls in one second; try again when a second boundary fell between them.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QDir(app.file("LogFiles")).removeRecursively();
        const qint64 second = QDateTime::currentSecsSinceEpoch();
        log.setPlainText("first");
        ASSERT_TRUE(morvel_gui::SaveLogText(&log, "MasterDownload"));
        log.setPlainText("second");
        ASSERT_TRUE(morvel_gui::SaveLogText(&log, "MasterDownload"));
        if (QDateTime::currentSecsSinceEpoch() != second)
            continue;
        const QStringList files = folder.entryList(QDir::Files);
        ASSERT_EQ(files.size(), 1);
        EXPECT_TRUE(QRegularExpression("^MasterDownload_\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d\\.log$")
                        .match(files[0])
                        .hasMatch());
        EXPECT_EQ(app.read("LogFiles/" + files[0]), "second");
        return;
    }
    // Reached only when all three attempts crossed a second boundary.
    GTEST_SKIP() << "every attempt crossed a second boundary";
}

} // namespace
