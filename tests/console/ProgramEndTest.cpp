// What of the console's own work a terminating signal ends, and what it leaves to the user.
#include "QualifyAnalysis.h"
#include "support/Processes.h"
#include "support/TempAppDir.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

namespace {


// A sibling program that names itself, waits for go and then says it is still there.
const char kSibling[] = "#!/bin/sh\n"
                        "cd \"$(dirname \"$0\")\"\n"
                        "echo $$ > sibling.tmp && mv sibling.tmp sibling.pid\n"
                        "while [ ! -e go ]; do sleep 0.05; done\n"
                        "touch outlived\n";

QList<pid_t> Pids(const QByteArray& text)
{
    QList<pid_t> pids;
    for (const QByteArray& word : text.simplified().split(' '))
        if (word.toInt() > 0)
            pids << word.toInt();
    return pids;
}

class ConsoleEnd : public ::testing::Test
{
protected:
    // The holder started with these arguments, and signal once ready() holds.
    void RunAndEnd(const QStringList& arguments, const std::function<bool()>& ready, int signal = SIGTERM)
    {
        holder.setProgram(QStringLiteral(CONSOLE_END_HOLDER));
        holder.setArguments(arguments);
        TakesSignalWithoutCore(holder, signal);
        holder.start();
        ASSERT_TRUE(holder.waitForStarted(30000));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return ready() || holder.state() == QProcess::NotRunning; }, 30000));
        ASSERT_EQ(holder.state(), QProcess::Running) << holder.readAllStandardError().toStdString();
        ::kill(pid_t(holder.processId()), signal);
        ASSERT_TRUE(holder.waitForFinished(30000));
        EXPECT_EQ(holder.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(holder.exitCode(), signal);
    }

    TempAppDir app;
    QProcess holder;
};

struct EndSignal
{
    const char* name;
    int signal;
};

const EndSignal kEndSignals[] = {{"Terminate", SIGTERM}, {"Quit", SIGQUIT}};

class ConsoleSignalEnd : public ConsoleEnd, public ::testing::WithParamInterface<EndSignal>
{
};

TEST_P(ConsoleSignalEnd, QualificationScriptEndsWithEverythingItStarted)
{
    app.write(QStringLiteral("qualification/finger_vs_noise.pl"), kAnalysisWithChild);
    const QString pidFile = app.file(QStringLiteral("qualification/pids.txt"));
    RunAndEnd(
        {QStringLiteral("qualify"), app.file(QStringLiteral("run.log"))},
        [&] { return QFile::exists(pidFile); }, GetParam().signal);
    const QList<pid_t> pids = Pids(app.read(QStringLiteral("qualification/pids.txt")));
    ASSERT_EQ(pids.size(), 3);
    const pid_t shell = pids[0];
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return std::none_of(pids.begin(), pids.end(), Alive) && LiveMembers(shell).isEmpty(); },
        30000));
    // Whatever is left ends now.
    app.write(QStringLiteral("qualification/go"), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, ConsoleSignalEnd, ::testing::ValuesIn(kEndSignals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsoleEnd, SiblingProgramOutlivesIt)
{
    const QString program = app.write(QStringLiteral("NimboConfig"), kSibling);
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    RunAndEnd({QStringLiteral("sibling"), QStringLiteral("NimboConfig")},
              [&] { return QFile::exists(app.file(QStringLiteral("sibling.pid"))); });
    app.write(QStringLiteral("go"), "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(app.file(QStringLiteral("outlived"))); }, 30000));
}

} // namespace
