/*
 * Drives QualifyLogDialog against a simulated controller in its tuning firmware and checks both
 * the rows it writes and the commands it sends. QualificationRow turns one report line into a
 * labelled row, and the dialog appends such rows to the file named in the settings until the line
 * limit is reached or the user leaves. The QualifyLog fixture opens the port, enters tune mode and
 * clears the simulator's log, so only the dialog's own commands are counted. Run shows the dialog,
 * and SentBeforeMarker, called after the dialog closes, lists what it sent.
 */
#include "Dialog/QualifyLogDialog.h"

#include "FakeConsoleWindow.h"
#include "bridge/BridgeSim.h"
#include "device/TuneInitDevice.h"
#include "fakes/RecordingWindowImp.h"
#include "state/Settings.h"
#include "state/SettingsKeys.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

using morvel_gui::QualificationRow;
using morvel_gui::QualifyLogDialog;
using Strings = std::vector<std::string>;

// Twelve values follow the "Q:" prefix, each a sign and five digits followed by one space,
// separated by commas.
const char kReport[] = "Q:+00001 ,+00002 ,+00003 ,+00004 ,+00005 ,+00006 ,+00007 ,+00008 ,+00009 ,+00010 ,"
                       "+00011 ,+00012 ";
// The row expected for kReport pairs each received value, in order, with the label at its place.
const char kRow[] = "spiME1x,+00001 ,spiME1y,+00002 ,M1_fingX,+00003 ,M1_fingY,+00004 ,M1_noisX,+00005 ,"
                    "M1_noisY,+00006 ,spiME0x,+00007 ,spiME0y,+00008 ,M0_fingY,+00009 ,M0_fingX,+00010 ,"
                    "M0_noisY,+00011 ,M0_noisX,+00012 ";

TEST(QualificationRow, LabelsEveryFieldAsReceived)
{
    EXPECT_EQ(QualificationRow(kReport), kRow);
    // Text before the "Q:" prefix is skipped.
    EXPECT_EQ(QualificationRow(std::string("noise before ") + kReport), kRow);
    // One value a digit short makes the whole report rejected, which gives an empty row.
    EXPECT_EQ(QualificationRow("Q:+0001 ,+00002 ,+00003 ,+00004 ,+00005 ,+00006 ,+00007 ,+00008 ,+00009 ,"
                               "+00010 ,+00011 ,+00012 "),
              "");
    // A value missing its trailing space is rejected the same way.
    EXPECT_EQ(QualificationRow("Q:+00001,+00002 ,+00003 ,+00004 ,+00005 ,+00006 ,+00007 ,+00008 ,+00009 ,"
                               "+00010 ,+00011 ,+00012 "),
              "");
}

// The dialog on the console's device, the simulated controller in its tuning firmware.
class QualifyLog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.ok());
        // Pauses the device asks for sleep for real, through the wrapper the simulator supplies.
        device.SetPauseHook(sim.HandOnBefore([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }));
        device.setPortName(QString::fromStdString(sim.slavePath()));
        ASSERT_TRUE(device.open(QIODevice::ReadWrite));
        device.ApplyLineSettings(QStringLiteral("230400"));
        device.EnterTuneMode();
        // Tune mode counts as entered only once the simulator has seen the command and reports the
        // mode, waiting up to 30 s for it.
        ASSERT_TRUE(sim.WaitForCommands(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return sim.InTuneMode(); }, 30000));
        // After clearing, the simulator's command log holds only what the dialog sends.
        sim.ClearLog();
        logPath = dir.filePath(QStringLiteral("qualify.log"));
    }
    void TearDown() override { device.close(); }

    void Put(const char* key, const QString& value)
    {
        settings.InsertOrReplace(ConfigParameter(key, value.toStdString()));
    }
    QStringList LogRows() const
    {
        QFile file(logPath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Rows are split on newlines with empties dropped, so a missing file gives no rows and a
        // trailing newline adds none.
        return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    int Count(const std::string& command) const
    {
        const Strings all = sim.CommandTexts();
        return int(std::count(all.begin(), all.end(), command));
    }
    // Runs the dialog; fn runs once it is up and logging.
    int Run(std::function<void(QualifyLogDialog*)> fn = {})
    {
        QualifyLogDialog dialog(&settings, &device, &console);
        if (fn)
            QTimer::singleShot(0, &dialog, [&] {
                if (QTest::qWaitFor([&] { return dialog.LineCount() > 0; }, 30000))
                    fn(&dialog);
            });
        const int result = dialog.exec();
        rows = dialog.LineCount();
        return result;
    }

    BridgeSim sim;
    fakes::RecordingWindowImp view;
    morvel_gui::StateHolder holder;
    morvel_gui::TuneInitDevice device{&view, &holder};
    Settings settings;
    FakeConsoleWindow console;
    ScriptedPrompt prompt;
    QTemporaryDir dir;
    QString logPath;
    int rows = 0;

    // What the dialog sent: a marker command goes after it, and everything before the marker
    // has been logged once the marker is.
    Strings SentBeforeMarker()
    {
        // Waits for one command more than the count now, which is the "%" marker, then removes the
        // marker so only the dialog's commands are returned.
        const size_t before = sim.QuietCommandCount();
        device.SendCommand("%");
        EXPECT_TRUE(sim.WaitForCommands(before + 1));
        Strings all = sim.CommandTexts();
        all.pop_back();
        return all;
    }
};

// A limit of N: N rows, then the one clean-up ends the reports.
class QualifyLogLimit : public QualifyLog, public ::testing::WithParamInterface<int>
{
};

TEST_P(QualifyLogLimit, WritesExactlyTheLimitAndSendsOneEnd)
{
    // With a limit of 1 or 5, exactly that many rows are written, each equal to kRow, and the
    // dialog sends "N" followed by a single "n".
    Put(keys::kQualificationLines, QString::number(GetParam()));
    Put(keys::kQualifyLogFile, logPath);
    Run();
    const QStringList written = LogRows();
    ASSERT_EQ(written.size(), GetParam());
    for (const QString& row : written)
        EXPECT_EQ(row.toStdString(), kRow);
    EXPECT_EQ(SentBeforeMarker(), (Strings{"N", "n"}));
}

INSTANTIATE_TEST_SUITE_P(Limits, QualifyLogLimit, ::testing::Values(1, 5));

// Each way of leaving while reports come in runs the one clean-up.
struct LeaveCase
{
    const char* name;
    std::function<void(QualifyLogDialog*)> leave;
};

class QualifyLogLeave : public QualifyLog, public ::testing::WithParamInterface<LeaveCase>
{
};

TEST_P(QualifyLogLeave, EndsTheReportsOnceAndClosesTheFile)
{
    // A limit the run does not reach during the test, so only the leave action ends it.
    Put(keys::kQualificationLines, QStringLiteral("666000"));
    Put(keys::kQualifyLogFile, logPath);
    Run(GetParam().leave);
    EXPECT_EQ(SentBeforeMarker(), (Strings{"N", "n"}));
    // Every row in the closed file is whole.
    const QStringList written = LogRows();
    // At least one row exists, because the leave action waits for the first logged line.
    EXPECT_GE(written.size(), 1);
    for (const QString& row : written)
        EXPECT_EQ(row.toStdString(), kRow);
}

// Each case ends the dialog while reports are still arriving: by the Finish button, by the Escape
// key, or by close().
INSTANTIATE_TEST_SUITE_P(
    Ways, QualifyLogLeave,
    ::testing::Values(LeaveCase{"FinishButton",
                                [](QualifyLogDialog* d) {
                                    QTest::mouseClick(d->buttonFinish, Qt::LeftButton);
                                }},
                      LeaveCase{"Escape", [](QualifyLogDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }},
                      LeaveCase{"CloseButton", [](QualifyLogDialog* d) { d->close(); }}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(QualifyLog, LostPortEndsWithoutWritingAndClosesTheFile)
{
    Put(keys::kQualificationLines, QStringLiteral("666000"));
    Put(keys::kQualifyLogFile, logPath);
    // Emitting the console's disconnect signal after logging has begun ends the run.
    Run([&](QualifyLogDialog*) { emit console.SignalDeviceDisconnect(); });
    // Only "N" precedes the marker; with the port lost, no "n" follows it.
    EXPECT_EQ(SentBeforeMarker(), (Strings{"N"}));
    QFile file(logPath);
    EXPECT_TRUE(file.open(QIODevice::Append)); // closed by the dialog, free to reopen
}

TEST_F(QualifyLog, UnopenableLogFileFailsAndSendsNothing)
{
    Put(keys::kQualificationLines, QStringLiteral("5"));
    // A folder that does not exist makes opening the log fail.
    Put(keys::kQualifyLogFile, dir.filePath(QStringLiteral("no/such/folder/q.log")));
    // The file is opened before any command, so the failure rejects the dialog with one message
    // and nothing is sent.
    EXPECT_EQ(Run(), QDialog::Rejected);
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].title, QStringLiteral("Logging fail!"));
    EXPECT_EQ(prompt.Messages()[0].text, QStringLiteral("Open logging file error!"));
    EXPECT_TRUE(SentBeforeMarker().empty());
}

// A limit the run can never reach is refused before anything is sent.
class QualifyLogBadLimit : public QualifyLog, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(QualifyLogBadLimit, IsRefused)
{
    Put(keys::kQualificationLines, QString::fromLatin1(GetParam()));
    Put(keys::kQualifyLogFile, logPath);
    EXPECT_EQ(Run(), QDialog::Rejected);
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].title, QStringLiteral("Logging fail!"));
    EXPECT_TRUE(SentBeforeMarker().empty());
}

// Zero, a negative number and text that is no number are each refused with one message, and
// nothing is sent.
INSTANTIATE_TEST_SUITE_P(Limits, QualifyLogBadLimit, ::testing::Values("0", "-3", "many"));

} // namespace

namespace {

TEST_F(QualifyLog, AFailedWriteIsReportedAndEndsTheRun)
{
    // /dev/full opens but fails every write, which drives the write-error path; systems without it
    // skip the test.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    Put(keys::kQualificationLines, QStringLiteral("5"));
    Put(keys::kQualifyLogFile, QStringLiteral("/dev/full"));
    Run();
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].title, QStringLiteral("Logging fail!"));
    EXPECT_EQ(prompt.Messages()[0].text, QStringLiteral("Write logging file error!"));
    // Even after a failed write, the run still ends with "n" after "N".
    EXPECT_EQ(SentBeforeMarker(), (Strings{"N", "n"}));
}

} // namespace
