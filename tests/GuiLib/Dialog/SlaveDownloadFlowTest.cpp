/*
 * Drives the controller download dialog end to end against the simulated bridge. Each test opens
 * the dialog on a fixture image and waits for the bootloader's answer to enable Download. It then
 * clicks and waits for the button to read OK or Fail. Before the dialog opens, the simulator can
 * be scripted to answer a chosen frame with an error, a failure, an early success or a timeout, or
 * to behave as an old bridge. Checks cover the frames received, the log pane, the stored slave
 * download file and config.ini.
 */
#include "SlaveDownloaderFixture.h"

#include <QFile>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {

using SlaveReply = BridgeSim::SlaveReply;
using Strings = std::vector<std::string>;

class SlaveDownloadFlow : public SlaveDownloaderFixture
{
protected:
    // Opens the dialog on the image and waits until the bootloader answered.
    void Ready(const char* image)
    {
        MakeDialog(image);
        ASSERT_TRUE(WaitReady());
    }
    // True only when the key exists with a non-empty value; a key stored as empty counts as not
    // stored.
    bool Stored() const
    {
        ConfigParameter file;
        return settings.Find(keys::kSlaveDownloadFile, file) && !file.Value().empty();
    }
    // Waits for the bootloader to be left, which ends every run of the dialog.
    bool WaitLeft() { return WaitLastCommand("k"); }
    // Counts exact matches among every command text the simulator has logged so far, so 1 means
    // the command was sent once in the whole test.
    int Count(const std::string& text) const
    {
        const Strings texts = sim.CommandTexts();
        return int(std::count(texts.begin(), texts.end(), text));
    }
};

TEST_F(SlaveDownloadFlow, HandshakeDownloadSendsEveryFrameAndRemembersTheFile)
{
    Ready("plain48.mrv");
    EXPECT_EQ(dialog->ui.lineVersion->text(), "00 01 02 48 ");
    Click();
    ASSERT_TRUE(WaitButton("OK")) << LogText().toStdString();

    // Every non-empty frame the dialog built reaches the simulator in order, each once.
    EXPECT_EQ(sim.SlaveFrameTexts(), PageFrames());
    // The delay line of the image (between its third and fourth page) holds the next frame back.
    const auto gaps = sim.SlaveFrameGaps();
    // Five page frames give four gaps, so gaps[2] is the gap after the third frame.
    ASSERT_EQ(gaps.size(), 4u);
    EXPECT_GE(gaps[2], std::chrono::milliseconds(300));
    EXPECT_TRUE(LogText().contains("!delay"));
    EXPECT_TRUE(LogText().contains("The slave download success!"));
    EXPECT_EQ(dialog->ui.progressDownload->value(), dialog->ui.progressDownload->maximum());
    // Success both updates the store with the full data path and writes the key to config.ini on
    // disk.
    EXPECT_EQ(settings.Value(keys::kSlaveDownloadFile), Data("plain48.mrv").toStdString());
    EXPECT_TRUE(app.read("config.ini").contains("slave_download_file"));
    EXPECT_EQ(log.Count("Slave download successfully"), 1);

    // The second click, now on the OK button, accepts the dialog.
    Click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->DownloadSucceeded());
    ASSERT_TRUE(WaitLeft());
    // m5C appears once over the whole run, so it was not repeated around the download.
    EXPECT_EQ(Count("m5C"), 1);
}

TEST_F(SlaveDownloadFlow, APageOfCodeZeroEntersTheBootloaderAgainFirst)
{
    Ready("upgrade48to49.mrv"); // the second image starts with page 00
    Click();
    ASSERT_TRUE(WaitButton("OK")) << LogText().toStdString();
    EXPECT_EQ(sim.SlaveFrameTexts(), PageFrames());
    Strings between;
    int framesSeen = 0;
    // A non-frame command is collected only while exactly two frames have been seen. The list
    // therefore holds what was sent between the second frame and the third, the third being the
    // page-00 frame.
    for (const BridgeSim::Command& command : sim.Commands()) {
        if (command.slaveFrame)
            ++framesSeen;
        else if (framesSeen == 2)
            between.push_back(command.bytes);
    }
    EXPECT_EQ(between, (Strings{"#", "q", "@", "m5D", "b"}));
}

// reply and errorByte script the simulator's answer to frame 1. shown lists adjacent log lines
// expected somewhere in the log.
struct FailureCase
{
    const char* name;
    SlaveReply reply;
    int errorByte;
    QStringList shown; // log lines, in order
};

// Prints only the case name, so gtest messages name the case instead of dumping the struct.
std::ostream& operator<<(std::ostream& out, const FailureCase& c)
{
    return out << c.name;
}

class SlaveDownloadFailure : public SlaveDownloadFlow, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(SlaveDownloadFailure, ShowsWhatFailedAndKeepsTheLastGoodFile)
{
    // A previous good file is stored first, so the test can see that a failed run leaves it
    // unchanged.
    Put(keys::kSlaveDownloadFile, "/images/good.mrv");
    sim.SetSlaveFrameReply(1, GetParam().reply, GetParam().errorByte);
    Ready("plain48.mrv");
    Click();
    ASSERT_TRUE(WaitButton("Fail")) << LogText().toStdString();

    const QStringList lines = LogText().split('\n');
    // Finds the first expected line and compares the run of lines starting there. The lines must
    // be adjacent and in order, but other output may come before them.
    const int at = int(lines.indexOf(GetParam().shown.first()));
    ASSERT_GE(at, 0) << LogText().toStdString();
    EXPECT_EQ(lines.mid(at, GetParam().shown.size()), GetParam().shown);
    EXPECT_EQ(lines.last(),
              "You can select a correct mrv file and click the 'Recheck' button to download again.");
    EXPECT_FALSE(LogText().contains("success"));
    // Frame 1 is the second frame; nothing follows its failed reply, so exactly two frames were
    // sent.
    EXPECT_EQ(sim.SlaveFrameTexts().size(), 2u);
    EXPECT_EQ(settings.Value(keys::kSlaveDownloadFile), "/images/good.mrv");
    // A failed run writes no config.ini at all.
    EXPECT_FALSE(QFile::exists(app.file("config.ini")));

    Click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // After a failed run DownloadStarted stays true even though the dialog is Rejected and
    // DownloadSucceeded is false.
    EXPECT_TRUE(dialog->DownloadStarted());
    EXPECT_FALSE(dialog->DownloadSucceeded());
}

// The name generator gives each instance a readable test name.
INSTANTIATE_TEST_SUITE_P(
    Replies, SlaveDownloadFailure,
    ::testing::Values(FailureCase{"ErrorBits",
                                  SlaveReply::Error,
                                  0x81,
                                  {"error_ID: 0x81", "APP FW CRC error", "Mrv descryption error!"}},
                      FailureCase{"FailureReply",
                                  SlaveReply::Failure,
                                  0,
                                  {"F00 2A 09", "The slave download fail!", "The number of error line is 42",
                                   "Time out error!", "Flash programmation hardware error!"}}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(SlaveDownloadFlow, SuccessBeforeTheLastFrameIsNoSuccess)
{
    // Frame 0 is answered with success while more frames remain.
    sim.SetSlaveFrameReply(0, SlaveReply::Success);
    Ready("plain48.mrv");
    Click();
    ASSERT_TRUE(sim.WaitForSlaveFrames(1));
    sim.SendLines({"12 34 "}); // arrives after the success reply
    // Seeing the extra line arrive shows the dialog still reads the port after the early success.
    // The checks below show that it neither declared success nor sent a second frame.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->ui.lineExtra->text() == "12 34 "; }, 30000));
    EXPECT_FALSE(LogText().contains("success"));
    EXPECT_EQ(Button()->text(), "Download");
    EXPECT_FALSE(Button()->isEnabled());
    EXPECT_FALSE(Stored());
    EXPECT_EQ(sim.SlaveFrameTexts().size(), 1u);
}

TEST_F(SlaveDownloadFlow, LosingTheControllerStopsListening)
{
    // Frame 1 gets a timeout reply.
    sim.SetSlaveFrameReply(1, SlaveReply::TimeOut);
    Ready("plain48.mrv");
    Click();
    // The timeout is reported through the prompt, and the test inspects its first message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompt.Messages().isEmpty(); }, 30000));
    EXPECT_EQ(prompt.Messages()[0].title, "Enter Drawing Mode...");
    EXPECT_EQ(prompt.Messages()[0].text,
              "<FONT COLOR=red>Time out error!Please check the connection of slave and "
              "retry downloading.</FONT>");
    EXPECT_EQ(log.Count("Slave disconnect when downloading"), 1);
    // An acknowledgement now stays unread in the port.
    sim.SendLines({"00 00 00 00 "});
    // Only a byte count above zero is awaited; afterwards the dialog must still be open and must
    // not have stored a file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return device.bytesAvailable() > 0; }, 30000));
    EXPECT_EQ(sim.SlaveFrameTexts().size(), 2u);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(Stored());
}

// failAt is the frame index the simulator fails, framesSent is the number of page frames it should
// receive, and button is the text awaited on the download button.
struct OldBridgeCase
{
    const char* name;
    int failAt; // frame answered with the failure reply; -1: none
    size_t framesSent;
    const char* button;
};

std::ostream& operator<<(std::ostream& out, const OldBridgeCase& c)
{
    return out << c.name;
}

class SlaveDownloadOldBridge : public SlaveDownloadFlow, public ::testing::WithParamInterface<OldBridgeCase>
{
};

TEST_P(SlaveDownloadOldBridge, FramesArePacedAndAFailureStopsThem)
{
    // Master version 5.0 makes the dialog pick the old-bridge method, as the OldBridge() assertion
    // confirms.
    Put(keys::kMasterVersion, "5.0");
    sim.SetOldBridge(true);
    if (GetParam().failAt >= 0)
        sim.SetSlaveFrameReply(size_t(GetParam().failAt), SlaveReply::Failure);
    Ready("plain48.mrv");
    ASSERT_TRUE(dialog->OldBridge());
    Click(); // the whole paced loop runs inside the click
    ASSERT_TRUE(WaitButton(GetParam().button)) << LogText().toStdString();
    const Strings pages = PageFrames();
    // The frames received must be exactly the first framesSent page frames: five for a full run,
    // and three when frame 2 fails.
    EXPECT_EQ(sim.SlaveFrameTexts(), Strings(pages.begin(), pages.begin() + GetParam().framesSent));
    const bool success = GetParam().failAt < 0;
    EXPECT_EQ(LogText().contains("The slave download success!"), success);
    EXPECT_EQ(Stored(), success);
    // Closing still leads to the leave command after a finished or a failed run.
    dialog->close();
    ASSERT_TRUE(WaitLeft());
    // Q is sent only after a fully successful old-bridge run, while m5C is sent once either way.
    EXPECT_EQ(Count("Q"), success ? 1 : 0);
    EXPECT_EQ(Count("m5C"), 1);
}

INSTANTIATE_TEST_SUITE_P(Runs, SlaveDownloadOldBridge,
                         ::testing::Values(OldBridgeCase{"AllFrames", -1, 5, "OK"},
                                           OldBridgeCase{"FailureAtTheThirdFrame", 2, 3, "Fail"}),
                         [](const ::testing::TestParamInfo<OldBridgeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SlaveDownloadFlow, ClosingDuringTheOldBridgeLoopStopsItBeforeTheNextFrame)
{
    Put(keys::kMasterVersion, "5.0");
    sim.SetOldBridge(true);
    Ready("plain48.mrv");
    // Runs in the loop's first event slice, right after the first frame.
    QTimer::singleShot(0, dialog.get(), [&] { dialog->close(); });
    // Click returns only after the old-bridge loop ends, so the checks below see a loop already
    // stopped by the close.
    Click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    ASSERT_TRUE(WaitLeft());
    // Only the first frame went out before the close took effect, and no Q followed it.
    EXPECT_EQ(sim.SlaveFrameTexts().size(), 1u);
    EXPECT_EQ(Count("m5C"), 1);
    EXPECT_EQ(Count("Q"), 0);
    EXPECT_FALSE(Stored());
}

} // namespace
