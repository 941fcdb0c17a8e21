// The simulator programs a person starts by hand: asked for help, or given an option where the
// folder belongs, they say how to call them and start nothing.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct CommandLineCase
{
    const char* name;
    const char* program;
    QStringList arguments;
    int exitCode;
};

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
    QTemporaryDir here;
    QProcess process;
    process.setWorkingDirectory(here.path());
    process.start(QString::fromLatin1(c.program), c.arguments);
    ASSERT_TRUE(process.waitForFinished(30000)) << "still running";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), c.exitCode);
    // Help goes to the standard output, a mistake's usage to the error output.
    const QByteArray usage =
        c.exitCode == 0 ? process.readAllStandardOutput() : process.readAllStandardError();
    EXPECT_TRUE(usage.contains("usage: ")) << usage.toStdString();
    EXPECT_TRUE(
        QDir(here.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        << "something was created in the working folder";
}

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

} // namespace
