#include "Dialog/SlaveDownloadProgress.h"
#include "Dialog/SlaveDownloader.h"
#include "FakeConsoleWindow.h"
#include "bridge/BridgeSim.h"
#include "device/TuneInitDevice.h"
#include "fakes/RecordingWindowImp.h"
#include "state/Settings.h"
#include "state/SettingsKeys.h"
#include "support/ScriptedPrompt.h"
#include "support/TempAppDir.h"

#include <gtest/gtest.h>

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
#include <ostream>
#include <tuple>

namespace {

using SlaveReply = BridgeSim::SlaveReply;

enum class Dialog { Downloader, TuningDownload };

struct FaultCase
{
    const char* name;
    SlaveReply reply; // in place of the acknowledgement of frame
    size_t frame;
    int errorByte;
    size_t framesSent;
    bool ended;        // the download is over, as failed
    const char* shown; // in the log or a message ("" for nothing to show)
};

std::ostream& operator<<(std::ostream& out, const FaultCase& c)
{
    return out << c.name;
}

QString Data(const char* name)
{
    return QStringLiteral(DIALOG_TEST_DATA "/") + QLatin1String(name);
}

// One fault of the controller's answer to a frame, through each of the two dialogs that send
// frames: both end the same way.
class SlaveFrameFaults : public ::testing::TestWithParam<std::tuple<Dialog, FaultCase>>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.ok());
        device.SetPauseHook([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); });
        device.setPortName(QString::fromStdString(sim.slavePath()));
        ASSERT_TRUE(device.open(QIODevice::ReadWrite));
        device.ApplyLineSettings(QStringLiteral("230400"));
        settings.InsertOrReplace(ConfigParameter(keys::kPortBitRate, "230400"));
        settings.InsertOrReplace(ConfigParameter(keys::kMasterVersion, "8.2"));

        const QString env = tools.filePath("eeprom_make");
        QDir().mkpath(env);
        QFile::copy(Data("tune/eeprom49.mrv"), env + "/eeprom_source.mrv");
        QSettings(app.file("conf.ini"), QSettings::IniFormat).setValue("Morvel_Environment", env);
        app.write("script_files/ScriptMrv.sh", "cp eeprom_source.mrv eeprom.mrv\n");
        xml = app.write("pattern.xml", "<?xml version=\"1.0\"?>\n<pattern/>\n");
    }

    void TearDown() override
    {
        downloader.reset();
        tuning.reset();
        device.close();
    }

    Dialog Which() const { return std::get<0>(GetParam()); }
    const FaultCase& Fault() const { return std::get<1>(GetParam()); }
    morvel_gui::SerialPortDialog* Current() const
    {
        return downloader ? static_cast<morvel_gui::SerialPortDialog*>(downloader.get()) : tuning.get();
    }

    // Opens the dialog and starts its download.
    void Start()
    {
        if (Which() == Dialog::Downloader) {
            downloader = std::make_unique<morvel_gui::SlaveDownloader>(&settings, &device, &window);
            downloader->ui.lineFilePath->setText(Data("plain48.mrv"));
            downloader->show();
            ASSERT_TRUE(QTest::qWaitFor([&] { return downloader->ui.buttonDownload->isEnabled(); }, 10000));
            downloader->ui.buttonDownload->click();
        } else {
            tuning = std::make_unique<morvel_gui::SlaveDownloadProgress>(
                &settings, &device, xml.toLocal8Bit().constData(),
                Data("plain48.mrv").toLocal8Bit().constData(), &window);
            tuning->show();
        }
    }

    bool Succeeded() const { return downloader ? downloader->DownloadSucceeded() : tuning->Succeeded(); }
    // The download is over as failed: the downloader offers "Fail", the tuning download ended.
    bool Ended() const
    {
        if (downloader)
            return downloader->ui.buttonDownload->text() == "Fail" &&
                   downloader->ui.buttonDownload->isEnabled();
        return !tuning->isVisible() && tuning->result() == QDialog::Rejected;
    }
    // Still waiting for the controller, with no way to accept yet.
    bool Waiting() const
    {
        if (downloader)
            return downloader->ui.buttonDownload->text() == "Download" &&
                   !downloader->ui.buttonDownload->isEnabled();
        return tuning->isVisible() && !tuning->ui.buttonAccept->isEnabled();
    }
    QString Shown() const
    {
        QString text =
            downloader ? downloader->ui.textBrowserLog->toPlainText() : tuning->ui.textBrowser->toPlainText();
        for (const auto& asked : prompt.Messages())
            text += '\n' + asked.title + '\n' + asked.text;
        return text;
    }
    // Waits until the dialog read a line sent after everything the bridge said so far.
    bool ReadAllSoFar()
    {
        const std::string marker = "-- marker --";
        sim.SendLines({marker});
        return QTest::qWaitFor(
            [&] {
                const auto& lines = Current()->ReplyLines();
                return std::find(lines.begin(), lines.end(), marker) != lines.end();
            },
            10000);
    }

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
    std::unique_ptr<morvel_gui::SlaveDownloader> downloader;
    std::unique_ptr<morvel_gui::SlaveDownloadProgress> tuning;
};

TEST_P(SlaveFrameFaults, EndTheSameWayInBothDialogs)
{
    const FaultCase& c = Fault();
    sim.SetSlaveFrameReply(c.frame, c.reply, c.errorByte);
    Start();
    if (c.ended) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return Ended(); }, 20000)) << Shown().toStdString();
    } else {
        // The dialog keeps running while the frames go out.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sim.SlaveFrameTexts().size() >= c.framesSent; }, 20000));
        ASSERT_TRUE(ReadAllSoFar());
        EXPECT_TRUE(Waiting()) << Shown().toStdString();
    }
    EXPECT_EQ(sim.SlaveFrameTexts().size(), c.framesSent);
    EXPECT_FALSE(Succeeded());
    EXPECT_FALSE(Shown().contains("The slave download success!"));
    EXPECT_TRUE(Shown().contains(QLatin1String(c.shown))) << Shown().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SlaveFrameFaults,
    ::testing::Combine(
        ::testing::Values(Dialog::Downloader, Dialog::TuningDownload),
        ::testing::Values(FaultCase{"ErrorByte", SlaveReply::Error, 1, 0x81, 2, true, "error_ID: 0x81"},
                          FaultCase{"FailureLine", SlaveReply::Failure, 1, 0, 2, true, "F00 2A 09"},
                          FaultCase{"I2cTimeOut", SlaveReply::TimeOut, 1, 0, 2, true,
                                    "Time out error!Please check the connection of slave"},
                          FaultCase{"Silence", SlaveReply::Nothing, 1, 0, 2, false, ""},
                          FaultCase{"EarlySuccess", SlaveReply::Success, 0, 0, 1, false, ""})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) == Dialog::Downloader ? "Downloader_"
                                                                         : "TuningDownload_") +
               std::get<1>(info.param).name;
    });

} // namespace
