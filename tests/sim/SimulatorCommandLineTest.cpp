// The simulator programs a person starts by hand: asked for help, or given an option where the
// folder belongs, they say how to call them and start nothing; a folder one of them serves is
// not taken by a second.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One row of the usage table: a test name, the simulator program, its arguments and the exit code
// it must end with (0 for help, 2 for a misplaced option or a missing folder).
struct CommandLineCase
{
    const char* name;
    const char* program;
    QStringList arguments;
    int exitCode;
};

// Lets gtest print a failing case by its name instead of as a byte dump.
std::ostream& operator<<(std::ostream& out, const CommandLineCase& c)
{
    return out << c.name;
}

class SimulatorCommandLine : public ::testing::TestWithParam<CommandLineCase>
{
};

TEST_P(SimulatorCommandLine, PrintsTheUsageAndStartsNothing)
{
    const CommandLineCase& c = GetParam();
    // The working folder is a fresh temporary directory, so the emptiness check at the end shows
    // whether the program created anything there.
    QTemporaryDir here;
    QProcess process;
    process.setWorkingDirectory(here.path());
    process.start(QString::fromLatin1(c.program), c.arguments);
    // 30 seconds bound a program that hangs; failing here stops the test before any output is
    // read.
    ASSERT_TRUE(process.waitForFinished(30000)) << "still running";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), c.exitCode);
    // Help goes to the standard output, a mistake's usage to the error output.
    const QByteArray usage =
        c.exitCode == 0 ? process.readAllStandardOutput() : process.readAllStandardError();
    EXPECT_TRUE(usage.contains("usage: ")) << usage.toStdString();
    // Hidden and system entries count too, so even a dot-file left behind fails the check.
    EXPECT_TRUE(
        QDir(here.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        << "something was created in the working folder";
}

// The last argument names each instance after its case, e.g.
// Programs/SimulatorCommandLine.VexNoFolder.
INSTANTIATE_TEST_SUITE_P(
    Programs, SimulatorCommandLine,
    ::testing::Values(CommandLineCase{"BridgeHelp", BRIDGE_SIMULATOR, {"--help"}, 0},
                      CommandLineCase{"BridgeShortHelp", BRIDGE_SIMULATOR, {"-h"}, 0},
                      CommandLineCase{"BridgeHelpAfterFolder", BRIDGE_SIMULATOR, {"sim", "--help"}, 0},
                      CommandLineCase{"BridgeOptionForFolder", BRIDGE_SIMULATOR, {"--bootloader"}, 2},
                      CommandLineCase{"VexHelp", VEX_SIMULATOR, {"--help"}, 0},
                      CommandLineCase{"VexShortHelp", VEX_SIMULATOR, {"-h"}, 0},
                      CommandLineCase{"VexOptionForFolder", VEX_SIMULATOR, {"--halp"}, 2},
                      CommandLineCase{"VexNoFolder", VEX_SIMULATOR, {}, 2}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

struct ProgramCase
{
    const char* name;
    const char* program;
};

std::ostream& operator<<(std::ostream& out, const ProgramCase& c)
{
    return out << c.name;
}

// Three processes share one folder inside a temporary directory: first serves it, second must be
// refused, third takes it over after first is killed.
class OneSimulatorPerFolder : public ::testing::TestWithParam<ProgramCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(here.isValid());
        // A simulator's temporary files land here too, also those of one that was killed.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Pointing TMPDIR into the fixture's directory keeps the simulators' temporary files
        // inside it, so they go away with it.
        environment.insert(QStringLiteral("TMPDIR"), here.path());
        for (QProcess* process : {&first, &second, &third})
            process->setProcessEnvironment(environment);
    }

    void TearDown() override
    {
        // Kills whatever still runs, so a failed assertion leaves no simulator serving the folder.
        for (QProcess* process : {&first, &second, &third}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(30000);
            }
        }
    }

    // Starts the program on the folder and reads its output up to the export lines; returns the
    // pseudo-terminal it serves, or "" when it did not get that far.
    QString Start(QProcess& process)
    {
        process.start(QString::fromLatin1(GetParam().program), {folder});
        QByteArray out;
        // Collects standard output until the NIMBO_DEV_ROOT line appears, or until 30 seconds pass
        // with nothing new or the process ends; out then holds whatever was read.
        while (!out.contains("NIMBO_DEV_ROOT") && process.waitForReadyRead(30000))
            out += process.readAllStandardOutput();
        const QRegularExpressionMatch pty =
            QRegularExpression(QStringLiteral("on (/dev/pts/[0-9]+)")).match(QString::fromLocal8Bit(out));
        // Both the marker and a terminal path are needed: output containing "on /dev/pts/7" and
        // NIMBO_DEV_ROOT yields "/dev/pts/7".
        return out.contains("NIMBO_DEV_ROOT") && pty.hasMatch() ? pty.captured(1) : QString();
    }

    // The target of the folder's dev/ttyUSB0 symlink; empty when that path is not a symlink.
    QString LinkTarget() const { return QFileInfo(folder + QStringLiteral("/dev/ttyUSB0")).symLinkTarget(); }

    QTemporaryDir here;
    // Declared after here, so here already exists when this path is built from it.
    const QString folder = here.filePath(QStringLiteral("sim"));
    QProcess first, second, third;
};

TEST_P(OneSimulatorPerFolder, ASecondRefusesAndAKilledOnesFolderIsTakenOver)
{
    const QString served = Start(first);
    ASSERT_FALSE(served.isEmpty()) << first.readAllStandardError().toStdString();
    ASSERT_EQ(LinkTarget(), served);

    // A second simulator on the same folder must end on its own with a nonzero code and the
    // refusal message, leaving the link and the first simulator untouched.
    second.start(QString::fromLatin1(GetParam().program), {folder});
    ASSERT_TRUE(second.waitForFinished(30000)) << "a second simulator runs on the served folder";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(second.exitCode(), 0);
    const QByteArray refusal = second.readAllStandardError();
    EXPECT_TRUE(refusal.contains("already served by another simulator")) << refusal.toStdString();
    EXPECT_EQ(LinkTarget(), served);
    EXPECT_EQ(first.state(), QProcess::Running);

    // Killed, it leaves its link and lock file behind.
    first.kill();
    ASSERT_TRUE(first.waitForFinished(30000));
    const QString takenOver = Start(third);
    ASSERT_FALSE(takenOver.isEmpty()) << third.readAllStandardError().toStdString();
    EXPECT_EQ(LinkTarget(), takenOver);

    // terminate sends SIGTERM: this stop must end with exit code 0 and with the link and lock file
    // removed.
    third.terminate();
    ASSERT_TRUE(third.waitForFinished(30000));
    EXPECT_EQ(third.exitCode(), 0);
    EXPECT_FALSE(QFileInfo(folder + QStringLiteral("/dev/ttyUSB0")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/.simulator.lock")));
}

INSTANTIATE_TEST_SUITE_P(Programs, OneSimulatorPerFolder,
                         ::testing::Values(ProgramCase{"Bridge", BRIDGE_SIMULATOR},
                                           ProgramCase{"Vex", VEX_SIMULATOR}),
                         [](const ::testing::TestParamInfo<ProgramCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
