/*
 * Drives MasterDownloader from start to end against BridgeSim, a simulated bridge whose port the
 * device opens. It then checks what reached the simulator (command texts, frames and the pages
 * they carry), the log's last line and colour, button states, prompts and what was saved. In the
 * exchange these tests expect, opening the dialog sends "@" then "G", and the bridge answers with
 * a version line. Download then sends 113 frames, each released by an acknowledgement, and
 * success, OK or closing sends "n". SetUp must open the device and hand its pause hook to the
 * simulator before Show builds the dialog, and Barrier must run before the simulator's record is
 * counted.
 */
#include "Dialog/MasterDownloader.h"
#include "FakeConsoleWindow.h"
#include "bridge/BridgeSim.h"
#include "device/TuneInitDevice.h"
#include "fakes/RecordingWindowImp.h"
#include "images/MasterImages.h"
#include "state/CloseState.h"
#include "state/Settings.h"
#include "support/LogCapture.h"
#include "support/LoopGaps.h"
#include "support/ScriptedPrompt.h"
#include "support/TempAppDir.h"
#include "support/UnusualPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

using morvel_gui::MasterDownloader;
using Lines = std::vector<std::string>;
using Pages = std::vector<std::vector<unsigned char>>;

namespace {

// DIALOG_TEST_DATA comes from the build and names the folder that holds the test hex files.
const QString kData = QStringLiteral(DIALOG_TEST_DATA);
const QString kImage = kData + "/bridge.hex";
// kAck (0x06) releases the next frame. kNak (0x15) ends the download with the CRC message in the
// failure cases.
const std::string kAck(1, '\x06');
const std::string kNak(1, '\x15');
constexpr int kFrames = 113; // 112 pages and the end frame
// Bounds the wait for a whole 113-frame download.
constexpr int kDownloadMs = 20000;

// Parses the image with the same MasterImages class and page count that the dialog's image uses.
// On a failed load or parse it returns no pages, so a comparison with the received pages fails
// instead of matching stale data.
Pages PagesOf(const QString& path)
{
    morvel_gui::MasterImages image(112);
    Pages pages;
    if (!image.Load(path.toLocal8Bit().constData()) || !image.ParseIntelHex(pages))
        pages.clear();
    return pages;
}

// The simulator starts in its bootloader, so the dialog's "@" and "G" are answered with the
// bootloader's version.
BridgeSimConfig EmptyBridge()
{
    BridgeSimConfig config;
    config.startInBootloader = true;
    return config;
}

// The dialog on a device whose other end is the simulated bridge sitting in its bootloader,
// with the real pauses. The simulator takes commands off its input one by one by their form
// and frames by their length; only a command its bytes cannot end waits for the pause after it.
class MasterDownload : public ::testing::Test
{
protected:
    // Subclasses pass other simulator configurations; the plain fixture uses the bootloader one.
    explicit MasterDownload(BridgeSimConfig config = EmptyBridge()) : sim(std::move(config)) {}

    void SetUp() override
    {
        // The simulator must be running before its port path is taken.
        ASSERT_TRUE(sim.ok());
        device.setPortName(QString::fromStdString(sim.slavePath()));
        // In event-driven mode the dialog sees the bridge's answers only while the event loop
        // turns, which is why every check waits through QTest::qWaitFor.
        device.setQueryMode(EventDriven);
        ASSERT_TRUE(device.open(QIODevice::ReadWrite));
        device.ApplyLineSettings("460800");
        // Wraps the device's own pause hook so the simulator learns of each pause. The simulator
        // needs this to end a command whose bytes alone cannot end it.
        device.SetPauseHook(sim.HandOnBefore(device.PauseHook()));
    }

    // dialog stays null in a test that never calls Show, and deleting a null pointer does nothing.
    void TearDown() override { delete dialog; }

    // Opens the dialog; no event has been handled yet.
    void Show(const QString& hexPath = kImage)
    {
        // Stored before construction, because the dialog fills its file field from this setting.
        settings.InsertOrReplace(ConfigParameter("master_hex_file", hexPath.toStdString()));
        // The fake console window is the parent, so emitting its SignalDeviceDisconnect reaches
        // this dialog.
        dialog = new MasterDownloader(&settings, &device, &window);
        dialog->show();
    }

    // Opens the dialog and waits for the bootloader's version.
    void Open(const QString& hexPath = kImage)
    {
        Show(hexPath);
        // A non-empty version field is the sign that the "@"/"G" exchange has finished.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->ui.lineVersion->text().isEmpty(); }, 30000));
        EXPECT_EQ(dialog->ui.lineVersion->text(), "Master_Bootloader_BV3");
    }

    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    bool Finished()
    {
        // On success the Download button's text turns to "OK". This returns false if that has not
        // happened within kDownloadMs.
        return QTest::qWaitFor([&] { return dialog->ui.buttonDownload->text() == "OK"; }, kDownloadMs);
    }

    // Everything the dialog wrote before now has reached the simulator.
    void Barrier()
    {
        // The static counter gives every barrier in the process its own text ("~1", "~2" and so
        // on), so a search never matches an earlier marker. The device writes in order, so once
        // the marker arrives, everything written before it has arrived too.
        static int mark = 0;
        const std::string text = "~" + std::to_string(++mark);
        device.SendCommand(text.c_str());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const Lines texts = sim.CommandTexts();
                return std::find(texts.begin(), texts.end(), text) != texts.end();
            },
            30000));
    }

    int FramesSent() const
    {
        const auto commands = sim.Commands();
        return int(std::count_if(commands.begin(), commands.end(),
                                 [](const BridgeSim::Command& c) { return c.frame; }));
    }

    // The text commands after the last frame.
    Lines TextsAfterFrames() const
    {
        Lines texts;
        for (const BridgeSim::Command& c : sim.Commands()) {
            // Each frame empties the list, so only texts after the last frame remain. Barrier
            // markers, which begin with '~', are left out.
            if (c.frame)
                texts.clear();
            else if (c.bytes[0] != '~')
                texts.push_back(c.bytes);
        }
        return texts;
    }

    // The commands before the first frame; every frame of the image follows it with no other
    // command between them.
    Lines ExpectFramesTogether() const
    {
        const std::vector<BridgeSim::Command> commands = sim.Commands();
        const auto first = std::find_if(commands.begin(), commands.end(),
                                        [](const BridgeSim::Command& c) { return c.frame; });
        Lines before;
        for (auto c = commands.begin(); c != first; ++c)
            before.push_back(c->bytes);
        // With fewer than kFrames commands from the first frame on, the EXPECT_GE fails. The
        // all_of check is then skipped so that first + kFrames never runs past the end.
        EXPECT_GE(commands.end() - first, kFrames);
        if (commands.end() - first >= kFrames) {
            EXPECT_TRUE(
                std::all_of(first, first + kFrames, [](const BridgeSim::Command& c) { return c.frame; }));
        }
        return before;
    }

    QTextBlock LastLogBlock() const { return dialog->ui.textBrowserLog->document()->lastBlock(); }

    QColor LastLogColour() const
    {
        // The colour of the last block's final character is the colour the dialog gave its latest
        // status line.
        QTextCursor cursor(LastLogBlock());
        cursor.movePosition(QTextCursor::EndOfBlock);
        return cursor.charFormat().foreground().color();
    }

    QString StoredHexFile() const
    {
        // Reads config.ini straight from the temporary folder, so this shows what was written to
        // disk rather than the in-memory Settings.
        return QSettings(app.file("config.ini"), QSettings::IniFormat).value("master_hex_file").toString();
    }

    // app is declared first, so it is built before every other member and destroyed after them
    // all.
    TempAppDir app;
    ScriptedPrompt prompt;
    LogCapture log;
    BridgeSim sim;
    fakes::RecordingWindowImp win;
    morvel_gui::StateHolder holder{new morvel_gui::CloseState(&win)};
    morvel_gui::TuneInitDevice device{&win, &holder};
    FakeConsoleWindow window;
    Settings settings;
    MasterDownloader* dialog = nullptr;
};

TEST_F(MasterDownload, TheWholeImageGoesOutAndItsFileIsRemembered)
{
    Open();
    // Opening sent only the version question, "@" then "G".
    EXPECT_EQ(sim.CommandTexts(), (Lines{"@", "G"}));
    EXPECT_TRUE(dialog->ui.buttonDownload->isEnabled());
    Click(dialog->ui.buttonDownload);
    // Recheck is disabled while frames are going out.
    EXPECT_FALSE(dialog->ui.buttonRetry->isEnabled());
    ASSERT_TRUE(Finished());

    EXPECT_EQ(sim.ReceivedPages(), PagesOf(kImage));
    EXPECT_EQ(FramesSent(), kFrames);
    // The progress bar counts frames, the end frame included, so both its maximum and its final
    // value are 113.
    EXPECT_EQ(dialog->ui.progressDownload->maximum(), kFrames);
    EXPECT_EQ(dialog->ui.progressDownload->value(), kFrames);
    EXPECT_EQ(LastLogBlock().text(), "Success");
    EXPECT_EQ(LastLogColour(), QColor("green"));
    EXPECT_TRUE(dialog->ui.buttonDownload->isEnabled());
    EXPECT_TRUE(dialog->ui.buttonDownload->isDefault());
    EXPECT_TRUE(dialog->ui.buttonRetry->isEnabled());
    EXPECT_TRUE(dialog->Succeeded());
    // The file path is written to config.ini only after a successful download.
    EXPECT_EQ(StoredHexFile(), kImage);
    EXPECT_EQ(log.Count("Master download successfully"), 1);
    Barrier();
    // Success alone sends one "n" after the last frame. Pressing OK sends a second one, as checked
    // below.
    EXPECT_EQ(TextsAfterFrames(), Lines{"n"});

    Click(dialog->ui.buttonDownload); // "OK"
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    Barrier();
    EXPECT_EQ(TextsAfterFrames(), (Lines{"n", "n"}));
    // Closing the dialog leaves exactly one MasterDownload_*.log file.
    EXPECT_EQ(QDir(app.file("LogFiles")).entryList({"MasterDownload_*.log"}, QDir::Files).size(), 1);
}

// The bridge running its application, as when the dialog is opened from the console's menu.
class MasterDownloadFromApplication : public MasterDownload
{
protected:
    // A default configuration does not start in the bootloader, so the bridge is running its
    // application.
    MasterDownloadFromApplication() : MasterDownload(BridgeSimConfig()) {}
};

TEST_F(MasterDownloadFromApplication, DownloadPressedAtOnceWaitsForTheVersionAndSucceeds)
{
    // Only shown, not opened: the version has not been asked for yet.
    Show();
    // No event handled since the dialog was made: the version question has not gone out.
    EXPECT_FALSE(dialog->EnteredBootloader());
    dialog->ui.buttonDownload->click();
    // While it waits for the version, Download is disabled but Recheck stays usable.
    EXPECT_FALSE(dialog->ui.buttonDownload->isEnabled());
    EXPECT_TRUE(dialog->ui.buttonRetry->isEnabled());
    EXPECT_EQ(LastLogBlock().text(), "Waiting for the bootloader's version...");
    EXPECT_TRUE(dialog->downloadStarted);
    ASSERT_TRUE(Finished());

    EXPECT_EQ(dialog->ui.lineVersion->text(), "Master_Bootloader_BV3");
    EXPECT_TRUE(dialog->EnteredBootloader());
    EXPECT_EQ(LastLogBlock().text(), "Success");
    EXPECT_TRUE(dialog->Succeeded());
    EXPECT_EQ(sim.ReceivedPages(), PagesOf(kImage));
    EXPECT_EQ(FramesSent(), kFrames);
    EXPECT_EQ(dialog->ui.progressDownload->value(), kFrames);
    // The first frame follows "@" and "G" directly, with nothing sent between them.
    const std::vector<BridgeSim::Command> commands = sim.Commands();
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands[0].bytes, "@");
    EXPECT_EQ(commands[1].bytes, "G");
    EXPECT_TRUE(commands[2].frame);
}

// A bridge without an application: its version line and "L70" answer "G" in one read.
BridgeSimConfig NoticingEmptyBridge()
{
    // With emptyNotice set, the simulator answers "G" with both its version line and "L70" in one
    // read.
    BridgeSimConfig config = EmptyBridge();
    config.emptyNotice = true;
    return config;
}

struct PressCase
{
    const char* name;
    bool beforeTheVersion;
};

class MasterDownloadEmptyNotice : public MasterDownload, public ::testing::WithParamInterface<PressCase>
{
protected:
    MasterDownloadEmptyNotice() : MasterDownload(NoticingEmptyBridge()) {}
};

// Whenever Download is pressed, the "V" that answers "L70" goes out before the first frame and
// nothing but frames follows until the end frame.
TEST_P(MasterDownloadEmptyNotice, TheWireCarriesWhatALaterPressSends)
{
    Show();
    // In the "Later" case the test waits until the dialog's own "V" answer to "L70" has gone out,
    // making three texts in all.
    if (!GetParam().beforeTheVersion) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return sim.CommandTexts().size() == 3; }, 30000));
        EXPECT_EQ(sim.CommandTexts().back(), "V");
    }
    dialog->ui.buttonDownload->click();
    ASSERT_TRUE(Finished());
    EXPECT_EQ(LastLogBlock().text(), "Success");
    EXPECT_EQ(sim.ReceivedPages(), PagesOf(kImage));

    // Whether the press comes before or after the version, exactly "@", "G" and "V" precede the
    // frames, so no "V" can land inside a frame.
    EXPECT_EQ(ExpectFramesTogether(), (Lines{"@", "G", "V"}));
    Barrier();
    EXPECT_EQ(TextsAfterFrames(), Lines{"n"});
}

INSTANTIATE_TEST_SUITE_P(Presses, MasterDownloadEmptyNotice,
                         ::testing::Values(PressCase{"BeforeTheVersion", true}, PressCase{"Later", false}),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return info.param.name; });

// Download pressed before a bridge that does not answer: the log says what the dialog waits
// for, and Recheck asks again; the frames go out once the version comes.
TEST_F(MasterDownload, WaitingForTheVersionRecheckAsksAgain)
{
    // With Silence set, the simulator answers nothing.
    sim.SetFault(BridgeSim::Fault::Silence);
    Show();
    dialog->ui.buttonDownload->click();
    EXPECT_EQ(LastLogBlock().text(), "Waiting for the bootloader's version...");
    EXPECT_FALSE(dialog->ui.buttonDownload->isEnabled());
    EXPECT_TRUE(dialog->ui.buttonRetry->isEnabled());
    // The two texts are the unanswered "@" and "G".
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.CommandTexts().size() == 2; }, 30000));
    // A stray acknowledgement releases no frame before the first (one write: one read, so the
    // "C" shows once the acknowledgement has been handled too).
    sim.SendLinesAtOnce({"C", kAck});
    ASSERT_TRUE(QTest::qWaitFor([&] { return LastLogBlock().text() == "C"; }, 30000));
    Barrier();
    EXPECT_EQ(FramesSent(), 0);

    // The fault is lifted before Recheck, so the second version question is answered and the
    // pending download goes ahead.
    sim.SetFault(BridgeSim::Fault::None);
    Click(dialog->ui.buttonRetry);
    ASSERT_TRUE(Finished());
    EXPECT_EQ(LastLogBlock().text(), "Success");
    EXPECT_EQ(FramesSent(), kFrames);
    Lines texts = sim.CommandTexts();
    // Barrier markers are removed so that only the dialog's own texts are compared.
    texts.erase(std::remove_if(texts.begin(), texts.end(), [](const std::string& t) { return t[0] == '~'; }),
                texts.end());
    ASSERT_GE(texts.size(), 5u);
    // Recheck sends "n" and then asks for the version again with "@" and "G".
    EXPECT_EQ(Lines(texts.begin(), texts.begin() + 5), (Lines{"@", "G", "n", "@", "G"}));
}

// A bootloader that takes frames by their length would read a "V" as a frame's first byte.
TEST_F(MasterDownload, AnL70AmongTheFramesIsNotAnsweredWithV)
{
    // The sixth frame (index 5) is answered with "L70" followed by an acknowledgement. The dialog
    // must log it once and keep sending frames without a "V".
    sim.SetFrameAnswer(5, {"L70", kAck});
    Open();
    Click(dialog->ui.buttonDownload);
    ASSERT_TRUE(Finished());
    EXPECT_EQ(LastLogBlock().text(), "Success");
    EXPECT_EQ(log.Count("Master hasn't any app-code."), 1);
    EXPECT_EQ(ExpectFramesTogether(), (Lines{"@", "G"}));
}

TEST_F(MasterDownload, RecheckAfterASuccessTurnsOkBackIntoDownload)
{
    Open();
    Click(dialog->ui.buttonDownload);
    ASSERT_TRUE(Finished());
    // Clearing the record leaves only what Recheck and the second press send.
    sim.ClearLog();
    Click(dialog->ui.buttonRetry);
    EXPECT_EQ(dialog->ui.buttonDownload->text(), "Download");
    EXPECT_EQ(dialog->ui.lineVersion->text(), "");
    EXPECT_EQ(log.Count("Master download 'recheck' button clicked"), 1);
    dialog->ui.lineHexPath->clear();
    // Recheck has turned the button back into Download, so with an empty path this press warns and
    // the dialog stays open instead of being accepted.
    Click(dialog->ui.buttonDownload); // Download again, not accept
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(prompt.Saw("Please select a correct hex file to retry!"));
    // The second press sent nothing, because the empty path was refused before any byte.
    EXPECT_EQ(sim.CommandTexts(), (Lines{"n", "@", "G"}));
}

struct FailureCase
{
    const char* name;
    // Counted from 0, so index 4 is the fifth frame and index 112 is the end frame.
    size_t frame; // from 0
    std::string answer;
    const char* text;
};

class MasterDownloadFailure : public MasterDownload, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(MasterDownloadFailure, EndsTheDownloadUntilANewOneStartsFromPageZero)
{
    // The frame at this index gets the failing answer instead of an acknowledgement.
    sim.SetFrameAnswer(GetParam().frame, {GetParam().answer});
    Open();
    Click(dialog->ui.buttonDownload);
    // Recheck becoming enabled again is the sign that the failed download has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->ui.buttonRetry->isEnabled(); }, kDownloadMs));
    EXPECT_EQ(LastLogBlock().text(), GetParam().text);
    EXPECT_EQ(LastLogColour(), QColor("red"));
    EXPECT_FALSE(dialog->ui.buttonDownload->isEnabled());
    EXPECT_FALSE(dialog->Succeeded());

    // A late acknowledgement never skips the bad frame.
    sim.SendLines({kAck, "C"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return LastLogBlock().text() == "C"; }, 30000));
    Barrier();
    // Every frame up to and including the failed one went out, and none after it, even though an
    // acknowledgement arrived late.
    EXPECT_EQ(FramesSent(), int(GetParam().frame) + 1);
    EXPECT_EQ(dialog->ui.progressDownload->value(), int(GetParam().frame) + 1);
    // A failed download saves nothing to disk.
    EXPECT_FALSE(QFile::exists(app.file("config.ini")));
    EXPECT_EQ(settings.Value("master_hex_file"), kImage.toStdString()); // as before, not stored anew

    // Recheck, then Download sends the image again from its first page.
    Click(dialog->ui.buttonRetry);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->ui.buttonDownload->isEnabled(); }, 30000));
    Click(dialog->ui.buttonDownload);
    ASSERT_TRUE(Finished());
    EXPECT_EQ(sim.ReceivedPages(), PagesOf(kImage));
    // The retry sends all 113 frames again from the first page, after the frames of the failed
    // attempt.
    EXPECT_EQ(FramesSent(), int(GetParam().frame) + 1 + kFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MasterDownloadFailure,
    ::testing::Values(
        FailureCase{"NakAtFrame5", 4, kNak,
                    "Crc check error, please click the 'Recheck' button and retry downloading."},
        FailureCase{"FailAtFrame5", 4, "F",
                    "Download fail, please click the 'Recheck' button and retry downloading."},
        FailureCase{"FailAtTheEndFrame", 112, "F",
                    "Download fail, please click the 'Recheck' button and retry downloading."}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

struct ReadCase
{
    const char* name;
    size_t frame;
    Lines answer;
    bool oneWrite;
    // Acknowledgements (0x06) and "S" do not appear in the log as lines.
    const char* shown;   // the log's text for the lines besides 0x06 and "S"
    const char* version; // shown at the end
};

class MasterDownloadReads : public MasterDownload, public ::testing::WithParamInterface<ReadCase>
{
};

TEST_P(MasterDownloadReads, EveryFrameGoesOutOnceAndTheEndIsSeen)
{
    // When oneWrite is true, the simulator writes the answer lines together, so the dialog handles
    // them in one read.
    sim.SetFrameAnswer(GetParam().frame, GetParam().answer, GetParam().oneWrite);
    Open();
    Click(dialog->ui.buttonDownload);
    ASSERT_TRUE(Finished());
    Barrier();
    EXPECT_EQ(FramesSent(), kFrames);
    EXPECT_EQ(sim.ReceivedPages(), PagesOf(kImage));
    EXPECT_EQ(dialog->ui.lineVersion->text(), GetParam().version);
    EXPECT_TRUE(dialog->ui.textBrowserLog->toPlainText().contains(GetParam().shown));
}

// Each case must still see every frame go out once and the download end. With "S" and a version
// line in one read, the line after "S" is dropped, so the version stays BV3. A lone 0x18 is shown
// as "0x18". A version line read just before an acknowledgement updates the field to BV4, and the
// ack still releases the next frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, MasterDownloadReads,
    ::testing::Values(
        ReadCase{"AckThenSuccessApart", 112, {kAck, "S"}, false, "Success", "Master_Bootloader_BV3"},
        ReadCase{"AckThenSuccessInOneRead", 112, {kAck, "S"}, true, "Success", "Master_Bootloader_BV3"},
        ReadCase{"SuccessDropsTheRestOfItsRead",
                 112,
                 {"S", "Master_Bootloader_BV9"},
                 true,
                 "Success",
                 "Master_Bootloader_BV3"},
        ReadCase{"CancelThenAckInOneRead", 2, {"C", kAck}, true, "C", "Master_Bootloader_BV3"},
        ReadCase{
            "CanThenAckInOneRead", 2, {std::string(1, '\x18'), kAck}, true, "0x18", "Master_Bootloader_BV3"},
        ReadCase{"VersionThenAckInOneRead",
                 3,
                 {"Master_Bootloader_BV4", kAck},
                 true,
                 "Success",
                 "Master_Bootloader_BV4"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST_F(MasterDownload, AVersionLineDuringADownloadLeavesDownloadDisabled)
{
    // Frame index 3 is answered with a version line and no acknowledgement, so the download stalls
    // after four frames.
    sim.SetFrameAnswer(3, {"Master_Bootloader_BV4"}); // and no acknowledgement
    Open();
    Click(dialog->ui.buttonDownload);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return dialog->ui.lineVersion->text() == "Master_Bootloader_BV4"; }, 30000));
    // Neither button comes back while the download is stalled.
    EXPECT_FALSE(dialog->ui.buttonDownload->isEnabled());
    EXPECT_FALSE(dialog->ui.buttonRetry->isEnabled());
    Barrier();
    EXPECT_EQ(FramesSent(), 4);
}

TEST_F(MasterDownload, AnswersWithNoDownloadRunningDoNothing)
{
    Open();
    // With no download running, an acknowledgement and "S" release no frame and mark no success.
    // "C" is sent last, so that its appearance shows the earlier lines were handled.
    sim.SendLines({kAck, "S", "C"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return LastLogBlock().text() == "C"; }, 30000));
    Barrier();
    EXPECT_EQ(FramesSent(), 0);
    EXPECT_EQ(dialog->ui.buttonDownload->text(), "Download");
    EXPECT_FALSE(dialog->Succeeded());
    EXPECT_EQ(log.Count("Master download successfully"), 0);
    // No config.ini was written, because no download succeeded.
    EXPECT_FALSE(QFile::exists(app.file("config.ini")));
}

struct BadFileCase
{
    const char* name;
    QString path;
};

class MasterDownloadBadFile : public MasterDownload, public ::testing::WithParamInterface<BadFileCase>
{
};

TEST_P(MasterDownloadBadFile, OneWarningAndNoByteSent)
{
    Open(GetParam().path);
    sim.ClearLog();
    Click(dialog->ui.buttonDownload);
    // Exactly one prompt appears, and it must be a Warning.
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].kind, platform::Prompt::Kind::Warning);
    EXPECT_EQ(prompt.Messages()[0].title, "Warning");
    EXPECT_EQ(prompt.Messages()[0].text, "Please select a correct hex file to retry!");
    Barrier();
    // The only text sent after the record was cleared is the barrier's own marker.
    EXPECT_EQ(sim.CommandTexts().size(), 1u); // the barrier only
    EXPECT_TRUE(dialog->ui.buttonDownload->isEnabled());
    EXPECT_TRUE(dialog->ui.buttonRetry->isEnabled());
    EXPECT_FALSE(dialog->downloadStarted);
}

// Covers a file whose checksum fails, a file that does not exist, and an empty path.
INSTANTIATE_TEST_SUITE_P(Cases, MasterDownloadBadFile,
                         ::testing::Values(BadFileCase{"BadChecksum", kData + "/bad_checksum.hex"},
                                           BadFileCase{"Missing", kData + "/missing.hex"},
                                           BadFileCase{"Empty", ""}),
                         [](const ::testing::TestParamInfo<BadFileCase>& info) { return info.param.name; });

TEST_F(MasterDownload, NoApplicationAsksForIt)
{
    Open();
    // An unprompted "L70" gets one "V" in answer and one log line.
    sim.SendLines({"L70"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.CommandTexts().size() >= 3; }, 30000));
    EXPECT_EQ(sim.CommandTexts().back(), "V");
    EXPECT_EQ(log.Count("Master hasn't any app-code."), 1);
}

// 500 copies in one burst: one "V" until the bridge answers, the rest counted.
TEST_F(MasterDownload, RepeatedNoApplicationSendsOneVUntilTheBridgeAnswers)
{
    Open();
    // The event loop keeps turning while the copies arrive.
    LoopGaps gaps;
    sim.SendLinesAtOnce(Lines(500, "L70"));
    // "C" after the flood: once it shows, every copy before it has been handled.
    sim.SendLines({"C"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return LastLogBlock().text() == "C"; }, 30000));
    const qint64 longestGap = gaps.Longest();
    // The 500 copies must not hold the event loop for 5 s or longer.
    EXPECT_LT(longestGap, 5000);
    Barrier();
    const auto vCount = [&] {
        const Lines texts = sim.CommandTexts();
        return std::count(texts.begin(), texts.end(), "V");
    };
    // Only one "V" is sent for all 500 copies, because no answer from the bridge came between
    // them.
    EXPECT_EQ(vCount(), 1);
    EXPECT_EQ(log.Count("Master hasn't any app-code."), 1);

    // The bridge answered: the next one asks again.
    sim.SendLines({"Master_Bootloader_BV3", "L70"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return vCount() == 2; }, 5000));
    EXPECT_EQ(log.Count("Ignored 499 repeated 'L70' lines"), 1);
}

class MasterDownloadSpecialPath : public MasterDownload, public ::testing::WithParamInterface<SpecialPath>
{
};

TEST_P(MasterDownloadSpecialPath, IsRefusedAtOnceWithTheHexWarning)
{
    FifoGuard guard;
    // The unusual path, built by MakeSpecialPath, sits inside the temporary app folder and ends in
    // named.hex.
    const QString path = MakeSpecialPath(GetParam(), app.path(), QStringLiteral("named.hex"));
    guard.Watch(path);
    Open(path);
    sim.ClearLog();
    // The click runs through OpenWhileLoopRuns, which must succeed before the prompt and the wire
    // are checked.
    ASSERT_TRUE(OpenWhileLoopRuns([&] { Click(dialog->ui.buttonDownload); }));
    EXPECT_FALSE(guard.fired());
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].text, "Please select a correct hex file to retry!");
    Barrier();
    EXPECT_EQ(sim.CommandTexts().size(), 1u); // the barrier only
    // The path was refused before any byte was sent, and no download began.
    EXPECT_FALSE(dialog->downloadStarted);
}

INSTANTIATE_TEST_SUITE_P(Paths, MasterDownloadSpecialPath, ::testing::ValuesIn(AllSpecialPaths()),
                         [](const auto& info) { return std::string(SpecialPathName(info.param)); });

TEST_F(MasterDownload, ClosingBeforeADownloadSavesTheLogAndSendsNormalMode)
{
    Open();
    dialog->close();
    Barrier();
    // After "@" and "G", closing sends "n".
    EXPECT_EQ(sim.CommandTexts()[2], "n");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(QDir(app.file("LogFiles")).entryList({"MasterDownload_*.log"}, QDir::Files).size(), 1);
}

TEST_F(MasterDownload, ALostPortEndsTheDialogAndNothingIsWrittenAfterIt)
{
    // An empty answer list gives the frame at index 3 no reply, so the download stops with four
    // frames sent.
    sim.SetFrameAnswer(3, {}); // the download stalls at frame 4
    Open();
    Click(dialog->ui.buttonDownload);
    ASSERT_TRUE(QTest::qWaitFor([&] { return FramesSent() == 4; }, 30000));
    // Emitting the parent's signal is what ends the dialog, with the Rejected result.
    emit window.SignalDeviceDisconnect();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    sim.SendLines({kAck});
    // The test waits until the late acknowledgement has reached the device. processEvents then
    // gives the dialog a chance to react to it before the record is checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return device.bytesAvailable() > 0; }, 30000));
    QCoreApplication::processEvents();
    Barrier();
    EXPECT_EQ(FramesSent(), 4);
    // No fifth frame went out and no "n" followed, so nothing was written after the port was lost.
    EXPECT_TRUE(TextsAfterFrames().empty()); // no "n" either
}

struct BrowseCase
{
    const char* name;
    QString field;
    QString chosen;
    QString start; // below the program folder when relative
    QString after;
};

class MasterDownloadBrowse : public MasterDownload, public ::testing::WithParamInterface<BrowseCase>
{
};

TEST_P(MasterDownloadBrowse, StartsAtTheFieldOrTheUsualFile)
{
    Open(GetParam().field);
    prompt.AnswerFile(GetParam().chosen);
    Click(dialog->ui.buttonBrowseHex);
    ASSERT_EQ(prompt.FileCaptions(), QStringList{"Select Master File..."});
    // A relative start is taken inside the temporary app folder, for example
    // hex_file/I2C_MASTER_ATMEGA168.hex under app.path().
    const QString start = GetParam().start.startsWith('/') ? GetParam().start : app.file(GetParam().start);
    EXPECT_EQ(prompt.FileStarts(), QStringList{start});
    EXPECT_EQ(dialog->ui.lineHexPath->text(), GetParam().after);
    EXPECT_EQ(log.Count("Select Hex file"), GetParam().chosen.isEmpty() ? 0 : 1);
}

// An empty field starts the file dialog at the usual master file, and a filled field starts it at
// that path. A cancelled choice (empty answer) keeps the old path and logs nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MasterDownloadBrowse,
    ::testing::Values(BrowseCase{"EmptyField", "", "/x/new.hex", "hex_file/I2C_MASTER_ATMEGA168.hex",
                                 "/x/new.hex"},
                      BrowseCase{"FilledField", "/y/old.hex", "/x/new.hex", "/y/old.hex", "/x/new.hex"},
                      BrowseCase{"Cancelled", "/y/old.hex", "", "/y/old.hex", "/y/old.hex"}),
    [](const ::testing::TestParamInfo<BrowseCase>& info) { return info.param.name; });

} // namespace
