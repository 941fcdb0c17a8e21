/*
 * Drives ReadLoop through a fed fake device and through a simulated bridge on a real
 * pseudo-terminal. A listening state records each line it is handed. The fixture passes a shared
 * holder pointer to the loop, so a test can swap the current state by reassigning holder. Together
 * the tests pin down line splitting, one delivery per line, backlog handling across runs, overflow
 * counting, and what the record file holds after each run.
 */
#include "console/ReadLoop.h"
#include "bridge/BridgeSim.h"
#include "serial/Win_SerialPort.h"
#include "state/State.h"
#include "support/LogCapture.h"
#include "support/TempAppDir.h"

#include <QEventLoop>
#include <QIODevice>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A port stand-in: reads hand out what the test fed, in one piece.
class FeedDevice : public QIODevice
{
public:
    // Opened Unbuffered so QIODevice keeps no read cache of its own. Every read goes straight to
    // readData, and bytesAvailable reports exactly what the test has fed but not yet read.
    FeedDevice() { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    void Feed(const QByteArray& bytes) { pending_ += bytes; }
    qint64 bytesAvailable() const override { return pending_.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Hands out as much as the caller asks for, up to everything pending, then drops those
        // bytes from the front.
        const qint64 n = qMin<qint64>(maxSize, pending_.size());
        memcpy(data, pending_.constData(), static_cast<size_t>(n));
        pending_.remove(0, static_cast<int>(n));
        return n;
    }
    // Writes are accepted and discarded.
    qint64 writeData(const char*, qint64 len) override { return len; }

private:
    QByteArray pending_;
};

// Remembers the lines it is given; a hook may act on one of them.
class ListeningState : public morvel_gui::State
{
public:
    // Built with no parent and an empty name; only the line hooks matter to these tests.
    ListeningState() : State(nullptr, "") {}
    void HandleLine(const char* line) override
    {
        seen.push_back(line);
        if (onLine)
            onLine(line);
    }
    const char* ClassName() const override { return "ListeningState"; }
    std::vector<std::string> seen;
    std::function<void(const std::string&)> onLine;
};

struct ReadLoopFixture : ::testing::Test
{
    // holder is a second shared pointer to the same state. The loop reads the current state
    // through holder, so assigning holder hands later lines to another state.
    ReadLoopFixture() : state(new ListeningState()), holder(state), loop(&device, &holder) {}
    FeedDevice device;
    boost::shared_ptr<ListeningState> state;
    boost::shared_ptr<morvel_gui::State> holder;
    ReadLoop loop;
};

using Lines = std::vector<std::string>;

TEST_F(ReadLoopFixture, EveryLineGoesToTheCurrentStateOnce)
{
    int beats = 0;
    QObject::connect(&loop, &ReadLoop::LineHandled, [&] { ++beats; });
    // \r\n and a lone \r both end a line, and the \x01 byte is dropped, so the lines are A and B.
    // "part" has no end yet and waits in the loop until "ial\r" completes it as "partial".
    device.Feed("A\r\nB\x01\rpart");
    loop.Run();
    device.Feed("ial\r");
    loop.Run();
    loop.Run(); // nothing waiting
    EXPECT_EQ(state->seen, (Lines{"A", "B", "partial"}));
    // LineHandled fires once per delivered line, so three lines give three beats. The empty third
    // Run adds none.
    EXPECT_EQ(beats, 3);
}

TEST_F(ReadLoopFixture, AStateReplacedWhileHandlingGetsNoMoreLines)
{
    auto next = boost::shared_ptr<ListeningState>(new ListeningState());
    ListeningState* first = state.get();
    first->onLine = [&](const std::string& line) {
        if (line == "switch")
            holder = next; // the old state is still running here
    };
    // After this reset the holder is the only owner. Assigning holder = next inside the hook would
    // therefore free the first state while its HandleLine is still running, unless the loop keeps
    // its own reference. The test expects the hook to go on running safely.
    state.reset(); // only the holder keeps the first state now
    std::vector<std::string> firstSeen;
    // Replaces the hook set above before anything is fed, so only this one runs. It copies seen on
    // each line, which reads the first state after the switch.
    first->onLine = [&, first](const std::string& line) {
        firstSeen = first->seen; // still alive after the holder let go
        if (line == "switch")
            holder = next;
    };
    device.Feed("one\rswitch\rtwo\r");
    loop.Run();
    EXPECT_EQ(firstSeen, (Lines{"one", "switch"}));
    EXPECT_EQ(next->seen, Lines{"two"});
}

// The queued Run fires inside the nested loop while the outer Run is still handling "gate". The
// test expects it to add nothing then, and expects "later" to be handled only after "after", in
// arrival order.
TEST_F(ReadLoopFixture, ANestedEventLoopDoesNotReenterTheLinesInHand)
{
    // A message box shown while "gate" is handled: another read arrives during it.
    state->onLine = [&](const std::string& line) {
        if (line != "gate")
            return;
        device.Feed("later\r");
        QEventLoop nested;
        QTimer::singleShot(0, &loop, &ReadLoop::Run); // the queued readyRead
        QTimer::singleShot(10, &nested, &QEventLoop::quit);
        nested.exec();
        EXPECT_EQ(state->seen, (Lines{"gate"})); // nothing handled inside
    };
    device.Feed("gate\rafter\r");
    loop.Run();
    EXPECT_EQ(state->seen, (Lines{"gate", "after", "later"}));
}

// Report lines, each told apart by its number.
QByteArray ReportLines(int first, int count, Lines& expected)
{
    // Lines differ only in their third field. For first 0 and count 3 the numbers are 0, 1 and 2,
    // so every line is unique and ordering mistakes show up.
    QByteArray bytes;
    for (int i = first; i < first + count; ++i) {
        expected.push_back("( 1,0," + std::to_string(i) + ",300,0,0,0,0,0,0,0,0,0,0,0,0,0,0,F00");
        bytes += QByteArray::fromStdString(expected.back()) + "\r\n";
    }
    return bytes;
}

TEST_F(ReadLoopFixture, ABacklogOfSeveralBuffersIsHandledInFullAndInOrder)
{
    TempAppDir app;
    int overflows = 0;
    QObject::connect(&loop, &ReadLoop::Overflow, [&] { ++overflows; });
    ASSERT_TRUE(loop.StartRecording(app.file("RecordFiles/r.log"), "Start class morvel_gui::X\r\n", 5000));
    Lines expected;
    device.Feed(ReportLines(0, 400, expected)); // about 20 KB, as after a stalled window
    // The backlog exceeds two buffer sizes, so one Run must refill its buffer at least twice
    // without dropping or reordering lines.
    ASSERT_GT(device.bytesAvailable(), 2 * ReceiveBuffer::kSize);
    loop.Run();
    EXPECT_EQ(state->seen, expected);
    EXPECT_EQ(overflows, 0);
    EXPECT_EQ(loop.DroppedLines(), 0);
    loop.StopRecording();
    QByteArray body;
    for (const std::string& line : expected)
        body += QByteArray::fromStdString(line) + "\r\n";
    // The header's \r\n is written as \r\r\n, while each body line ends in \r\n.
    EXPECT_EQ(app.read("RecordFiles/r.log"), "Start class morvel_gui::X\r\r\n" + body);
}

TEST_F(ReadLoopFixture, ABacklogBeyondOneRunIsReadOnInAQueuedRun)
{
    Lines expected;
    device.Feed(ReportLines(0, 3000, expected)); // far more than one run reads
    loop.Run();
    // One Run stops after a bounded amount, leaving lines unread. qWaitFor spins the event loop,
    // so queued runs read the rest without any new readyRead.
    ASSERT_LT(state->seen.size(), expected.size()) << "one run reads a bounded amount";
    ASSERT_FALSE(state->seen.empty());
    // No new bytes arrive, so the port signals nothing: the loop goes on by itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->seen.size() == expected.size(); }, 30000));
    EXPECT_EQ(state->seen, expected);
}

TEST_F(ReadLoopFixture, ABacklogIsNotReadOnOnceReadingIsNoLongerAllowed)
{
    bool allowed = true;
    loop.SetReadAllowed([&] { return allowed; });
    state->onLine = [&](const std::string& line) {
        if (line == "pause")
            allowed = false; // the window let go of the port
    };
    // Reading is refused from "pause" on, yet "in hand" is already in the buffer and still gets
    // delivered. The long run of w bytes and "later" stay on the device until reading is allowed
    // again.
    device.Feed("before\rpause\rin hand\r" + QByteArray(ReceiveBuffer::kSize, 'w') + "\rlater\r");
    loop.Run();
    EXPECT_EQ(state->seen, (Lines{"before", "pause", "in hand"}));
    EXPECT_GT(device.bytesAvailable(), 0);
    allowed = true;
    loop.Run();
    EXPECT_EQ(state->seen.back(), "later");
}

TEST_F(ReadLoopFixture, ALineWithoutAnEndWithinTheBufferIsDroppedCountedAndLogged)
{
    TempAppDir app;
    LogCapture log;
    std::vector<int> overflows;
    QObject::connect(&loop, &ReadLoop::Overflow, [&](int lines) { overflows.push_back(lines); });
    ASSERT_TRUE(loop.StartRecording(app.file("RecordFiles/r.log"), "Start class morvel_gui::X\r\n", 5000));
    // 10240 bytes with no line end exceed the 8192-byte buffer. That line is dropped once, and the
    // bytes up to the next \r are discarded rather than delivered.
    device.Feed("before\r" + QByteArray(10240, 'x'));
    loop.Run();
    device.Feed("\rafter\r");
    loop.Run();
    EXPECT_EQ(state->seen, (Lines{"before", "after"}));
    EXPECT_EQ(overflows, std::vector<int>{1});
    EXPECT_EQ(loop.DroppedLines(), 1);
    EXPECT_EQ(log.Messages(),
              QStringList{"Overflow: 1 received line dropped (no line end within 8192 bytes), "
                          "1 since the port was opened"});
    loop.StopRecording();
    EXPECT_EQ(app.read("RecordFiles/r.log"),
              "Start class morvel_gui::X\r\r\nbefore\r\n"
              "Overflow: 1 received line dropped here (no line end within 8192 bytes)\r\n"
              "after\r\n");
    // The overflow remark appears in the file but is not counted, so Count is 2: before and after.
    EXPECT_EQ(loop.recorder().Count(), 2) << "the remark is no received line";

    // A port open starts the count again.
    loop.Reset();
    EXPECT_EQ(loop.DroppedLines(), 0);
    device.Feed(QByteArray(ReceiveBuffer::kSize, 'y') + "\r");
    loop.Run();
    EXPECT_EQ(log.Messages().last(), "Overflow: 1 received line dropped (no line end within 8192 bytes), "
                                     "1 since the port was opened");
}

TEST_F(ReadLoopFixture, RecordingStopsAtExactlyItsLimit)
{
    TempAppDir app;
    int limits = 0;
    QObject::connect(&loop, &ReadLoop::RecordLimitReached, [&] {
        ++limits;
        loop.StopRecording(); // what the window does on this signal
    });
    ASSERT_TRUE(loop.StartRecording(app.file("RecordFiles/r.log"), "Start class morvel_gui::X\r\n", 5000));
    QByteArray bytes;
    // Lines are fed in chunks of just over 3000 bytes, so the limit of 5000 is crossed in the
    // middle of one Run.
    for (int i = 0; i < 5001; ++i) {
        bytes += "L" + QByteArray::number(i) + "\r";
        if (bytes.size() > 3000) {
            device.Feed(bytes);
            loop.Run();
            bytes.clear();
        }
    }
    device.Feed(bytes + "beyond\r");
    loop.Run();
    EXPECT_EQ(limits, 1);
    EXPECT_FALSE(loop.Recording());
    const QByteArray file = app.read("RecordFiles/r.log");
    EXPECT_TRUE(file.startsWith("Start class morvel_gui::X\r\r\nL0\r\n"));
    EXPECT_TRUE(file.endsWith("L4999\r\n"));
    // The header line holds one \r\n and the 5000 body lines (L0 to L4999) add 5000 more, making
    // 5001. Line L5000 and "beyond" reach the states but not the file.
    EXPECT_EQ(file.count("\r\n"), 5001);
    EXPECT_EQ(state->seen.size(), 5002u); // the states get every line
}

TEST_F(ReadLoopFixture, EveryReadIsInTheRecordFileOnceItsLinesAreHandled)
{
    TempAppDir app;
    ASSERT_TRUE(loop.StartRecording(app.file("RecordFiles/r.log"), "Start class morvel_gui::X\r\n", 5000));
    EXPECT_EQ(app.read("RecordFiles/r.log"), QByteArray("Start class morvel_gui::X\r\r\n"));
    device.Feed("A\rB\rpart");
    loop.Run();
    // After each Run the finished lines are already in the file, while "part" stays out until its
    // line end arrives.
    EXPECT_EQ(app.read("RecordFiles/r.log"), QByteArray("Start class morvel_gui::X\r\r\nA\r\nB\r\n"));
    device.Feed("ial\r");
    loop.Run();
    EXPECT_EQ(app.read("RecordFiles/r.log"),
              QByteArray("Start class morvel_gui::X\r\r\nA\r\nB\r\npartial\r\n"));
    EXPECT_TRUE(loop.StopRecording());
}

// The simulated bridge on a pseudo-terminal, read as the console reads its port.
struct ReadLoopOnAPort : ReadLoopFixture
{
    // portLoop reads the pseudo-terminal port, with readyRead wired to Run as in the console. It
    // shares holder, and so the listening state, with the fixture's own loop.
    ReadLoopOnAPort() : portLoop(&port, &holder)
    {
        port.setPortName(QString::fromStdString(sim.slavePath()));
        port.setQueryMode(EventDriven);
        QObject::connect(&port, &QIODevice::readyRead, &portLoop, &ReadLoop::Run);
    }
    BridgeSim sim;
    Win_SerialPort port;
    ReadLoop portLoop;
};

TEST_F(ReadLoopOnAPort, ABurstWhileTheGuiThreadIsBlockedReachesTheStateAndTheRecorderInOrder)
{
    ASSERT_TRUE(sim.ok());
    ASSERT_TRUE(port.open(QIODevice::ReadWrite));
    TempAppDir app;
    int overflows = 0;
    QObject::connect(&portLoop, &ReadLoop::Overflow, [&] { ++overflows; });
    ASSERT_TRUE(
        portLoop.StartRecording(app.file("RecordFiles/r.log"), "Start class morvel_gui::X\r\n", 5000));
    Lines expected;
    ReportLines(0, 400, expected);
    // The 500 ms sleep keeps the event loop from running, so the whole 20 KB burst piles up in the
    // port before any Run happens.
    sim.SendLinesAtOnce(expected); // 20 KB in one write
    // The window is busy with something else meanwhile; the block is what this test is about.
    QThread::msleep(500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->seen.size() >= expected.size(); }, 30000));
    EXPECT_EQ(state->seen, expected);
    EXPECT_EQ(overflows, 0);
    portLoop.StopRecording();
    const QList<QByteArray> recorded = app.read("RecordFiles/r.log").split('\n');
    // Splitting on \n gives the header, 400 lines and an empty piece after the final \n. Each line
    // keeps its \r because only \n was split on.
    ASSERT_EQ(recorded.size(), qsizetype(expected.size()) + 2); // header and the empty end
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(recorded[qsizetype(i) + 1].toStdString(), expected[i] + "\r");
    port.close();
}

} // namespace
