#include "Dialog/SlaveDownloadProgress.h"
#include "EepromToolChain.h"
#include "FakeConsoleWindow.h"
#include "SlaveDownloaderFixture.h"

#include <QTemporaryDir>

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

// One fault of the controller's answer to a frame, through each of the two dialogs that send
// frames: both end the same way.
class SlaveFrameFaults : public SlaveDownloaderFixture,
                         public ::testing::WithParamInterface<std::tuple<Dialog, FaultCase>>
{
protected:
    void SetUp() override
    {
        SlaveDownloaderFixture::SetUp();
        UseEepromToolChain(app, tools);
        xml = app.write("pattern.xml", "<?xml version=\"1.0\"?>\n<pattern/>\n");
    }

    void TearDown() override
    {
        tuning.reset();
        SlaveDownloaderFixture::TearDown();
    }

    Dialog Which() const { return std::get<0>(GetParam()); }
    const FaultCase& Fault() const { return std::get<1>(GetParam()); }
    morvel_gui::SerialPortDialog* Current() const
    {
        return dialog ? static_cast<morvel_gui::SerialPortDialog*>(dialog.get()) : tuning.get();
    }

    // Opens the dialog and starts its download.
    void Start()
    {
        if (Which() == Dialog::Downloader) {
            MakeDialog("plain48.mrv");
            ASSERT_TRUE(WaitReady());
            Click();
        } else {
            tuning = std::make_unique<morvel_gui::SlaveDownloadProgress>(
                &settings, &device, xml.toLocal8Bit().constData(),
                Data("plain48.mrv").toLocal8Bit().constData(), &window);
            tuning->show();
        }
    }

    bool Succeeded() const { return dialog ? dialog->DownloadSucceeded() : tuning->Succeeded(); }
    // The download is over as failed: the downloader offers "Fail", the tuning download ended.
    bool Ended() const
    {
        if (dialog)
            return dialog->ui.buttonDownload->text() == "Fail" && dialog->ui.buttonDownload->isEnabled();
        return !tuning->isVisible() && tuning->result() == QDialog::Rejected;
    }
    // Still waiting for the controller, with no way to accept yet.
    bool Waiting() const
    {
        if (dialog)
            return dialog->ui.buttonDownload->text() == "Download" && !dialog->ui.buttonDownload->isEnabled();
        return tuning->isVisible() && !tuning->ui.buttonAccept->isEnabled();
    }
    QString Shown() const
    {
        QString text =
            dialog ? dialog->ui.textBrowserLog->toPlainText() : tuning->ui.textBrowser->toPlainText();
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

    QTemporaryDir tools;
    FakeConsoleWindow window;
    QString xml;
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
