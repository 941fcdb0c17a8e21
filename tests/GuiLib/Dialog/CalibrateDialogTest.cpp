// The calibration dialog on a device whose other end is the simulated bridge.
#include "Dialog/CalibrateDialog.h"
#include "FakeConsoleWindow.h"
#include "bridge/BridgeSim.h"
#include "device/TuneInitDevice.h"
#include "fakes/RecordingWindowImp.h"
#include "images/ConfSettings.h"
#include "state/CloseState.h"
#include "support/LogCapture.h"
#include "support/ScriptedPrompt.h"
#include "support/TempAppDir.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/types.h>

using morvel_gui::CalibrateDialog;
using Lines = std::vector<std::string>;

namespace {

// Upper bound in ms for every wait on the dialog or simulator; a condition not met by then fails
// the test.
constexpr int kWaitMs = 30000;

// Builds one offset row as the dialog shows and copies it: 16 entries of "0x%02X,", so Row(0x1A)
// is "0x1A," sixteen times, 80 characters; each entry needs 5 bytes plus the terminator of its
// 8-byte buffer.
std::string Row(int value)
{
    char entry[8];
    std::snprintf(entry, sizeof entry, "0x%02X,", value);
    std::string row;
    for (int i = 0; i < 16; ++i)
        row += entry;
    return row;
}

// Each test gets a simulated bridge, a device opened on its slave side, and a dialog created by
// Open and deleted in TearDown.
class Calibrate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.ok());
        // Panel behaviour is set through WithPanel before the dialog opens, so the first exchange
        // already uses it.
        sim.WithPanel([](PanelPeer& panel) { panel.countdownStepMs = 5; });
        device.setPortName(QString::fromStdString(sim.slavePath()));
        device.setQueryMode(EventDriven);
        ASSERT_TRUE(device.open(QIODevice::ReadWrite));
        device.ApplyLineSettings("460800");
    }

    // Tests that delete the dialog themselves set it to null, making this delete a no-op.
    void TearDown() override { delete dialog; }

    void Open(bool calibrate)
    {
        // true runs the calibration countdown, false reads the offset table, as the tests below
        // use it.
        dialog = new CalibrateDialog(calibrate, &device, &window);
        dialog->show();
    }

    bool LabelShows(const QString& text)
    {
        // Polls until the label shows exactly text; false once kWaitMs pass.
        return QTest::qWaitFor([&] { return dialog->ui.label->text() == text; }, kWaitMs);
    }

    long Count(const std::string& command) const
    {
        const Lines texts = sim.CommandTexts();
        // Counts exact matches among every command the simulator has received.
        return std::count(texts.begin(), texts.end(), command);
    }

    // Everything written before now has reached the simulator.
    void Barrier()
    {
        // A static counter makes each barrier's text unique, so Count(text) == 1 finds this
        // barrier's own command; since commands arrive in order, all earlier ones have arrived
        // too. The barrier command itself is the last one received, which is why tests drop the
        // last entry.
        static int mark = 0;
        const std::string text = "~" + std::to_string(++mark);
        device.SendCommand(text.c_str());
        ASSERT_TRUE(QTest::qWaitFor([&] { return Count(text) == 1; }, kWaitMs));
    }

    QStringList Clipboard() const
    {
        // Empty parts are skipped so a trailing newline adds no empty row.
        return QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    TempAppDir app;
    ScriptedPrompt prompt;
    LogCapture log;
    BridgeSim sim;
    FakeConsoleWindow window;
    fakes::RecordingWindowImp win;
    // The holder starts with a CloseState that the device is given; the countdown test checks it
    // holds a CloseState when done.
    morvel_gui::StateHolder holder{new morvel_gui::CloseState(&win)};
    morvel_gui::TuneInitDevice device{&win, &holder};
    CalibrateDialog* dialog = nullptr;
};

TEST_F(Calibrate, CountdownEndsWithOneCloseAndSuccess)
{
    Open(true);
    // While the countdown runs, no button can be used.
    for (QPushButton* button : {dialog->ui.pushButtonCheckOffset, dialog->ui.pushButtonCopy,
                                dialog->ui.buttonCopyStartNimboConfig, dialog->ui.pushButtonOK})
        EXPECT_FALSE(button->isEnabled());
    ASSERT_TRUE(LabelShows("Calibrate successfully!"));
    EXPECT_EQ(dialog->ui.textOffset->toPlainText(), "Calibrate successfully!");
    EXPECT_TRUE(dialog->ui.pushButtonCheckOffset->isEnabled());
    EXPECT_TRUE(dialog->ui.pushButtonOK->isEnabled());
    // Copy stays off after calibration because no offset table was read.
    EXPECT_FALSE(dialog->ui.pushButtonCopy->isEnabled());
    Barrier();
    const Lines texts = sim.CommandTexts();
    // The countdown sends exactly these four commands in this order; the last entry, the
    // barrier's, is left out.
    EXPECT_EQ(Lines(texts.begin(), texts.end() - 1), (Lines{"#", "#", "#z", "#q"}));
    EXPECT_NE(dynamic_cast<morvel_gui::CloseState*>(holder.get()), nullptr);
}

// A panel offset header paired with the row count the dialog must show for it.
struct TableCase
{
    const char* name;
    std::string header;
    bool byteByByte;
    int rows; // 0: the header is refused
};

class OffsetTable : public Calibrate, public ::testing::WithParamInterface<TableCase>
{
};

TEST_P(OffsetTable, RowsAreShownAndCopiedOnceComplete)
{
    const TableCase& c = GetParam();
    // Set before Open so the first reading uses this header; the ByteByByte case also has the
    // simulator deliver bytes split up.
    sim.WithPanel([&](PanelPeer& panel) { panel.offsetHeader = c.header; });
    if (c.byteByByte)
        sim.SetFault(BridgeSim::Fault::SplitBytes);
    Open(false);
    // A refused header: error label, no copy offered, no rows, and Check Offset stays on for
    // another try; the barrier lets late traffic be handled before checking.
    if (c.rows == 0) {
        ASSERT_TRUE(LabelShows("No offset data: the controller announced an empty table!"));
        Barrier();
        EXPECT_FALSE(dialog->ui.pushButtonCopy->isEnabled());
        EXPECT_FALSE(dialog->ui.buttonCopyStartNimboConfig->isEnabled());
        EXPECT_EQ(dialog->RowCount(), 0);
        EXPECT_TRUE(dialog->ui.pushButtonCheckOffset->isEnabled());
        return;
    }
    ASSERT_TRUE(LabelShows("Finish!"));
    // A finished table fills the bar: both range end and value equal the row count.
    EXPECT_EQ(dialog->ui.progressBar->maximum(), c.rows);
    EXPECT_EQ(dialog->ui.progressBar->value(), c.rows);
    ASSERT_TRUE(dialog->ui.pushButtonCopy->isEnabled());
    EXPECT_TRUE(dialog->ui.buttonCopyStartNimboConfig->isEnabled());
    QTest::mouseClick(dialog->ui.pushButtonCopy, Qt::LeftButton);
    // Unchanged panels report 0x1A in every entry, so each copied line equals Row(0x1A).
    EXPECT_EQ(Clipboard(), QStringList(c.rows, QString::fromStdString(Row(0x1A))));
    EXPECT_EQ(log.Count("Copy offset data to clipboard"), 1);
    const Lines texts = sim.CommandTexts();
    // A reading begins with these three commands.
    EXPECT_EQ(Lines(texts.begin(), texts.begin() + 3), (Lines{"#", "v", "*"}));
}

INSTANTIATE_TEST_SUITE_P(Dialog, OffsetTable,
                         ::testing::Values(TableCase{"BurstLargerThanOneRead", "18 00", false, 384},
                                           TableCase{"ByteByByte", "00 40", true, 4},
                                           TableCase{"SmallTable", "00 30", false, 3},
                                           TableCase{"NoRowsAnnounced", "00 08", false, 0}),
                         [](const ::testing::TestParamInfo<TableCase>& info) {
                             // The case name becomes the test name's suffix.
                             return std::string(info.param.name);
                         });

TEST_F(Calibrate, SecondReadingShowsAndCopiesOnlyItsOwnRows)
{
    Open(false);
    ASSERT_TRUE(LabelShows("Finish!"));
    sim.WithPanel([](PanelPeer& panel) { panel.offsetValue = 0x2B; });
    QTest::mouseClick(dialog->ui.pushButtonCheckOffset, Qt::LeftButton);
    // Neither copy offers a table that is still arriving.
    EXPECT_FALSE(dialog->ui.pushButtonCopy->isEnabled());
    EXPECT_FALSE(dialog->ui.buttonCopyStartNimboConfig->isEnabled());
    EXPECT_EQ(dialog->ui.label->text(), "Reading Offset...!");
    ASSERT_TRUE(LabelShows("Finish!"));
    // 384 rows, all 0x2B: the first reading's rows are replaced, not appended to, which would give
    // 768.
    EXPECT_EQ(dialog->OffsetRows().size(), 384);
    QTest::mouseClick(dialog->ui.pushButtonCopy, Qt::LeftButton);
    EXPECT_EQ(Clipboard(), QStringList(384, QString::fromStdString(Row(0x2B))));
}

TEST_F(Calibrate, CopyAndStartLeavesTheEditorRunningWithTheDocument)
{
    // A document path with a space, so the check on editor.args shows it is passed as one
    // argument.
    const QString document = app.write("docs/panel one.xml", "<xml/>");
    QSettings(morvel_gui::ConfFilePath(), QSettings::IniFormat).setValue(conf_keys::kLastFile, document);
    const QString pidFile = app.file("editor.pid");
    const QString argsFile = app.file("editor.args");
    // The fake editor writes its arguments and pid, then execs sleep so the same process keeps
    // running.
    app.write("NimboConfig", ("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + argsFile + "'\necho $$ > '" + pidFile +
                              "'\nexec sleep 60\n")
                                 .toUtf8());
    QFile(app.file("NimboConfig")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    Open(false);
    ASSERT_TRUE(LabelShows("Finish!"));
    QTest::mouseClick(dialog->ui.buttonCopyStartNimboConfig, Qt::LeftButton);
    EXPECT_EQ(Clipboard().size(), 384);
    // Waits for the trailing newline so the pid is read whole.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.read("editor.pid").endsWith('\n'); }, kWaitMs));
    const pid_t pid = app.read("editor.pid").trimmed().toInt();
    ASSERT_GT(pid, 0);
    delete dialog;
    dialog = nullptr;
    // Lets pending events run after the dialog is deleted; kill(pid, 0) then shows the editor
    // outlived the dialog.
    QTest::qWait(0);
    EXPECT_EQ(::kill(pid, 0), 0);
    EXPECT_EQ(QString::fromUtf8(app.read("editor.args")), document + "\n");
    EXPECT_TRUE(prompt.Messages().isEmpty());
    ::kill(pid, SIGTERM);
}

TEST_F(Calibrate, MissingEditorIsReported)
{
    // No editor script exists in the program folder here, so starting it fails with exactly one
    // message and the dialog stays open.
    Open(false);
    ASSERT_TRUE(LabelShows("Finish!"));
    QTest::mouseClick(dialog->ui.buttonCopyStartNimboConfig, Qt::LeftButton);
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].title, "Start NimboConfig Fail...");
    EXPECT_EQ(prompt.Messages()[0].text, "Start NimboConfig.exe fail, make sure it's in the current folder!");
    EXPECT_TRUE(dialog->isVisible());
}

} // namespace

namespace {

// Floods from the bridge: a reply that makes the dialog write acts once, copies are counted.
TEST_F(Calibrate, RepeatedCountdownEndSendsOneClose)
{
    Open(true);
    ASSERT_TRUE(LabelShows("Calibrate successfully!"));
    // The success label already handled the first end line, so all 300 of these are repeats, which
    // the log line below counts.
    sim.SendLinesAtOnce(Lines(300, "0s left...OK"));
    // A row after the flood: once it shows, every copy before it has been handled.
    sim.SendLines({Row(1)});
    // Once this row shows, every flooded line before it has been handled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->RowCount() == 1; }, kWaitMs));
    Barrier();
    EXPECT_EQ(Count("#q"), 1);
    // The repeat count is checked only after the dialog closes.
    dialog->close();
    EXPECT_EQ(log.Count("Ignored 300 repeated '0s' countdown lines"), 1);
}

TEST_F(Calibrate, RowsBeyondTheTableAreCountedNotKept)
{
    // A header that announces 3 rows.
    sim.WithPanel([](PanelPeer& panel) { panel.offsetHeader = "00 30"; });
    Open(false);
    ASSERT_TRUE(LabelShows("Finish!"));
    const int extra = 10000;
    sim.SendLinesAtOnce(Lines(extra, Row(0x33)));
    // RowCount counts every row received: 3 + 10000 = 10003, while only the first 3 are kept,
    // shown and copied.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->RowCount() == 3 + extra; }, kWaitMs));
    EXPECT_EQ(dialog->OffsetRows().size(), 3);
    EXPECT_EQ(dialog->ui.textOffset->document()->blockCount(), 3);
    QTest::mouseClick(dialog->ui.pushButtonCopy, Qt::LeftButton);
    EXPECT_EQ(Clipboard(), QStringList(3, QString::fromStdString(Row(0x1A))));
    dialog->close();
    // The 10000 extra rows are reported once, in the log line checked after close.
    EXPECT_EQ(log.Count("Ignored 10000 offset rows beyond the table"), 1);
}

} // namespace
