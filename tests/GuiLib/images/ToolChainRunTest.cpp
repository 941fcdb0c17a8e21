// Runaway tool chains: floods of output, children left in the background, scripts that never end.
#include "ToolChainFixture.h"

#include "images/LogViewTail.h"
#include "images/MorvelGenerator.h"
#include "platform/ProcessGroups.h"
#include "support/LoopGaps.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <csignal>

namespace {

// One step script per case. The output size is checked against output.bin and `leftOut` against
// the note at the top of the view.
struct FloodCase
{
    const char* name;
    const char* steps;
    qint64 bytes; // the whole output, which the steps also keep in output.bin
    bool leftOut; // more lines than the view keeps
};

class ToolChainFlood : public ToolChainFixture, public ::testing::WithParamInterface<FloodCase>
{
};

TEST_P(ToolChainFlood, ViewKeepsABoundedTailAndTheLogFileAllOfIt)
{
    const FloodCase& c = GetParam();
    const QString folder = MakeToolChain();
    UseSteps(QString::fromLatin1(c.steps));
    QTextEdit view;
    MorvelGenerator generator;
    RunWatcher run(&generator);
    const QString logFile = app.file(QStringLiteral("run.log"));
    generator.SetRunLog(logFile);

    // The event loop keeps turning while the output pours in.
    LoopGaps gaps;
    // The flood gets up to 120 s to end. The longest gap is read right after the result, before
    // the checks below do their own work.
    ASSERT_TRUE(generator.Generate(folder, WriteXml(), &view));
    ASSERT_TRUE(run.WaitForResult(120000));
    const qint64 longestGap = gaps.Longest();
    EXPECT_EQ(run.Finishes(), 1);
    EXPECT_LT(longestGap, 5000);

    // All of it, each line ending in CR LF.
    QByteArray output = Read(folder + QStringLiteral("/output.bin"));
    EXPECT_EQ(output.size(), c.bytes);
    // The log must equal the whole output with every line ending as CR LF. Replacing CR LF with LF
    // first keeps an existing CR LF from becoming CR CR LF.
    EXPECT_TRUE(Read(logFile) == output.replace("\r\n", "\n").replace("\n", "\r\n"));
    const QTextDocument* document = view.document();
    // However much arrives, including the single 50-megabyte line, the view keeps at most
    // kMaxLines blocks, each bounded in length.
    EXPECT_LE(document->blockCount(), LogViewTail::kMaxLines);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        ASSERT_LE(block.text().size(), LogViewTail::kMaxLineChars + 1) << block.blockNumber();
    const QString first = document->begin().text();
    // The note of left-out lines appears exactly when the case expects it. One long line leaves no
    // earlier line out, so no note appears then.
    EXPECT_EQ(first.startsWith(QLatin1String("[")) &&
                  first.contains(QLatin1String("earlier lines are not shown")),
              c.leftOut)
        << first.toStdString();
    if (c.leftOut) {
        // The note names the log file, so the reader knows where the full output is.
        EXPECT_TRUE(first.contains(logFile));
    }
}

// 13893 is the size of seq 3000: 9 lines of 2 bytes, 90 of 3, 900 of 4 and 2001 of 5 give 18 + 270
// + 3600 + 10005.
INSTANTIATE_TEST_SUITE_P(
    Output, ToolChainFlood,
    ::testing::Values(FloodCase{"FiftyMegabytesOfLines", "flood_lines.sh", 50000000, true},
                      FloodCase{"OneLineOfFiftyMegabytes", "flood_one_line.sh", 50000000, false},
                      FloodCase{"TenMegabytesOfRandomBytes", "flood_random.sh", 10000000, true},
                      // seq 3000: arrives before the first draw.
                      FloodCase{"ThreeThousandShortLinesAtOnce", "flood_short_lines.sh", 13893, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogViewTail, KeepsTheLastLinesUnderANoteOfTheRest)
{
    QTextEdit view;
    LogViewTail tail;
    tail.Attach(&view, QStringLiteral("/logs/run.log"));
    // Lines are numbered 0 to total - 1 and drawn every 1000 lines, then once at the end, so
    // several draws each trim the view.
    const int total = LogViewTail::kMaxLines * 3 + 7;
    for (int i = 0; i < total; ++i) {
        tail.Add(QByteArray::number(i), i % 2 == 1);
        if (i % 1000 == 999)
            tail.Show();
    }
    tail.Show();
    const QTextDocument* document = view.document();
    // The view holds the note and the last kMaxLines - 1 lines. That leaves total - (kMaxLines -
    // 1) lines out, and the first line shown is number total - kMaxLines + 1.
    ASSERT_EQ(document->blockCount(), LogViewTail::kMaxLines);
    EXPECT_EQ(document->begin().text(),
              QStringLiteral("[%1 earlier lines are not shown here; the whole output is in /logs/run.log]")
                  .arg(total - (LogViewTail::kMaxLines - 1)));
    EXPECT_EQ(document->begin().next().text(), QString::number(total - LogViewTail::kMaxLines + 1));
    EXPECT_EQ(document->lastBlock().text(), QString::number(total - 1));
    EXPECT_EQ(tail.LeftOut(), total - (LogViewTail::kMaxLines - 1));
}

// However the lines come between two draws, the note says how many are not shown.
struct TailCase
{
    const char* name;
    int lines;
    int batch; // lines between two draws
    qint64 leftOut;
};

class LogViewTailBatches : public ::testing::TestWithParam<TailCase>
{
};

TEST_P(LogViewTailBatches, NoteWheneverEarlierLinesAreLeftOut)
{
    const TailCase& c = GetParam();
    QTextEdit view;
    LogViewTail tail;
    tail.Attach(&view, QStringLiteral("/logs/run.log"));
    for (int i = 0; i < c.lines; ++i) {
        tail.Add(QByteArray::number(i), false);
        if ((i + 1) % c.batch == 0)
            tail.Show();
    }
    tail.Show();
    const QTextDocument* document = view.document();
    EXPECT_EQ(tail.LeftOut(), c.leftOut);
    ASSERT_EQ(document->blockCount(), qMin(c.lines, LogViewTail::kMaxLines));
    QTextBlock first = document->begin();
    if (c.leftOut > 0) {
        EXPECT_EQ(
            first.text(),
            QStringLiteral("[%1 earlier lines are not shown here; the whole output is in /logs/run.log]")
                .arg(c.leftOut));
        first = first.next();
    }
    EXPECT_EQ(first.text(), QString::number(c.leftOut));
    EXPECT_EQ(document->lastBlock().text(), QString::number(c.lines - 1));
}

// Exactly kMaxLines lines fit with no note. One more leaves 2 out, not 1, because the note takes a
// block. The count is the same whether the lines come in one draw, two draws or one at a time.
INSTANTIATE_TEST_SUITE_P(
    Draws, LogViewTailBatches,
    ::testing::Values(TailCase{"ThreeThousandAtOnce", 3000, 3000, 3000 - (LogViewTail::kMaxLines - 1)},
                      TailCase{"AsManyAsTheViewKeepsAtOnce", LogViewTail::kMaxLines, LogViewTail::kMaxLines,
                               0},
                      TailCase{"OneMoreAtOnce", LogViewTail::kMaxLines + 1, LogViewTail::kMaxLines + 1, 2},
                      TailCase{"ThreeThousandInTwoDraws", 3000, 1500, 3000 - (LogViewTail::kMaxLines - 1)},
                      TailCase{"OneMoreLineByLine", LogViewTail::kMaxLines + 1, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolChainFixture, ChildLeftInTheBackgroundEndsWithTheRun)
{
    const QString folder = MakeToolChain();
    UseSteps(QStringLiteral("background_child.sh"));
    QTextEdit view;
    MorvelGenerator generator;
    RunWatcher run(&generator);
    ASSERT_TRUE(generator.Generate(folder, WriteXml(), &view));
    ASSERT_TRUE(run.WaitForResult());
    EXPECT_EQ(run.Finishes(), 1);
    // The steps write the background child's id to sleep.pid. An empty or unreadable file gives 0,
    // which the next check rejects.
    const pid_t child = Read(folder + QStringLiteral("/sleep.pid")).trimmed().toInt();
    ASSERT_GT(child, 0);
    // After the run's Finish, the child must be gone within 30 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Alive(child); }, 30000));
}

struct EndCase
{
    const char* name;
    std::function<void(MorvelGenerator&)> end;
    int fails; // results the generator gives
};

class ToolChainEnd : public ToolChainFixture, public ::testing::WithParamInterface<EndCase>
{
};

TEST_P(ToolChainEnd, NeverEndingScriptIsEndedWithItsGroup)
{
    const QString folder = MakeToolChain();
    UseSteps(QStringLiteral("endless.sh"));
    QTextEdit view;
    MorvelGenerator generator;
    RunWatcher run(&generator);
    ASSERT_TRUE(generator.Generate(folder, WriteXml(), &view));
    // Waiting for the trailing newline means the shell's id is read whole, not half written.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Read(folder + QStringLiteral("/shell.pid")).endsWith('\n'); }, 60000));
    const pid_t shell = Read(folder + QStringLiteral("/shell.pid")).trimmed().toInt();
    ASSERT_GT(shell, 0);
    // The group has live members before it is ended, so its emptiness afterwards shows the end did
    // it.
    ASSERT_FALSE(LiveMembers(shell).isEmpty());

    GetParam().end(generator);

    // Every member of the shell's group must be gone. The generator gives the case's number of
    // Fail results, no Finish, and is no longer running.
    EXPECT_TRUE(QTest::qWaitFor([&] { return LiveMembers(shell).isEmpty(); }, 30000));
    EXPECT_TRUE(run.WaitForResult(30000));
    EXPECT_EQ(run.Fails(), GetParam().fails);
    EXPECT_EQ(run.Finishes(), 0);
    EXPECT_FALSE(generator.IsRunning());
}

// Stop and EndRegisteredProcessGroups are each expected to end the group and give one Fail.
INSTANTIATE_TEST_SUITE_P(
    Ways, ToolChainEnd,
    ::testing::Values(EndCase{"Stop", [](MorvelGenerator& g) { g.Stop(); }, 1},
                      // What the program does when it quits or is terminated.
                      EndCase{"ProgramEnds", [](MorvelGenerator&) { platform::EndRegisteredProcessGroups(); },
                              1}),
    [](const auto& info) { return std::string(info.param.name); });

// The program ends with the run going: ended by a signal, or leaving its event loop (its window
// closed).
struct QuitCase
{
    const char* name;
    const char* mode;
    int signal; // sent in mode "signal"
    QProcess::ExitStatus status;
};

class ToolChainProgramEnd : public ToolChainFixture, public ::testing::WithParamInterface<QuitCase>
{
};

TEST_P(ToolChainProgramEnd, LeavesNoProcessOfTheRun)
{
    const QString folder = MakeToolChain();
    UseSteps(QStringLiteral("endless.sh"));
    QProcess holder;
    holder.setProgram(QStringLiteral(TOOL_CHAIN_HOLDER));
    holder.setArguments({folder, WriteXml(), QString::fromLatin1(GetParam().mode)});
    TakesSignalWithoutCore(holder, GetParam().signal);
    holder.start();
    ASSERT_TRUE(holder.waitForStarted(30000));
    const QString pidFile = folder + QStringLiteral("/shell.pid");
    // The wait also ends if the holder exits early, on bad arguments, a refused Generate or a
    // Fail. Standard error is then shown when no shell id came.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Read(pidFile).endsWith('\n') || holder.state() == QProcess::NotRunning; }, 60000));
    const pid_t shell = Read(pidFile).trimmed().toInt();
    ASSERT_GT(shell, 0) << holder.readAllStandardError().toStdString();
    // A signal is sent only in "signal" mode and only while the holder still runs.
    if (holder.state() != QProcess::NotRunning && QByteArray(GetParam().mode) == "signal")
        ::kill(pid_t(holder.processId()), GetParam().signal);
    ASSERT_TRUE(holder.state() == QProcess::NotRunning || holder.waitForFinished(30000));
    // A signal ends the holder as a crash, with the signal's number as exit code. In "quit" mode
    // it leaves its event loop and exits normally.
    EXPECT_EQ(holder.exitStatus(), GetParam().status);
    if (GetParam().status == QProcess::CrashExit) {
        EXPECT_EQ(holder.exitCode(), GetParam().signal);
    }
    // No process of the shell's group may outlive the holder. On failure, the members still alive
    // are listed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return LiveMembers(shell).isEmpty(); }, 30000))
        << LiveMembers(shell).join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, ToolChainProgramEnd,
                         ::testing::Values(QuitCase{"signal", "signal", SIGTERM, QProcess::CrashExit},
                                           QuitCase{"quitSignal", "signal", SIGQUIT, QProcess::CrashExit},
                                           QuitCase{"quit", "quit", SIGTERM, QProcess::NormalExit}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
