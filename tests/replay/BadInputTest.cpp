/*
 * Drives the replay viewer through the ReplayTest fixture with records that are empty, missing,
 * headerless, random binary, overlong, removed or cut short while playing, too large, not regular
 * files, or full of markup, checking that each either plays to its end or is refused with the bare
 * window title and no prompt message. Start opens a path, Write puts a file in the test folder and
 * returns its path, and PlayOut steps until Play turns itself off. OpenWatch reads the kernel's
 * inotify events for one file, to count how often the viewer opens and closes a record.
 * NotARecordTest repeats one test for a FIFO, a folder and a device.
 */
#include "RecordLines.h"
#include "ReplayFixture.h"
#include "qtlib/QtWindowImp.h"
#include "state/State.h"
#include "support/UnusualPaths.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QTextBrowser>
#include <QTimer>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using replay_test::FingerLines;
using replay_test::Record;
using replay_test::ReplayTest;

namespace {

TEST_F(ReplayTest, EmptyFileOpensNothing)
{
    NimboReplay& w = Start(Write("flag.log", Record("CoreNormalFlag", FingerLines(2))));
    // The empty file is refused after a good record was open, so the Replay step below shows
    // whether the earlier stream was dropped or kept.
    EXPECT_FALSE(w.OpenLogFile(Write("empty.log", "")));
    EXPECT_EQ(w.windowTitle(), "NimboReplay");
    w.Replay();
    EXPECT_EQ(w.Position(), 0) << "the previous stream is gone";
    EXPECT_TRUE(prompt.Messages().isEmpty());
}

TEST_F(ReplayTest, MissingFileOpensNothing)
{
    NimboReplay& w = Start(app.file("absent.log"));
    EXPECT_EQ(w.windowTitle(), "NimboReplay");
    EXPECT_FALSE(Action("action_Play")->isChecked());
}

TEST_F(ReplayTest, FileWithoutHeaderPlaysIntoTheStartState)
{
    NimboReplay& w = Start();
    // Taken before the open: a bare file names no state, so the start state, CoreDebug, must still
    // be the one in place afterwards.
    const boost::shared_ptr<morvel_gui::State> start = w.CurrentState();
    ASSERT_TRUE(w.OpenLogFile(Write("bare.log", "( 1,0,5,5\r\n( 1,0,6,5\r\n")));
    ASSERT_TRUE(start);
    EXPECT_STREQ(start->ClassName(), "CoreDebug");
    EXPECT_EQ(w.CurrentState(), start);
    // PlayOut's count is one more than the lines played: two lines, Position 2, then one step that
    // finds the end.
    EXPECT_EQ(PlayOut(), 3);
    EXPECT_EQ(w.Position(), 2);
}

TEST_F(ReplayTest, BinaryFilePlaysToItsEnd)
{
    // 256 KiB of random bytes; the fixed seed 7 makes every run see the same file.
    QByteArray bytes(256 * 1024, '\0');
    QRandomGenerator random(7);
    for (char& c : bytes)
        c = char(random.bounded(256));
    const QString path = Write("binary.log", bytes);
    NimboReplay& w = Start(path);
    // The maximum is set when the file is opened, so it is the line count the play must reach.
    const int lines = w.Progress()->maximum();
    PlayOut();
    EXPECT_FALSE(Action("action_Play")->isChecked());
    EXPECT_EQ(w.Position(), lines);
    EXPECT_EQ(int(w.LineCache().size()), lines);
    // Cutting lines never adds bytes, so the cache can hold no more than the file.
    EXPECT_LE(CachedBytes(), size_t(bytes.size()));
}

TEST_F(ReplayTest, LinesOfMegabytesAreCutToTheLongestRecordLine)
{
    std::vector<std::string> lines = FingerLines(1);
    lines.push_back(std::string(4 * 1024 * 1024, '1'));
    lines.push_back("( 1," + std::string(2 * 1024 * 1024, '9'));
    lines.push_back(FingerLines(2)[1]);
    const QByteArray record = Record("CoreNormalFlag", lines);
    NimboReplay& w = Start(Write("huge.log", record));
    // Five header lines and four record lines: FingerLines(1) gives one, plus the 4 MiB line, the
    // 2 MiB report line and one finger line.
    EXPECT_EQ(w.Progress()->maximum(), 5 + 4);
    PlayOut();
    EXPECT_EQ(w.Position(), 9);
    for (const std::string& line : w.LineCache())
        EXPECT_LE(line.size(), size_t(replay::kMaxLineLength));
    // Nine cached lines, each cut to at most kMaxLineLength, bound the total.
    EXPECT_LE(CachedBytes(), size_t(9 * replay::kMaxLineLength));
}

TEST_F(ReplayTest, FileRemovedWhilePlayingEndsQuietly)
{
    const QString path = Write("gone.log", Record("CoreNormalFlag", FingerLines(20)));
    NimboReplay& w = Start(path);
    for (int i = 0; i < 8; ++i)
        w.Replay();
    // The record stays open while playing, so the unlinked file may still be read on; only the
    // eight steps already taken are required.
    ASSERT_TRUE(QFile::remove(path));
    PlayOut();
    EXPECT_FALSE(Action("action_Play")->isChecked());
    EXPECT_GE(w.Position(), 8);
    // At the end Play opens the file again, which is gone: Play stays on and nothing plays.
    Action("action_Play")->trigger();
    ExpectPlayOnWithNothingToPlay();
}

TEST_F(ReplayTest, FileCutShortWhilePlayingEndsQuietly)
{
    const QString path = Write("cut.log", Record("CoreNormalFlag", FingerLines(5000)));
    NimboReplay& w = Start(path);
    for (int i = 0; i < 8; ++i)
        w.Replay();
    // After eight steps the file is emptied under the open descriptor, so play stops before the
    // counted maximum.
    ASSERT_TRUE(QFile::resize(path, 0));
    PlayOut();
    EXPECT_FALSE(Action("action_Play")->isChecked());
    EXPECT_LT(w.Position(), w.Progress()->maximum());
    // The cache holds exactly the lines that were played, none beyond what was read.
    EXPECT_EQ(size_t(w.Position()), w.LineCache().size());
}

TEST_F(ReplayTest, LineCacheHoldsNoMoreThanTheFile)
{
    const QByteArray record = Record("CoreNormalFlag", FingerLines(300));
    NimboReplay& w = Start(Write("r.log", record));
    PlayOut();
    EXPECT_EQ(w.LineCache().size(), size_t(w.Progress()->maximum()));
    EXPECT_LE(CachedBytes(), size_t(record.size()));
    // Played again from the start: the cache is refilled, not appended to.
    Action("action_Play")->trigger();
    PlayOut();
    EXPECT_EQ(w.LineCache().size(), size_t(w.Progress()->maximum()));
}

// The opens and closes of one file, as the kernel reports them.
class OpenWatch
{
public:
    // If inotify_init1 fails, fd_ is -1, the add below fails and the EXPECT reports it.
    explicit OpenWatch(const QString& path) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN | IN_CLOSE), 0);
    }
    ~OpenWatch() { ::close(fd_); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // "open" and "close" since the last call; the kernel merges equal events in a row.
    std::vector<std::string> Take()
    {
        std::vector<std::string> events;
        // Aligned so the cast below reads each event header at a valid address.
        alignas(inotify_event) char buffer[4096];
        ssize_t got;
        // The descriptor is non-blocking, so read returns -1 once the queue is empty and the loop
        // ends.
        while ((got = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                events.push_back(event->mask & IN_OPEN ? "open" : "close");
                // Each event is its header plus len name bytes; for a watch on the file itself no
                // name follows.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return events;
    }

private:
    int fd_;
};

// Whatever takes the record's path after it was opened is never read: one open counts the lines,
// reads the header and plays, and Play at the end opens it once again.
TEST_F(ReplayTest, RecordIsOpenedOnceForEachOpenAndStaysOpenWhilePlaying)
{
    const QString path = Write("r.log", Record("CoreNormalFlag", FingerLines(3)));
    OpenWatch watch(path);
    NimboReplay& w = Start(path);
    // Start has opened the record and not yet closed it: counting, header and play share that one
    // open.
    EXPECT_EQ(watch.Take(), std::vector<std::string>{"open"});
    PlayOut();
    // Only at the end of play is the record closed.
    EXPECT_EQ(watch.Take(), std::vector<std::string>{"close"});
    Action("action_Play")->trigger();
    EXPECT_EQ(watch.Take(), std::vector<std::string>{"open"});
    // Five header lines and three finger lines, plus the step that finds the end.
    EXPECT_EQ(PlayOut(), 5 + 3 + 1);
    EXPECT_EQ(w.Position(), 5 + 3);
}

TEST_F(ReplayTest, FifoPutInPlaceOfTheRecordBeforePlayAgainIsRefusedWithoutWaiting)
{
    const QString path = Write("r.log", Record("CoreNormalFlag", FingerLines(3)));
    Start(path);
    PlayOut();
    FifoGuard guard;
    ASSERT_TRUE(QFile::remove(path));
    // The record is replaced by a FIFO before Play reopens it; an open for reading of a FIFO with
    // no writer would wait, which the guard detects.
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    guard.Watch(path);
    Action("action_Play")->trigger();
    EXPECT_FALSE(guard.fired()) << "the open waited for a writer";
    // Refused: Play stays on with nothing to play.
    ExpectPlayOnWithNothingToPlay();
}

// Sparse, so it costs no disk; counted, its line feeds could pass what an int holds.
TEST_F(ReplayTest, RecordPastTheSizeLimitIsRefusedBeforeItIsRead)
{
    NimboReplay& w = Start(Write("flag.log", Record("CoreNormalFlag", FingerLines(2))));
    const QString path = app.file("huge.log");
    QFile huge(path);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // Resizing an empty file leaves it sparse: one byte over the limit, all zeros, no disk blocks.
    ASSERT_TRUE(huge.resize(replay::kMaxRecordBytes + 1));
    huge.close();
    // Refused by size before any line is counted.
    EXPECT_EQ(w.CountLogLines(QFile::encodeName(path).constData()), 0);
    EXPECT_FALSE(w.OpenLogFile(path));
    EXPECT_EQ(w.windowTitle(), "NimboReplay");
    w.Replay();
    EXPECT_EQ(w.Position(), 0) << "the previous stream is gone";
    EXPECT_TRUE(prompt.Messages().isEmpty()) << "refused as an unreadable record is";
}

TEST_F(ReplayTest, MarkupInALineIsShownAsWritten)
{
    NimboReplay& w = Start(Write("m.log", "<b>bold</b> & <img src=\"x\">\n"));
    w.Replay();
    // The log is flushed so the text browser holds the line before it is read.
    w.Bridge()->FlushLog();
    // Tags and the entity stay literal text; the line end is not shown.
    EXPECT_EQ(w.findChild<QTextBrowser*>("textBrowser")->toPlainText(), "<b>bold</b> & <img src=\"x\">");
}

} // namespace

namespace {

// A path that exists but is no regular file: a FIFO, a folder or a never-ending device.
class NotARecordTest : public ReplayTest, public ::testing::WithParamInterface<const char*>
{
protected:
    QString MakePath()
    {
        // Any parameter other than fifo or folder gives /dev/zero.
        const std::string kind = GetParam();
        if (kind == "fifo") {
            const QString path = app.file("pipe.log");
            EXPECT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            return path;
        }
        if (kind == "folder") {
            const QString path = app.file("folder.log");
            // A folder that carries a record's name, so only its type can refuse it.
            EXPECT_TRUE(QDir().mkpath(path));
            return path;
        }
        return QStringLiteral("/dev/zero");
    }
};

TEST_P(NotARecordTest, IsRefusedAsAnUnreadableRecordAtStartAndOnOpen)
{
    const QString path = MakePath();
    // Refused at start as well: no title, no message.
    NimboReplay& w = Start(path);
    EXPECT_EQ(w.windowTitle(), "NimboReplay");
    EXPECT_TRUE(prompt.Messages().isEmpty());

    ASSERT_TRUE(w.OpenLogFile(Write("flag.log", Record("CoreNormalFlag", FingerLines(2)))));
    // Opened over a good record, so the Replay step below shows the earlier stream is gone too.
    EXPECT_FALSE(w.OpenLogFile(path));
    EXPECT_TRUE(prompt.Messages().isEmpty());
    EXPECT_EQ(w.windowTitle(), "NimboReplay");
    w.Replay();
    EXPECT_EQ(w.Position(), 0) << "the previous stream is gone";
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotARecordTest, ::testing::Values("fifo", "folder", "device"));

} // namespace
