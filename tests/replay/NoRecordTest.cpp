/*
 * Checks that with no record open, reached by starting without a file, by a refused open, or by a
 * record removed before Play reopens it, Play turns on and the timer ticks at its interval without
 * moving, caching, logging or touching any file, and that a record opened afterwards plays
 * normally. NoRecordPlay::ReachNoRecord brings each way to that point with Play off.
 * RecordFolderWatch counts inotify opens and reads in the record folder, and OpenDescriptorsInto
 * counts this process's descriptors naming a file there.
 */
#include "ReplayFixture.h"
#include "qtlib/QtWindowImp.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <ostream>

#include <sys/inotify.h>
#include <unistd.h>

using replay_test::FingerLines;
using replay_test::Record;
using replay_test::ReplayTest;

namespace {

// Opens and reads of any file in one folder, as the kernel reports them.
class RecordFolderWatch
{
public:
    explicit RecordFolderWatch(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // A watch on a folder reports events of the files in it.
        EXPECT_GE(inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS), 0);
    }
    ~RecordFolderWatch() { ::close(fd_); }
    RecordFolderWatch(const RecordFolderWatch&) = delete;
    RecordFolderWatch& operator=(const RecordFolderWatch&) = delete;

    // The number of events since the last call.
    int Take()
    {
        int events = 0;
        alignas(inotify_event) char buffer[4096];
        ssize_t got;
        while ((got = ::read(fd_, buffer, sizeof buffer)) > 0) {
            // One event per step, each its header plus len name bytes; the non-blocking read
            // returns -1 when the queue is empty.
            for (ssize_t at = 0; at < got; ++events) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return events;
    }

private:
    int fd_;
};

// The descriptors of this process that name a file in folder.
int OpenDescriptorsInto(const QString& folder)
{
    // Resolved and ending in a slash, so it matches the resolved link targets and no folder whose
    // name merely starts the same.
    const QString prefix = QDir(folder).canonicalPath() + QLatin1Char('/');
    int count = 0;
    // Each entry there is a symbolic link to what that descriptor names.
    for (const QFileInfo& fd :
         QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
        if (fd.symLinkTarget().startsWith(prefix))
            ++count;
    return count;
}

enum class NoRecordWay { StartedWithoutAFile, OpenFailed, ReopenAtTheEndFailed };

struct NoRecordCase
{
    const char* name;
    NoRecordWay way;
};

// Lets gtest print a case by its name.
void PrintTo(const NoRecordCase& param, std::ostream* os)
{
    *os << param.name;
}

class NoRecordPlay : public ReplayTest, public ::testing::WithParamInterface<NoRecordCase>
{
protected:
    // Brings the viewer to having no record open, with Play off.
    void ReachNoRecord()
    {
        folder = app.file(QStringLiteral("RecordFiles"));
        // A twenty-line flag record inside the watched folder.
        const QString played = Write("RecordFiles/played.log", Record("CoreNormalFlag", FingerLines(20)));
        switch (GetParam().way) {
        case NoRecordWay::StartedWithoutAFile:
            Start();
            break;
        case NoRecordWay::OpenFailed:
            Start(played);
            for (int i = 0; i < 3; ++i)
                window->Replay();
            Action("action_Play")->trigger(); // paused part-way
            // The empty file is refused, leaving no record open.
            prompt.AnswerFile(Write("RecordFiles/empty.log", ""));
            Action("actionOpen")->trigger();
            ASSERT_EQ(window->windowTitle(), "NimboReplay");
            break;
        case NoRecordWay::ReopenAtTheEndFailed:
            Start(played);
            PlayOut();
            // Play at the end opens the file again: it is gone.
            ASSERT_TRUE(QFile::remove(played));
            break;
        }
        // Play is off however the state was reached.
        ASSERT_FALSE(Action("action_Play")->isChecked());
    }
    QString Log() const
    {
        // Flushed so the text browser holds every line logged so far.
        window->Bridge()->FlushLog();
        return window->findChild<QTextBrowser*>("textBrowser")->toPlainText();
    }

    QString folder;
};

TEST_P(NoRecordPlay, PlayStaysOnAndTheTimerPlaysNothing)
{
    ASSERT_NO_FATAL_FAILURE(ReachNoRecord());
    const qint64 position = window->Position();
    const size_t cached = window->LineCache().size();
    const int progress = window->Progress()->value();
    const QString log = Log();
    // Created after the setup, so its file events are not counted.
    RecordFolderWatch watch(folder);

    Action("action_Play")->trigger();
    EXPECT_TRUE(Action("action_Play")->isChecked());
    EXPECT_FALSE(Action("actionStep_Backward")->isEnabled());
    EXPECT_FALSE(Action("actionStep_Forward")->isEnabled());
    QTimer* timer = window->ReplayTimer();
    ASSERT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), window->Interval());
    EXPECT_EQ(window->windowTitle(), "NimboReplay");
    // Drains the events Play's own attempt caused, so only ticks are measured from here.
    watch.Take(); // what Play itself tried

    // The ticks come no faster than the interval and touch no file.
    QElapsedTimer clock;
    clock.start();
    QSignalSpy ticks(timer, &QTimer::timeout);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 20, 30000);
    const qint64 elapsedMs = clock.nsecsElapsed() / 1000000;
    // Ticks no faster than the interval allows, with two spare: at 50 ms over 1000 ms, at most 22.
    EXPECT_LE(ticks.count(), elapsedMs / window->Interval() + 2);
    EXPECT_TRUE(Action("action_Play")->isChecked());
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(window->Position(), position);
    EXPECT_EQ(window->LineCache().size(), cached);
    EXPECT_EQ(window->Progress()->value(), progress);
    EXPECT_EQ(Log(), log);
    EXPECT_EQ(watch.Take(), 0) << "a tick opened or read a record";
    // No descriptor is left open into the folder.
    EXPECT_EQ(OpenDescriptorsInto(folder), 0);
    EXPECT_TRUE(prompt.Messages().isEmpty());
}

TEST_P(NoRecordPlay, ARecordOpenedAfterwardsPlaysAsUsual)
{
    ASSERT_NO_FATAL_FAILURE(ReachNoRecord());
    Action("action_Play")->trigger();
    ASSERT_TRUE(Action("action_Play")->isChecked());

    const QString next = Write("next.log", Record("CoreNormalFlag", FingerLines(3)));
    prompt.AnswerFile(next);
    Action("actionOpen")->trigger();
    // The title now names the opened record.
    EXPECT_EQ(window->windowTitle(), "NimboReplay - " + next);
    // The open keeps Play on and starts the new record from the beginning, with an empty cache and
    // five header lines plus three.
    EXPECT_TRUE(Action("action_Play")->isChecked());
    EXPECT_TRUE(window->ReplayTimer()->isActive());
    EXPECT_FALSE(Action("actionStep_Forward")->isEnabled());
    EXPECT_EQ(window->Position(), 0);
    EXPECT_TRUE(window->LineCache().empty());
    EXPECT_EQ(window->Progress()->maximum(), 5 + 3);

    // Play turns itself off at the record's end.
    QTRY_VERIFY_WITH_TIMEOUT(!Action("action_Play")->isChecked(), 30000);
    EXPECT_EQ(window->Position(), 5 + 3);
    EXPECT_EQ(window->Progress()->value(), window->Progress()->maximum());
    EXPECT_FALSE(window->ReplayTimer()->isActive());
    EXPECT_TRUE(Action("actionStep_Forward")->isEnabled());
    // A report line of the played record reaches the log; the log is printed on failure.
    EXPECT_TRUE(Log().contains("( 1,0,140,300")) << Log().toStdString();
}

// The three ways, each test named after its case.
INSTANTIATE_TEST_SUITE_P(
    Table, NoRecordPlay,
    ::testing::Values(NoRecordCase{"StartedWithoutAFile", NoRecordWay::StartedWithoutAFile},
                      NoRecordCase{"OpenFailed", NoRecordWay::OpenFailed},
                      NoRecordCase{"ReopenAtTheEndFailed", NoRecordWay::ReopenAtTheEndFailed}),
    [](const ::testing::TestParamInfo<NoRecordCase>& info) { return info.param.name; });

} // namespace
