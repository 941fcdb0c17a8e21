#include "console/ReadLoop.h"
#include "state/State.h"
#include "support/TempAppDir.h"

#include <QEventLoop>
#include <QIODevice>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A port stand-in: reads hand out what the test fed, in one piece.
class FeedDevice : public QIODevice
{
public:
    FeedDevice() { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    void Feed(const QByteArray& bytes) { pending_ += bytes; }
    qint64 bytesAvailable() const override { return pending_.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = qMin<qint64>(maxSize, pending_.size());
        memcpy(data, pending_.constData(), static_cast<size_t>(n));
        pending_.remove(0, static_cast<int>(n));
        return n;
    }
    qint64 writeData(const char*, qint64 len) override { return len; }

private:
    QByteArray pending_;
};

// Remembers the lines it is given; a hook may act on one of them.
class ListeningState : public morvel_gui::State
{
public:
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
    device.Feed("A\r\nB\x01\rpart");
    loop.Run();
    device.Feed("ial\r");
    loop.Run();
    loop.Run(); // nothing waiting
    EXPECT_EQ(state->seen, (Lines{"A", "B", "partial"}));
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
    state.reset(); // only the holder keeps the first state now
    std::vector<std::string> firstSeen;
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

TEST_F(ReadLoopFixture, OverflowDropsTheReadAndTheTail)
{
    int overflows = 0;
    QObject::connect(&loop, &ReadLoop::Overflow, [&] { ++overflows; });
    device.Feed("tail");
    loop.Run();
    device.Feed(QByteArray(4096, 'x'));
    loop.Run();
    device.Feed("next\r");
    loop.Run();
    EXPECT_EQ(overflows, 1);
    EXPECT_EQ(state->seen, Lines{"next"});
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
    EXPECT_EQ(file.count("\r\n"), 5001);
    EXPECT_EQ(state->seen.size(), 5002u); // the states get every line
}

} // namespace
