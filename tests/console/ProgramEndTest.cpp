// What of the console's own work a terminating signal ends, and what it leaves to the user.
#include "QualifyAnalysis.h"
#include "bridge/BridgeSim.h"
#include "sim/FakeSysfs.h"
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

// A recording in the console's window while lines stream in, ended by a signal.
class ConsoleRecordEnd : public ConsoleEnd, public ::testing::WithParamInterface<EndSignal>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.ok());
        // The direct open asks for the version: no answer may come between the streamed lines.
        sim.SetFault(BridgeSim::Fault::Silence);
        sys.AddTty(QStringLiteral("ttyUSB0"), QStringLiteral("ftdi_sio"),
                   QString::fromStdString(sim.slavePath()));
    }

    // The holder's first line, "recording" once the recording runs.
    QByteArray Started()
    {
        if (started.isEmpty() && holder.canReadLine())
            started = holder.readLine();
        return started;
    }

    // The last count of recorded lines the holder reported.
    int Handled()
    {
        output += holder.readAllStandardOutput();
        const int at = output.lastIndexOf("handled ");
        return at < 0 ? -1 : output.mid(at + 8).split('\n').first().toInt();
    }

    FakeSysfs sys;
    BridgeSim sim;
    QByteArray started;
    QByteArray output;
};

TEST_P(ConsoleRecordEnd, RecordHoldsEveryLineHandledBeforeTheSignal)
{
    std::vector<std::string> lines;
    QByteArray body;
    for (int i = 0; i < 5000; ++i) {
        lines.push_back("( 1,254," + std::to_string(100 + i) + ",300,0,0,0,0,0,0,0,0,0,0,0,0,100,0,F00");
        body += QByteArray::fromStdString(lines.back()) + "\r\n";
    }
    // Well past what a file buffer holds before it writes.
    const int enough = 600;
    int handled = -1;
    bool streaming = false;
    // Lines stream once the recording runs; the signal comes once enough were reported handled.
    const auto ready = [&] {
        if (Started().isEmpty())
            return false;
        if (started != "recording\n")
            return true;
        if (!streaming)
            sim.StreamLines(lines, 840);
        streaming = true;
        return (handled = Handled()) >= enough;
    };
    RunAndEnd({QStringLiteral("record"), QStringLiteral("signalled")}, ready, GetParam().signal);
    sim.StopStream();
    ASSERT_EQ(started, "recording\n");
    ASSERT_GE(handled, enough) << output.toStdString();

    const QByteArray record = app.read(QStringLiteral("RecordFiles/signalled.log"));
    const int bodyStart = record.indexOf("y_electrodes:");
    ASSERT_GE(bodyStart, 0) << "the header";
    EXPECT_TRUE(record.startsWith("Start class morvel_gui::OpenState\r\r\nx_res:"));
    EXPECT_EQ(record.count("\r\r\n"), 5);
    // A whole-line prefix of what was sent, reaching at least the last line reported handled.
    const QByteArray recorded = record.mid(record.indexOf("\r\r\n", bodyStart) + 3);
    EXPECT_TRUE(body.startsWith(recorded)) << "no line torn, lost or out of order";
    EXPECT_TRUE(recorded.isEmpty() || recorded.endsWith("\r\n"));
    EXPECT_GE(recorded.count("\r\n"), handled);
}

INSTANTIATE_TEST_SUITE_P(Signals, ConsoleRecordEnd,
                         ::testing::Values(EndSignal{"Terminate", SIGTERM}, EndSignal{"HangUp", SIGHUP},
                                           EndSignal{"Quit", SIGQUIT}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
