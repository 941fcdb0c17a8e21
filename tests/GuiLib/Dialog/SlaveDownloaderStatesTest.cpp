/*
 * Tests which push buttons of the slave downloader dialog are usable before, during and after a
 * download, and that Recheck and Read send nothing while frames go out. SlaveDownloaderStates adds
 * helpers to the shared fixture: Ready opens the dialog on an image and waits, EnabledButtons
 * lists the visible enabled buttons, Count counts one command in the simulated bridge's log from
 * an index on, and Stored checks whether the download file was saved in the settings. Tests take
 * the log size before calling slots directly, so they can prove that nothing new was sent.
 * SlaveDownloaderLost first drives a download into a lost-slave failure, and its tests then check
 * each control that is still offered.
 */
#include "SlaveDownloaderFixture.h"

#include <QTimer>

#include <algorithm>

namespace {

using SlaveReply = BridgeSim::SlaveReply;
using Strings = std::vector<std::string>;

// Which controls of the controller download are enabled in each of its states, and that every
// enabled one still does something.
class SlaveDownloaderStates : public SlaveDownloaderFixture
{
protected:
    void Ready(const char* image = "plain48.mrv")
    {
        MakeDialog(image);
        ASSERT_TRUE(WaitReady());
    }
    // The visible, enabled push buttons by object name.
    QStringList EnabledButtons() const
    {
        // Names are sorted, so the result can be compared with fixed lists no matter what order
        // findChildren returns them in.
        QStringList names;
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->isVisible() && button->isEnabled())
                names << button->objectName();
        names.sort();
        return names;
    }
    bool PortControlsEnabled() const
    {
        // True if either one is enabled, which lets a poll notice any moment at which a port
        // control was offered.
        return dialog->ui.buttonRetry->isEnabled() || dialog->ui.buttonRead->isEnabled();
    }
    int Count(const std::string& text, size_t from = 0) const
    {
        const Strings texts = sim.CommandTexts();
        // std::min clamps the start to the log's end, so a start index past the end counts nothing
        // instead of running past end(); with 7 commands and from 10 the result is 0.
        return int(std::count(texts.begin() + std::min(from, texts.size()), texts.end(), text));
    }
    bool Stored() const
    {
        ConfigParameter file;
        // A key that is present but has an empty value counts as not stored.
        return settings.Find(keys::kSlaveDownloadFile, file) && !file.Value().empty();
    }
    // Waits for the main button's text while recording whether Recheck or Read was ever enabled.
    bool WaitButtonWatchingPortControls(const QString& text, bool* portControlsSeen)
    {
        return QTest::qWaitFor(
            [&] {
                // qWaitFor calls this on each event slice for up to 20000 ms. The flag is set only
                // while the wait is not done, so Recheck or Read being enabled once the final text
                // shows is not counted.
                const bool done = Button()->text() == text && Button()->isEnabled();
                if (!done && PortControlsEnabled())
                    *portControlsSeen = true;
                return done;
            },
            20000);
    }
};

// Kept in alphabetical order because EnabledButtons sorts what it returns.
const QStringList kReadyButtons{"buttonBrowseFile", "buttonDownload", "buttonRead", "buttonRetry"};

TEST_F(SlaveDownloaderStates, RecheckAndReadStayDisabledThroughAHandshakeDownload)
{
    // Delayed acknowledgements keep the download running long enough for the buttons to be checked
    // after the first frame.
    sim.SetAckDelay(150);
    Ready();
    EXPECT_EQ(EnabledButtons(), kReadyButtons);
    Click();
    ASSERT_TRUE(sim.WaitForSlaveFrames(1));
    EXPECT_EQ(EnabledButtons(), QStringList{"buttonBrowseFile"});

    // The slots themselves refuse while frames are going out.
    const size_t before = sim.CommandTexts().size();
    dialog->RetryGetVersion();
    dialog->ReadExtraFlags();
    // A click on the disabled Recheck button must not reach its slot, as the log count of the
    // recheck message below confirms.
    QTest::mouseClick(dialog->ui.buttonRetry, Qt::LeftButton);
    bool seen = false;
    ASSERT_TRUE(WaitButtonWatchingPortControls("OK", &seen)) << LogText().toStdString();
    EXPECT_FALSE(seen);

    // The frames sent must equal the image's pages exactly, so the refused calls neither added nor
    // interleaved a frame.
    EXPECT_EQ(sim.SlaveFrameTexts(), PageFrames());
    // These cover the commands a recheck or a read would send, counted only after the slot calls.
    for (const char* command : {"m5C", "k", "d", "b"})
        EXPECT_EQ(Count(command, before), 0) << command;
    EXPECT_TRUE(LogText().contains("The slave download success!"));
    EXPECT_TRUE(Stored());
    EXPECT_EQ(log.Count("Slave download 'recheck' button clicked"), 0);
    // The dialog logs under its own name.
    EXPECT_EQ(log.MessagesOf("SlaveDownloader"),
              (QStringList{"Slave 'Download' button clicked", "Slave download successfully"}));
    // After success the dialog offers the same controls as before the download, and its main
    // button now closes the dialog as Accepted.
    EXPECT_EQ(EnabledButtons(), kReadyButtons);
    Click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->DownloadSucceeded());
}

TEST_F(SlaveDownloaderStates, RecheckAndReadStayDisabledThroughAPacedDownload)
{
    // Master version 5.0 together with the old bridge selects the paced download, whose whole loop
    // runs inside the click.
    Put(keys::kMasterVersion, "5.0");
    sim.SetOldBridge(true);
    Ready();
    QStringList during;
    size_t before = 0;
    // Runs in the loop's first event slice, right after the first frame.
    QTimer::singleShot(0, dialog.get(), [&] {
        during = EnabledButtons();
        before = sim.CommandTexts().size();
        dialog->RetryGetVersion();
        dialog->ReadExtraFlags();
    });
    Click(); // the whole paced loop runs inside the click
    // Filled by the timer while the loop ran, so only Browse was enabled mid-download.
    EXPECT_EQ(during, QStringList{"buttonBrowseFile"});
    ASSERT_TRUE(WaitButton("OK")) << LogText().toStdString();
    EXPECT_EQ(sim.SlaveFrameTexts(), PageFrames());
    for (const char* command : {"m5C", "k", "d", "b"})
        EXPECT_EQ(Count(command, before), 0) << command;
    // Counted over the whole log, so the paced download sends "Q" exactly once.
    EXPECT_EQ(Count("Q"), 1);
    EXPECT_TRUE(Stored());
    EXPECT_TRUE(dialog->ui.buttonRetry->isEnabled());
}

TEST_F(SlaveDownloaderStates, AfterAFailureRecheckAndReadComeBack)
{
    // The simulator answers frame 1 with error byte 0x02.
    sim.SetSlaveFrameReply(1, SlaveReply::Error, 0x02);
    Ready();
    Click();
    bool seen = false;
    ASSERT_TRUE(WaitButtonWatchingPortControls("Fail", &seen)) << LogText().toStdString();
    EXPECT_FALSE(seen);
    // After a failure the dialog offers the same buttons as when it is ready.
    EXPECT_EQ(EnabledButtons(), kReadyButtons);
}

// The controller lost on the bus in the middle of a download.
class SlaveDownloaderLost : public SlaveDownloaderStates
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the simulator and settings exist before they are
        // configured.
        SlaveDownloaderStates::SetUp();
        // Frame 1 times out, which the dialog treats as a slave lost on the bus.
        sim.SetSlaveFrameReply(1, SlaveReply::TimeOut);
        Ready();
        Click();
        // Waits first for the warning prompt and then for the main button to be enabled again; a
        // failed wait here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !prompt.Messages().isEmpty(); }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Button()->isEnabled(); }, 10000));
    }
};

TEST_F(SlaveDownloaderLost, SaysWhatHappenedAndOffersOnlyWhatWorks)
{
    EXPECT_EQ(prompt.Messages()[0].title, "Enter Drawing Mode...");
    EXPECT_TRUE(LogText().contains("Lost the slave on the I2C bus."));
    EXPECT_TRUE(LogText().contains("click the 'Recheck' button"));
    EXPECT_FALSE(LogText().contains("success"));
    // Read is no longer offered after the loss, while Recheck is.
    EXPECT_EQ(EnabledButtons(), (QStringList{"buttonBrowseFile", "buttonDownload", "buttonRetry"}));
    EXPECT_EQ(Button()->text(), "Fail");
    // The download counts as started but not as succeeded, and no file is stored.
    EXPECT_TRUE(dialog->DownloadStarted());
    EXPECT_FALSE(dialog->DownloadSucceeded());
    EXPECT_FALSE(Stored());
    // Read would ask a question whose answer nobody reads: it does nothing.
    const size_t before = sim.CommandTexts().size();
    dialog->ReadExtraFlags();
    EXPECT_EQ(Count("d", before), 0);
}

TEST_F(SlaveDownloaderLost, FailClosesTheDialogAsRejected)
{
    // The second click on "Fail" hides the dialog as Rejected, and "k" must be the last command it
    // sends.
    Click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    ASSERT_TRUE(WaitLastCommand("k"));
}

TEST_F(SlaveDownloaderLost, RecheckReadsAgainAndANewDownloadSucceeds)
{
    // What the bridge said while nobody listened is not taken for an answer later.
    sim.SendLines({"00 00 00 00 "});
    // The stale line sits unread in the device buffer before Recheck starts, so the recheck must
    // drop it instead of taking it for its reply.
    ASSERT_TRUE(QTest::qWaitFor([&] { return device.bytesAvailable() > 0; }, 5000));
    const size_t before = sim.CommandTexts().size();
    QTest::mouseClick(dialog->ui.buttonRetry, Qt::LeftButton);
    // The version field shows the bootloader information that the recheck obtained.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->ui.lineVersion->text() == "00 01 02 48 "; }, 10000));
    const Strings texts = sim.CommandTexts();
    // The exact sequence one Recheck sends, compared only for the commands after the click.
    EXPECT_EQ(Strings(texts.begin() + before, texts.end()), (Strings{"m5C", "k", "#", "q", "@", "m5D", "b"}));
    EXPECT_EQ(Button()->text(), "Download");
    EXPECT_EQ(EnabledButtons(), kReadyButtons);

    const size_t framesBefore = sim.SlaveFrameTexts().size();
    Click();
    ASSERT_TRUE(WaitButton("OK")) << LogText().toStdString();
    const Strings frames = sim.SlaveFrameTexts();
    // The new download resends every page frame from the start rather than resuming after frame 1.
    EXPECT_EQ(Strings(frames.begin() + framesBefore, frames.end()), PageFrames());
    EXPECT_TRUE(Stored());
    EXPECT_TRUE(dialog->DownloadSucceeded());
}

TEST_F(SlaveDownloaderLost, BrowseStillChoosesAFile)
{
    // The scripted prompt answers the next file dialog with this path.
    prompt.AnswerFile("/images/other.mrv");
    QTest::mouseClick(dialog->ui.buttonBrowseFile, Qt::LeftButton);
    EXPECT_EQ(dialog->ui.lineFilePath->text(), "/images/other.mrv");
}

} // namespace
