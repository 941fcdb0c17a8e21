/*
 * Starts /bin/sh through platform::GroupedProcess, passing kScript with the temporary folder as
 * $0. The script leaves a background sleep and writes both process ids to a file. The test then
 * ends the process in one of the End ways and waits until neither the background child nor any
 * member of the shell's group is alive. Finally it creates the go file and kills the child, so
 * that no process outlives a failed run.
 */
#include "platform/GroupedProcess.h"
#include "platform/ProcessGroups.h"
#include "support/Processes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>

namespace {

// A shell that leaves a child in the background, names both, and then waits for a file named
// go (or, with "leave", ends at once).
const char kScript[] = "sleep 600 & echo \"$$ $!\" > \"$0/pids.tmp\" && mv \"$0/pids.tmp\" \"$0/pids\"\n"
                       "[ \"$1\" = leave ] && exit 0\n"
                       "while [ ! -e \"$0/go\" ]; do sleep 0.05; done\n";

// EndGroup calls the object's own method, ObjectGoes destroys the object, ProgramEnds calls the
// program-wide function, and ShellLeaves lets the shell exit by itself.
enum class End { EndGroup, ObjectGoes, ProgramEnds, ShellLeaves };

struct EndCase
{
    const char* name;
    End end;
};

class GroupedProcessEnd : public ::testing::TestWithParam<EndCase>
{
};

TEST_P(GroupedProcessEnd, LeavesNoProcessOfTheGroup)
{
    QTemporaryDir dir;
    // Held by a pointer so that the ObjectGoes case can destroy it halfway through the test.
    auto process = std::make_unique<platform::GroupedProcess>();
    process->setProgram(QStringLiteral("/bin/sh"));
    const bool leave = GetParam().end == End::ShellLeaves;
    // After "-c" and the script, the folder path becomes $0 and "leave" or "wait" becomes $1.
    process->setArguments({QStringLiteral("-c"), QString::fromLatin1(kScript), dir.path(),
                           QLatin1String(leave ? "leave" : "wait")});
    process->Start();
    const pid_t started = pid_t(process->processId());
    const QString pidFile = dir.filePath(QStringLiteral("pids"));
    // The script writes pids.tmp and renames it, so once pids exists it holds both numbers in
    // full.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pidFile); }, 30000));
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> words = file.readAll().simplified().split(' ');
    ASSERT_EQ(words.size(), 2);
    const pid_t shell = words[0].toInt();
    const pid_t child = words[1].toInt();
    // The shell's own $$ must equal the id of the started process, so the group under test is the
    // shell's.
    EXPECT_EQ(shell, started);

    switch (GetParam().end) {
    case End::EndGroup:
        process->EndGroup();
        break;
    case End::ObjectGoes:
        process.reset();
        break;
    case End::ProgramEnds:
        // What the program does when it exits or a terminating signal ends it.
        platform::EndRegisteredProcessGroups();
        break;
    case End::ShellLeaves:
        break;
    }
    // Even where the shell ends by itself, its background sleep of 600 seconds must be gone;
    // failures print the group members still alive.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Alive(child) && LiveMembers(shell).isEmpty(); }, 30000))
        << LiveMembers(shell).join(' ').toStdString();
    // Null after the ObjectGoes case, which has no object left to query.
    if (process) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return process->state() == QProcess::NotRunning; }, 30000));
    }
    // Releases a shell still waiting for go and kills the child in case a failed check left them
    // running.
    QFile(dir.filePath(QStringLiteral("go"))).open(QIODevice::WriteOnly);
    ::kill(child, SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Ways, GroupedProcessEnd,
                         ::testing::Values(EndCase{"EndGroup", End::EndGroup},
                                           EndCase{"ObjectGoes", End::ObjectGoes},
                                           EndCase{"ProgramEnds", End::ProgramEnds},
                                           EndCase{"ShellLeavesAChild", End::ShellLeaves}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
