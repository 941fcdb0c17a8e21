/*
 * Runs the tune download dialog end to end. On construction it runs the EEPROM tool chain on the
 * pattern XML and merges the application image with the generated EEPROM image into
 * mrv_file/merge.mrv. It then sends each page frame to the simulated bridge and reports through
 * its log pane, the prompt and a TuneDownload log file. The fixture opens the device on the
 * simulator, stores the bit rate and master version 8.2, and installs a tool chain whose step
 * script tests can replace. Tests script the simulator's delays and replies, then wait on
 * visibility, Succeeded or the frame count.
 */
#include "Dialog/SlaveDownloadProgress.h"
#include "EepromToolChain.h"
#include "FakeConsoleWindow.h"
#include "bridge/BridgeSim.h"
#include "device/TuneInitDevice.h"
#include "fakes/RecordingWindowImp.h"
#include "images/SlaveImages.h"
#include "state/Settings.h"
#include "state/SettingsKeys.h"
#include "support/ScriptedPrompt.h"
#include "support/TempAppDir.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

using Strings = std::vector<std::string>;

QString Data(const char* name)
{
    // DIALOG_TEST_DATA is a string-literal macro joined with "/" at compile time, so names resolve
    // under the fixture data directory.
    return QStringLiteral(DIALOG_TEST_DATA "/") + QLatin1String(name);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing log simply fails the contains
    // check.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The tuning download on the console's device, against the simulated bridge, with a tool chain
// whose script copies a fixture EEPROM image.
class SlaveDownloadProgressTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.ok());
        // HandOnBefore wraps a real sleep, so device pauses actually elapse against the simulator.
        device.SetPauseHook(sim.HandOnBefore([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }));
        device.setPortName(QString::fromStdString(sim.slavePath()));
        ASSERT_TRUE(device.open(QIODevice::ReadWrite));
        device.ApplyLineSettings(QStringLiteral("230400"));
        settings.InsertOrReplace(ConfigParameter(keys::kPortBitRate, "230400"));
        // 8.2 selects the newer bridge method; the old-bridge test overrides it before Make.
        settings.InsertOrReplace(ConfigParameter(keys::kMasterVersion, "8.2"));

        UseEepromToolChain(app, tools);
        // A minimal pattern file, which the missing-XML case removes before the dialog is built.
        xml = app.write("pattern.xml", "<?xml version=\"1.0\"?>\n<pattern/>\n");
    }

    void TearDown() override
    {
        dialog.reset();
        device.close();
    }

    // Replaces the tool chain's script so a test can make the generation step crash.
    void UseSteps(const QByteArray& steps) { app.write("script_files/ScriptMrv.sh", steps); }

    void Make(const QString& image = Data("plain48.mrv"), bool autoClose = false)
    {
        dialog = std::make_unique<morvel_gui::SlaveDownloadProgress>(
            &settings, &device, xml.toLocal8Bit().constData(), image.toLocal8Bit().constData(), &window);
        // Auto-close is set before show, so it is in place before the download can finish.
        dialog->ui.checkAutoClose->setChecked(autoClose);
        dialog->show();
    }

    // The page frames the dialog built (delay frames left out).
    Strings Pages() const
    {
        Strings out;
        for (const std::string& frame : dialog->Frames())
            if (!frame.empty())
                out.push_back(frame);
        return out;
    }
    // The page frames of the application image and the EEPROM image, built on their own.
    static Strings ExpectedPages()
    {
        Strings out;
        for (const char* name : {"plain48.mrv", "tune/eeprom49.mrv"}) {
            morvel_gui::SlaveImages image;
            std::vector<std::string> frames;
            EXPECT_TRUE(image.Load(Data(name).toLocal8Bit().constData()));
            EXPECT_TRUE(image.BuildFrames(frames));
            for (const std::string& frame : frames)
                if (!frame.empty())
                    out.push_back(frame);
        }
        return out;
    }
    bool WaitSucceeded()
    {
        // Success alone is not enough: the test also waits for OK to be enabled again after the
        // download.
        return QTest::qWaitFor([&] { return dialog->Succeeded() && dialog->ui.buttonAccept->isEnabled(); },
                               30000);
    }
    bool WaitEnded()
    {
        return QTest::qWaitFor([&] { return !dialog->isVisible(); }, 30000);
    }
    // Waits for frames while the dialog keeps running.
    bool WaitFrames(size_t n)
    {
        return QTest::qWaitFor([&] { return sim.SlaveFrameTexts().size() >= n; }, 30000);
    }
    int Count(const std::string& text) const
    {
        const Strings texts = sim.CommandTexts();
        return int(std::count(texts.begin(), texts.end(), text));
    }
    QString LogText() const { return dialog->ui.textBrowser->toPlainText(); }

    TempAppDir app;
    QTemporaryDir tools;
    BridgeSim sim;
    ScriptedPrompt prompt;
    fakes::RecordingWindowImp view;
    morvel_gui::StateHolder holder;
    morvel_gui::TuneInitDevice device{&view, &holder};
    Settings settings;
    FakeConsoleWindow window;
    QString xml;
    std::unique_ptr<morvel_gui::SlaveDownloadProgress> dialog;
};

TEST_F(SlaveDownloadProgressTest, GeneratesMergesAndSendsEachFrameOnceInOrder)
{
    // A 150 ms acknowledgement delay keeps the download running long enough to observe the
    // disabled OK and the downloading title.
    sim.SetAckDelay(150);
    Make();
    EXPECT_EQ(dialog->windowTitle(), "Generate Eeprom mrv file...");
    ASSERT_TRUE(WaitFrames(1));
    // During the download OK is disabled and the title tells it.
    EXPECT_FALSE(dialog->ui.buttonAccept->isEnabled());
    EXPECT_EQ(dialog->windowTitle(), "Downloading mrv file...");
    ASSERT_TRUE(WaitSucceeded()) << LogText().toStdString();

    EXPECT_EQ(Pages(), ExpectedPages());
    EXPECT_EQ(sim.SlaveFrameTexts(), ExpectedPages());
    EXPECT_TRUE(LogText().contains("The slave download success!"));
    EXPECT_TRUE(QFile::exists(app.file("mrv_file/merge.mrv")));
    EXPECT_EQ(Count("m5D"), 1);

    dialog->ui.buttonAccept->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Accepting leads to k as the last command the bridge sees.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !sim.CommandTexts().empty() && sim.CommandTexts().back() == "k"; }));
    EXPECT_EQ(Count("m5C"), 1);
    // Exactly one TuneDownload log file is written for the run.
    EXPECT_EQ(QDir(app.file("LogFiles")).entryList({"TuneDownload_*.log"}).size(), 1);
}

enum class ExtraInfo { BeforeFrames, MidDownload };

class SecondInformationLine : public SlaveDownloadProgressTest,
                              public ::testing::WithParamInterface<ExtraInfo>
{
};

TEST_P(SecondInformationLine, LeavesTheFrameSequenceUnchanged)
{
    const std::string info = "Bootloader information: 00 01 02 48 ";
    // Whether it comes before any frame or after two, a repeated information line must not restart
    // the download. The frames stay the expected sequence, and the downloading line is logged
    // once.
    if (GetParam() == ExtraInfo::BeforeFrames) {
        Make();
        sim.SendLines({info});
        // Nothing is sent for it while the image is being generated.
        QTest::qWait(100);
        EXPECT_TRUE(sim.SlaveFrameTexts().empty());
    } else {
        sim.SetAckDelay(150);
        Make();
        ASSERT_TRUE(WaitFrames(2));
        sim.SendLines({info});
    }
    ASSERT_TRUE(WaitSucceeded()) << LogText().toStdString();
    EXPECT_EQ(sim.SlaveFrameTexts(), ExpectedPages());
    EXPECT_EQ(LogText().count("Mrv file downloading..."), 1);
}

INSTANTIATE_TEST_SUITE_P(When, SecondInformationLine,
                         ::testing::Values(ExtraInfo::BeforeFrames, ExtraInfo::MidDownload));

TEST_F(SlaveDownloadProgressTest, CrashingToolChainGivesOneMessageAndSendsNothing)
{
    // The script sends SIGSEGV to its own shell, so the tool chain crashes instead of exiting
    // normally.
    UseSteps("kill -SEGV $$\n");
    Make();
    ASSERT_TRUE(WaitEnded());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // A short wait gives a second message time to appear before the count is checked.
    QTest::qWait(50);
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].title, "Generate Fail...");
    EXPECT_TRUE(sim.CommandTexts().empty());
}

struct FailureCase
{
    const char* name;
    bool missingXml;
    bool missingImage;
    const char* title;
};

class TuneDownloadRefused : public SlaveDownloadProgressTest,
                            public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(TuneDownloadRefused, RejectsWithItsMessage)
{
    if (GetParam().missingXml)
        QFile::remove(xml);
    // The missing image is a path under the app directory that was never written.
    Make(GetParam().missingImage ? app.file("mrv_file/none.mrv") : Data("plain48.mrv"));
    ASSERT_TRUE(WaitEnded());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].title, GetParam().title);
    // Neither case sends m5D, so nothing reaches the download stage.
    EXPECT_EQ(Count("m5D"), 0);
}

// Missing XML is reported as Generate fail... with a lowercase f, unlike the crash case's Generate
// Fail....
INSTANTIATE_TEST_SUITE_P(Cases, TuneDownloadRefused,
                         ::testing::Values(FailureCase{"MissingXml", true, false, "Generate fail..."},
                                           FailureCase{"MissingImage", false, true, "Merge Fail..."}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SlaveDownloadProgressTest, FailureReplyRejectsWithTheReply)
{
    // Frame 2 fails, so three frames are sent before the dialog rejects with one Download Fail...
    // message.
    sim.SetSlaveFrameReply(2, BridgeSim::SlaveReply::Failure);
    Make();
    ASSERT_TRUE(WaitEnded());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->Succeeded());
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].title, "Download Fail...");
    EXPECT_TRUE(prompt.Messages()[0].text.contains("The slave download fail!"));
    EXPECT_EQ(sim.SlaveFrameTexts().size(), 3u);
}

TEST_F(SlaveDownloadProgressTest, ClosingMidDownloadAsksAndNoContinues)
{
    sim.SetAckDelay(150);
    Make();
    ASSERT_TRUE(WaitFrames(1));
    // The answer is queued before close, so the question asked on closing gets No and the dialog
    // stays open.
    prompt.AnswerButton(QMessageBox::No);
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].text,
              "Downloading is not finished yet, are you sure quit downloading now?");
    ASSERT_TRUE(WaitSucceeded());
    EXPECT_EQ(sim.SlaveFrameTexts(), ExpectedPages());

    prompt.AnswerButton(QMessageBox::Yes);
    dialog->close(); // finished: no question
    EXPECT_FALSE(dialog->isVisible());
    // The count stays at one because a finished download closes without asking.
    EXPECT_EQ(prompt.Messages().size(), 1);
}

TEST_F(SlaveDownloadProgressTest, ClosingMidDownloadWithYesStops)
{
    sim.SetAckDelay(150);
    Make();
    ASSERT_TRUE(WaitFrames(1));
    prompt.AnswerButton(QMessageBox::Yes);
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // 400 ms covers more than two acknowledgement delays, giving a loop that had not stopped time
    // to send further frames.
    QTest::qWait(400);
    EXPECT_LT(sim.SlaveFrameTexts().size(), ExpectedPages().size());
    EXPECT_EQ(sim.CommandTexts().back(), "k");
}

TEST_F(SlaveDownloadProgressTest, AutoCloseAcceptsAndWritesTheLog)
{
    // With auto-close on, success closes the dialog by itself as Accepted and writes the log file.
    Make(Data("plain48.mrv"), true);
    ASSERT_TRUE(WaitEnded());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->Succeeded());
    const QStringList logs = QDir(app.file("LogFiles")).entryList({"TuneDownload_*.log"});
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(ReadFile(app.file("LogFiles/" + logs[0])).contains("The slave download success!"));
}

TEST_F(SlaveDownloadProgressTest, OldBridgeSendsEveryFrameThenQ)
{
    // 5.8 is an old-bridge version, as the version cases of the controller download form test also
    // expect.
    settings.InsertOrReplace(ConfigParameter(keys::kMasterVersion, "5.8"));
    sim.SetOldBridge(true);
    Make();
    ASSERT_TRUE(WaitSucceeded()) << LogText().toStdString();
    EXPECT_EQ(sim.SlaveFrameTexts(), ExpectedPages());
    EXPECT_EQ(Count("Q"), 1);
}

} // namespace
