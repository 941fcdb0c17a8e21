/*
 * Tests the qualification run on the tune panel. A click on Qualification takes a log file name
 * from the scripted prompt and a line count from the set-up dialog. It then logs that many rows
 * from the simulated device and runs a perl analysis script on the log through a shell. The
 * fixture swaps the analysis script for one that records its arguments and exits with a chosen
 * code. The log name holds an apostrophe and a $(...) substitution, so the tests can check that
 * perl gets it as one argument and no shell runs it. Further tests use scripts that block until a
 * go file appears, to check refused restarts and that ending the window ends the shell and its
 * children.
 */
#include "TuneFixture.h"
#include "QualifyAnalysis.h"

#include "Dialog/QualificationSetup.h"
#include "platform/ProcessGroups.h"
#include "state/Settings.h"
#include "state/SettingsKeys.h"
#include "support/Processes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>

namespace {

// The analysis script perl runs: it records its arguments next to itself, and ends with the
// exit code found in a file beside it (0 when there is none).
const char kAnalysis[] = R"(use File::Basename;
my $dir = dirname(__FILE__);
open(my $out, '>', "$dir/args.tmp") or die;
print $out scalar(@ARGV), "\n";
print $out "$_\n" for @ARGV;
close $out;
rename("$dir/args.tmp", "$dir/args.txt");
my $code = 0;
if (open(my $in, '<', "$dir/exit_code")) { $code = <$in>; close $in; }
exit($code + 0);
)";

// Every line of the qualification log must equal this text exactly; each of the logged rows is
// compared against it.
const char kRow[] = "spiME1x,+00001 ,spiME1y,+00002 ,M1_fingX,+00003 ,M1_fingY,+00004 ,M1_noisX,+00005 ,"
                    "M1_noisY,+00006 ,spiME0x,+00007 ,spiME0y,+00008 ,M0_fingY,+00009 ,M0_fingX,+00010 ,"
                    "M0_noisY,+00011 ,M0_noisX,+00012 ";

class KelvaneQualify : public TuneFixture
{
protected:
    // The analysis script is written only after the base fixture has set up the app directory, so
    // every test starts with the recording script unless it overwrites it.
    void SetUp() override
    {
        TuneFixture::SetUp();
        app.write(QStringLiteral("qualification/finger_vs_noise.pl"), kAnalysis);
        // The name holds a space, an apostrophe and a command substitution; any shell expansion of
        // the path would run touch and create a file named x.
        logPath = logs.path() + QStringLiteral("/run 1 it's $(touch x).log");
        // A leftover x from an earlier run would otherwise make the later no-x checks fail
        // whatever the window did.
        QDir::current().remove(QStringLiteral("x"));
    }
    void TearDown() override
    {
        // Tests that reset the window skip the wait; the others let the script finish before the
        // base fixture removes the app directory under it.
        if (window) {
            EXPECT_TRUE(Waits([&] { return Process()->state() == QProcess::NotRunning; }));
        }
        TuneFixture::TearDown();
    }

    // Assumes a window exists; findChild returns the first QProcess child it finds.
    QProcess* Process() const { return window->findChild<QProcess*>(); }
    // Clicks Qualification, picks the log file and answers the set-up with lines.
    void RunQualification(int lines)
    {
        // The file answer and the modal handler are queued before the click, because both dialogs
        // open while the click is being handled.
        prompt.AnswerFile(logPath);
        OnModal([lines](QWidget* modal) {
            auto* setup = qobject_cast<QualificationSetup*>(modal);
            ASSERT_NE(setup, nullptr);
            setup->spinBox->setValue(lines);
            QTest::mouseClick(setup->buttonEnter, Qt::LeftButton);
        });
        QTest::mouseClick(window->ui.buttonTuneQualify, Qt::LeftButton);
    }
    // The script writes args.tmp and then renames it, so any non-empty read is the whole file: the
    // argument count, then one argument per line.
    QString Args() const { return QString::fromUtf8(app.read(QStringLiteral("qualification/args.txt"))); }

    QTemporaryDir logs;
    QString logPath;
};

TEST_F(KelvaneQualify, LogsTheLimitRunsPerlOnTheLogAndRestoresTheSpiSpeeds)
{
    sim.SetTuneValue('a', 10);
    sim.SetTuneValue('c', 12);
    sim.SetTuneValue('i', 3);
    sim.SetTuneValue('k', 255);
    EnterPanel();
    ASSERT_TRUE(WaitSettled(0));
    // Commands sent up to here belong to entering the panel and are left out of the comparison.
    const size_t start = sim.QuietCommandCount();
    RunQualification(5);
    ASSERT_TRUE(WaitSettled(0));

    // perl got the log path as one unchanged argument, and the shell ran nothing from it.
    ASSERT_TRUE(Waits([&] { return !Args().isEmpty(); }));
    // Exactly one argument, equal byte for byte to the log path, shows the path was passed as a
    // single argument, not split or expanded.
    EXPECT_EQ(Args(), QStringLiteral("1\n") + logPath + QLatin1Char('\n'));
    // Neither the working directory nor the app directory may hold an x made by the embedded
    // touch.
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("x"))));
    EXPECT_FALSE(QFileInfo::exists(app.file(QStringLiteral("x"))));

    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList rows = QString::fromLatin1(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Five rows, the count given to the set-up dialog.
    ASSERT_EQ(rows.size(), 5);
    for (const QString& row : rows)
        EXPECT_EQ(row.toStdString(), kRow);

    const Strings sent = CommandsFrom(start);
    // The comparison starts at the first N, so commands sent after start but before logging begins
    // are not checked.
    const auto logging = std::find(sent.begin(), sent.end(), "N");
    ASSERT_NE(logging, sent.end());
    // After the logged sequence the window reads every parameter row, then reads row 0 again and
    // sends its effect command.
    Strings expected{"N", "n", "@", "w610As", "w630Cs", "w6903s", "w6BFFs", "%", "#q", "%"};
    for (int row = 0; row < TuneController::kParameterCount; ++row)
        expected.push_back(ReadCommand(row));
    expected.push_back(ReadCommand(0));
    expected.push_back(EffectCommand(0));
    EXPECT_EQ(Strings(logging, sent.end()), expected);

    // Both the line count and the chosen log file are kept in the settings store.
    EXPECT_EQ(window->Store()->Value(keys::kQualificationLines), "5");
    EXPECT_EQ(window->Store()->Value(keys::kQualifyLogFile), logPath.toStdString());
    EXPECT_TRUE(window->ReadLinked());
    EXPECT_EQ(this->log.Count(QStringLiteral("Start Qualification")), 1);
    EXPECT_EQ(this->log.Count(QStringLiteral("Exit Qualification")), 1);
    EXPECT_TRUE(Waits([&] { return Process()->state() == QProcess::NotRunning; }));
    // A successful run shows no message box.
    EXPECT_TRUE(prompt.Messages().isEmpty());
}

TEST_F(KelvaneQualify, CancelledFileChoiceStoresSelectsAndSendsNothing)
{
    EnterPanel();
    ASSERT_TRUE(WaitSettled(0));
    // A stored value that the cancelled choice must leave unchanged.
    window->Store()->InsertOrReplace(ConfigParameter(keys::kQualifyLogFile, "before"));
    const size_t start = sim.QuietCommandCount();
    // No file answer is queued before this click; the test expects it to act as a cancelled
    // choice.
    QTest::mouseClick(window->ui.buttonTuneQualify, Qt::LeftButton);
    EXPECT_EQ(window->Store()->Value(keys::kQualifyLogFile), "before");
    EXPECT_EQ(window->ui.listTuneParameters->currentRow(), 0);
    // A marker: the first command after the cancelled run is the marker's.
    window->ui.listTuneParameters->setCurrentRow(1);
    ASSERT_TRUE(WaitSettled(1));
    // Only the marker's read and effect commands arrive, so the cancelled click itself sent
    // nothing.
    EXPECT_EQ(CommandsFrom(start), (Strings{ReadCommand(1), EffectCommand(1)}));
}

// What the run reports when the script cannot run as it should.
struct ScriptFailure
{
    // Also used as the test name suffix.
    const char* name;
    // Changes the app directory before the panel is entered.
    std::function<void(TempAppDir&)> prepare;
    // Text the error prompt must show.
    QString text;
    // False means the script must never have run, so args.txt must stay absent.
    bool started;
};

class KelvaneQualifyFailure : public KelvaneQualify, public ::testing::WithParamInterface<ScriptFailure>
{
};

TEST_P(KelvaneQualifyFailure, IsReported)
{
    // Runs before EnterPanel, so the altered files are in place when the window first needs them.
    GetParam().prepare(app);
    EnterPanel();
    ASSERT_TRUE(WaitSettled(0));
    RunQualification(1);
    ASSERT_TRUE(Waits([&] { return prompt.Saw(GetParam().text); }));
    const auto& asked = prompt.Messages();
    ASSERT_FALSE(asked.isEmpty());
    // The error is the last message shown.
    EXPECT_EQ(asked.back().title, QStringLiteral("Qualification error!"));
    if (!GetParam().started) {
        EXPECT_TRUE(Args().isEmpty());
    }
    // The tuning loop goes on in every case.
    ASSERT_TRUE(WaitSettled(0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KelvaneQualifyFailure,
    ::testing::Values(ScriptFailure{"NonZeroExit",
                                    [](TempAppDir& dir) {
                                        // The recording script reads this file and exits with its
                                        // content.
                                        dir.write(QStringLiteral("qualification/exit_code"), "3");
                                    },
                                    QStringLiteral("The qualification script ended with exit code 3."), true},
                      ScriptFailure{"ShellMissing",
                                    [](TempAppDir& dir) {
                                        // Points the shell setting at a path that does not exist.
                                        dir.write(QStringLiteral("conf.ini"),
                                                  "[General]\nMorvel_Shell=/nonexistent/bash\n");
                                    },
                                    QStringLiteral("Run script file fail!"), false},
                      ScriptFailure{"ScriptNotWritable",
                                    [](TempAppDir& dir) {
                                        // A plain file where the script folder would go.
                                        dir.write(QStringLiteral("script_files"), "a file, not a folder");
                                    },
                                    QStringLiteral("Write script file fail!"), false}),
    [](const ::testing::TestParamInfo<ScriptFailure>& info) { return std::string(info.param.name); });

// The analysis waits for a file named go beside it.
const char kWaitingAnalysis[] = "use File::Basename; my $dir = dirname(__FILE__);\n"
                                "open(my $o, '>', \"$dir/args.txt\"); print $o \"started\\n\"; close $o;\n"
                                "select(undef, undef, undef, 0.02) until -e \"$dir/go\";\n";

TEST_F(KelvaneQualify, ASecondStartWhileTheScriptRunsIsRefused)
{
    app.write(QStringLiteral("qualification/finger_vs_noise.pl"), kWaitingAnalysis);
    EnterPanel();
    ASSERT_TRUE(WaitSettled(0));
    RunQualification(1);
    // The script may be well under way before the window hears that its process started.
    ASSERT_TRUE(Waits([&] { return !Args().isEmpty() && Process()->state() == QProcess::Running; }));
    // The number of file dialogs opened so far, to show the refused click opens none.
    const int captions = prompt.FileCaptions().size();
    QTest::mouseClick(window->ui.buttonTuneQualify, Qt::LeftButton);
    EXPECT_TRUE(prompt.Saw(QStringLiteral("still running")));
    EXPECT_EQ(prompt.FileCaptions().size(), captions);
    // Lets the blocked script exit so the process can end.
    app.write(QStringLiteral("qualification/go"), "");
    EXPECT_TRUE(Waits([&] { return Process()->state() == QProcess::NotRunning; }));
}

TEST_F(KelvaneQualify, ClosingTheWindowWhileTheScriptRunsEndsItsShell)
{
    app.write(QStringLiteral("qualification/finger_vs_noise.pl"), kWaitingAnalysis);
    EnterPanel();
    ASSERT_TRUE(WaitSettled(0));
    RunQualification(1);
    ASSERT_TRUE(Waits([&] { return !Args().isEmpty() && Process()->state() == QProcess::Running; }));
    // The id of the QProcess child, which is the shell.
    const qint64 shell = Process()->processId();
    ASSERT_GT(shell, 0);
    window.reset();
    // kill with signal 0 only checks for existence, and a zombie still answers it, so a non-zero
    // result means the shell was ended and reaped.
    EXPECT_NE(::kill(pid_t(shell), 0), 0) << "the shell is ended and reaped with the window";
    // Releases any process that might still be waiting on go.
    app.write(QStringLiteral("qualification/go"), "");
}


enum class WindowEnd { Closed, ProgramEnds };

class KelvaneQualifyEnd : public KelvaneQualify, public ::testing::WithParamInterface<WindowEnd>
{
};

TEST_P(KelvaneQualifyEnd, EndsTheScriptWithEverythingItStarted)
{
    // The script is expected to write three whitespace-separated ids to pids.txt.
    app.write(QStringLiteral("qualification/finger_vs_noise.pl"), kAnalysisWithChild);
    EnterPanel();
    ASSERT_TRUE(WaitSettled(0));
    RunQualification(1);
    ASSERT_TRUE(Waits([&] { return !app.read(QStringLiteral("qualification/pids.txt")).isEmpty(); }));
    QList<pid_t> pids;
    // simplified leaves single spaces between words; a word that does not parse gives 0, which the
    // pid <= 0 check in the wait below turns into a failure.
    for (const QByteArray& word : app.read(QStringLiteral("qualification/pids.txt")).simplified().split(' '))
        pids << word.toInt();
    ASSERT_EQ(pids.size(), 3);
    if (GetParam() == WindowEnd::Closed)
        window.reset();
    else
        platform::EndRegisteredProcessGroups(); // what a terminating signal does first
    // The wait ends only when none of the recorded ids is alive and LiveMembers reports nothing
    // for the first one.
    EXPECT_TRUE(Waits([&] {
        return std::none_of(pids.begin(), pids.end(), [](pid_t pid) { return pid <= 0 || Alive(pid); }) &&
               LiveMembers(pids[0]).isEmpty();
    }));
    app.write(QStringLiteral("qualification/go"), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, KelvaneQualifyEnd,
                         ::testing::Values(WindowEnd::Closed, WindowEnd::ProgramEnds),
                         [](const ::testing::TestParamInfo<WindowEnd>& info) {
                             // Names the instances WindowClosed and ProgramEnds.
                             return std::string(info.param == WindowEnd::Closed ? "WindowClosed"
                                                                                : "ProgramEnds");
                         });

} // namespace
