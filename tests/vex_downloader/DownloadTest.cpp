/*
 * Runs the Vex_Downloader window end to end against the bootloader simulator on a pty. A test
 * opens the port, puts an image path in the field and triggers download, then waits for the
 * download action to be enabled again. It then compares the simulator's bursts, its FLASH and the
 * window's text views with what is expected. OverrideReply(n, text) replaces the simulator's
 * answer to burst n, which lets tests script silence, stray dots and failure replies. Further
 * fixtures cover files that are not images, special paths, and the FLASH dump with its saved log
 * file.
 */
#include "DownloaderTestBase.h"
#include "support/UnusualPaths.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

namespace {

// The message the window prints on each watchdog expiry, and also when the download has no line
// left to send.
const QString kNoLineLeft = QStringLiteral("Download fail, please try to replug the serial port and then "
                                           "erase the device by clicking 'Enter Erase Mode'.");

class Download : public DownloaderOnSim
{
protected:
    // Opens the port only when no window exists or it is closed, so a test that already opened it
    // with its own watchdog interval keeps that window.
    void Start(const QString& image)
    {
        if (!window || !Action("actionOpen")->isChecked())
            OpenPort();
        Path()->setText(VexData(image));
        Trigger("actionDownload");
    }
    bool WaitFinished()
    {
        // The download action is disabled for the whole run and enabled again at its end, so its
        // state marks completion. The wait is bounded at 30 s.
        return QTest::qWaitFor([&] { return Action("actionDownload")->isEnabled(); }, 30000);
    }
    // The FLASH bytes the image's data records put at their addresses.
    static std::vector<std::pair<unsigned, uint8_t>> ImageBytes(const QString& image)
    {
        std::vector<std::pair<unsigned, uint8_t>> bytes;
        for (const std::string& line : FileLines(image)) {
            if (line.size() < 12 || line[1] != '3')
                continue;
            const int count = std::stoi(line.substr(2, 2), nullptr, 16);
            unsigned address = static_cast<unsigned>(std::stoul(line.substr(4, 8), nullptr, 16));
            for (int i = 0; i < count - 5; ++i)
                bytes.emplace_back(address++,
                                   static_cast<uint8_t>(std::stoi(line.substr(12 + 2 * i, 2), nullptr, 16)));
        }
        return bytes;
    }
    std::vector<size_t> BurstSizes() const
    {
        std::vector<size_t> sizes;
        // One entry per burst the simulator received, each holding the lines written before it
        // replied.
        for (const auto& burst : sim->Bursts())
            sizes.push_back(burst.size());
        return sizes;
    }
};

TEST_F(Download, AWholeImageGoesOutInReplyPacedBatches)
{
    Start("image.S");
    EXPECT_FALSE(Action("actionDownload")->isEnabled());
    EXPECT_FALSE(ControlBar()->isEnabled());
    ASSERT_TRUE(WaitFinished());

    // image.S is sent as the header alone, 45 data lines in batches of 20, 20 and 5, and the end
    // record alone.
    EXPECT_EQ(BurstSizes(), (std::vector<size_t>{1, 20, 20, 5, 1}));
    std::vector<std::string> sent;
    for (const auto& burst : sim->Bursts()) {
        // An S7 line may only be the last line of a burst.
        for (size_t i = 0; i + 1 < burst.size(); ++i)
            EXPECT_NE(burst[i][1], '7');
        sent.insert(sent.end(), burst.begin(), burst.end());
    }
    EXPECT_EQ(sent, FileLines("image.S"));

    const std::vector<uint8_t> flash = sim->Flash();
    for (const auto& [address, value] : ImageBytes("image.S"))
        ASSERT_EQ(flash[address], value) << address;
    // Address 0 is not written by the image, so it keeps the erased value 0xFF.
    EXPECT_EQ(flash[0], 0xFF);

    EXPECT_EQ(Output(),
              "power on\nEntering programming mode OK!\nErasing device OK!\n ***\nProgramming FLASH OK!\n"
              "FLASH contents is equal to file\nLeaving programming mode OK!");
    // The data view shows one line per image line sent.
    EXPECT_EQ(Data().split('\n').size(), int(FileLines("image.S").size()));
    EXPECT_FALSE(window->Watchdog()->isActive());
    EXPECT_TRUE(ControlBar()->isEnabled());
}

TEST_F(Download, TheSampleImageReachesTheFlash)
{
    // An absolute path, which VexData leaves as it is.
    const QString sample = QStringLiteral(NIMBO_SAMPLES "/vex_firmware.S");
    Start(sample);
    ASSERT_TRUE(WaitFinished());
    EXPECT_TRUE(Output().endsWith("FLASH contents is equal to file\nLeaving programming mode OK!"))
        << Output().toStdString();
    const auto bytes = ImageBytes(sample);
    ASSERT_FALSE(bytes.empty());
    const std::vector<uint8_t> flash = sim->Flash();
    for (const auto& [address, value] : bytes)
        ASSERT_EQ(flash[address], value) << address;
}

TEST_F(Download, RepliesSplitByteByByteStillPaceTheBatches)
{
    // The simulator writes each reply one byte at a time, so the window must rebuild lines across
    // reads before it paces the next batch.
    sim->SetSplitReplies(true);
    Start("image25.S");
    ASSERT_TRUE(WaitFinished());
    // image25.S holds a header, 25 data lines and an end record, giving bursts of 1, 20, 5 and 1.
    EXPECT_EQ(BurstSizes(), (std::vector<size_t>{1, 20, 5, 1}));
    EXPECT_TRUE(Output().endsWith("Leaving programming mode OK!"));
}

TEST_F(Download, AnEndRecordSecondGoesAloneAfterTheErase)
{
    Start("second_is_end.S");
    ASSERT_TRUE(WaitFinished());
    // With the end record as the second line, no data batch exists; the end record follows the
    // header alone.
    EXPECT_EQ(BurstSizes(), (std::vector<size_t>{1, 1}));
    EXPECT_EQ(sim->Bursts()[1][0].substr(0, 2), "S7");
}

TEST_F(Download, TheWatchdogRunsUntilTheFirstProgressDot)
{
    sim->OverrideReply(2, ""); // silent after the second batch
    Start("image.S");
    // The watchdog starts with the download as a repeating 8000 ms timer.
    EXPECT_TRUE(window->Watchdog()->isActive());
    EXPECT_EQ(window->Watchdog()->interval(), 8000);
    EXPECT_FALSE(window->Watchdog()->isSingleShot());
    // The first batch's reply brings the first progress dot, which stops the watchdog. The
    // download is still running because the reply to burst 2 never comes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim->BurstCount() == 3 && Output().endsWith("*"); }, 30000));
    EXPECT_FALSE(window->Watchdog()->isActive());
    EXPECT_FALSE(Action("actionDownload")->isEnabled());
}

TEST_F(Download, SilenceReportsEveryWatchdogExpiryUntilThePortCloses)
{
    MakeWindow();
    // A 30 ms interval makes expiries come quickly. MakeWindow before OpenPort keeps the setting
    // on the window that the test uses.
    window->SetWatchdogInterval(30);
    OpenPort();
    sim->SetSilent(true);
    Start("image25.S");
    QSignalSpy expiry(window->Watchdog(), &QTimer::timeout);
    ASSERT_TRUE(QTest::qWaitFor([&] { return expiry.count() >= 2; }, 30000));
    // Each expiry prints the message once more.
    EXPECT_EQ(Output().count(kNoLineLeft), expiry.count());
    EXPECT_FALSE(Action("actionDownload")->isEnabled());

    // Closing the port stops the watchdog, and reopening it enables download again.
    Trigger("actionOpen");
    EXPECT_FALSE(window->Watchdog()->isActive());
    Trigger("actionOpen");
    EXPECT_TRUE(Action("actionDownload")->isEnabled());
}

TEST_F(Download, RunningOutOfLinesEndsTheDownload)
{
    // Dots answering the end record ask for another batch when none is left, which ends the run
    // with the message after " ***".
    sim->OverrideReply(3, ".........\r\n"); // a dot in answer to the end record
    Start("image25.S");
    ASSERT_TRUE(WaitFinished());
    EXPECT_TRUE(Output().endsWith(" ***\n" + kNoLineLeft)) << Output().toStdString();
    EXPECT_TRUE(ControlBar()->isEnabled());
}

TEST_F(Download, RunningOutOfLinesBeforeTheFirstDotStopsTheWatchdog)
{
    // only_header.S has nothing after the header, so the first batch request finds no line. The
    // message comes before any dot, and the watchdog must still stop.
    Start("only_header.S");
    ASSERT_TRUE(WaitFinished());
    EXPECT_TRUE(Output().endsWith("Erasing device OK!\n \n" + kNoLineLeft)) << Output().toStdString();
    EXPECT_FALSE(window->Watchdog()->isActive());
}

// Both an empty field and blank_first.S are refused with a prompt. WaitDrained(1) lets the version
// reply settle before showing that no burst went out.
TEST_F(Download, AMissingImageStartsNothing)
{
    OpenPort();
    Path()->setText(QString());
    Trigger("actionDownload");
    Path()->setText(VexData("blank_first.S"));
    Trigger("actionDownload");
    ASSERT_EQ(prompt.Messages().size(), 2);
    EXPECT_EQ(prompt.Messages()[0].title, "Load Mrv file Fail");
    EXPECT_EQ(prompt.Messages()[0].text, "Please select a correct file.");
    EXPECT_TRUE(Action("actionDownload")->isEnabled());
    EXPECT_FALSE(window->Watchdog()->isActive());
    EXPECT_TRUE(WaitDrained(1));
    EXPECT_EQ(sim->BurstCount(), 0u);
}

// A text file without one S-record line; its letters would reach the bootloader as commands.
const QByteArray kNoRecordText = "Read me first.\r\nVersion notes: see the Tools manual.\r\n";

// Writes a plain text file into the app folder and opens the port before each test.
class NoRecordFile : public Download
{
protected:
    void SetUp() override
    {
        Download::SetUp();
        text = app.write(QStringLiteral("notes.txt"), kNoRecordText);
        OpenPort();
    }
    // Exactly count prompts must exist, each with the same refusal title and text.
    void ExpectRefusals(int count)
    {
        ASSERT_EQ(prompt.Messages().size(), count);
        for (const auto& message : prompt.Messages()) {
            EXPECT_EQ(message.title, "Load Mrv file Fail");
            EXPECT_EQ(message.text, "Please select a correct file.");
        }
    }
    // An erase command goes out after the refusal: what the simulator took before it was
    // sent before it.
    void ExpectNothingSent()
    {
        EXPECT_TRUE(Action("actionDownload")->isEnabled());
        EXPECT_FALSE(window->Watchdog()->isActive());
        EXPECT_TRUE(Data().isEmpty());
        Trigger("actionEnter_Erase_Mode");
        ASSERT_TRUE(QTest::qWaitFor([&] { return Output().contains("Enter FLASH erase mode OK!"); }, 30000));
        // Only the version command and the erase command reached the simulator, so no letter of
        // the file was taken as a command.
        EXPECT_EQ(sim->Commands(), "VT");
        EXPECT_EQ(sim->BurstCount(), 0u);
    }

    QString text;
};

TEST_F(NoRecordFile, ATypedNameIsRefusedAtDownload)
{
    Path()->setText(text);
    Trigger("actionDownload");
    ExpectRefusals(1);
    ExpectNothingSent();
}

TEST_F(NoRecordFile, AChosenFileIsRefusedAndTheFieldKeepsItsText)
{
    // Scripts the file dialog to return the text file when the browse button is clicked.
    prompt.AnswerFile(text);
    QTest::mouseClick(window->findChild<QPushButton*>("pushButtonBrowser"), Qt::LeftButton);
    ExpectRefusals(1);
    // The refused choice leaves the field empty and is not stored as LastFile in vex_conf.ini.
    EXPECT_EQ(Path()->text(), QString());
    EXPECT_FALSE(QSettings(app.file("vex_conf.ini"), QSettings::IniFormat).contains("LastFile"));

    Trigger("actionDownload");
    ExpectRefusals(2);
    ExpectNothingSent();
}

// An image's lines, each ended as given, with extra lines before and after.
QByteArray ImageText(const QByteArray& end, const QByteArray& before = {}, const QByteArray& after = {})
{
    QByteArray text = before;
    for (const std::string& line : FileLines("image25.S"))
        text += QByteArray::fromStdString(line) + end;
    return text + after;
}

struct ImageTextCase
{
    const char* name;
    QByteArray text;
    bool image;
};

// A file is an image only when every line that is not blank is an S-record.
class ImageTextTable : public NoRecordFile, public ::testing::WithParamInterface<ImageTextCase>
{
};

// A refused file is typed in afterwards to show that download refuses it too. An accepted one must
// download with only the version command sent and the usual 1, 20, 5, 1 bursts.
TEST_P(ImageTextTable, IsTakenOnlyWhenEveryLineIsARecordOrBlank)
{
    const QString file = app.write(QStringLiteral("board.S"), GetParam().text);
    prompt.AnswerFile(file);
    QTest::mouseClick(window->findChild<QPushButton*>("pushButtonBrowser"), Qt::LeftButton);
    if (!GetParam().image) {
        ExpectRefusals(1);
        EXPECT_EQ(Path()->text(), QString());
        Path()->setText(file);
        Trigger("actionDownload");
        ExpectRefusals(2);
        ExpectNothingSent();
        return;
    }
    ExpectRefusals(0);
    EXPECT_EQ(Path()->text(), file);
    Trigger("actionDownload");
    ASSERT_TRUE(WaitFinished());
    EXPECT_TRUE(Output().contains("Leaving programming mode OK!")) << Output().toStdString();
    EXPECT_EQ(sim->Commands(), "V");
    EXPECT_EQ(BurstSizes(), (std::vector<size_t>{1, 20, 5, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ImageTextTable,
    ::testing::Values(ImageTextCase{"CrLfAndABlankLastLine", ImageText("\r\n", {}, "  \r\n"), true},
                      ImageTextCase{"SpacesBehindTheRecords", ImageText("  \n"), true},
                      ImageTextCase{"AnEmptyLastLine", ImageText("\n", {}, "\n"), true},
                      ImageTextCase{"ATextLineBeforeTheRecords", ImageText("\r\n", "Board A, rev 2\r\n"),
                                    false},
                      ImageTextCase{"ANoteAfterARecordType", ImageText("\n", "S1 board notes\n"), false},
                      ImageTextCase{"ALetterInARecord", ImageText("\n", {}, "S10300RT\n"), false},
                      ImageTextCase{"OnlyEmptyLines", "\n\n\n", false}),
    [](const ::testing::TestParamInfo<ImageTextCase>& info) { return info.param.name; });

// The window is shown so the toolbar's widgets carry real enabled states. Erase stays disabled
// during the download and becomes usable after the first expiry, while download stays disabled.
TEST_F(Download, AfterAWatchdogFailureEnterEraseModeCanBeUsed)
{
    MakeWindow();
    window->SetWatchdogInterval(30);
    OpenPort();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    sim->OverrideReply(0, ""); // the bootloader never answers the header
    Start("image25.S");
    QWidget* erase = ControlBar()->widgetForAction(Action("actionEnter_Erase_Mode"));
    ASSERT_NE(erase, nullptr);
    EXPECT_FALSE(erase->isEnabled());
    QSignalSpy expiry(window->Watchdog(), &QTimer::timeout);
    ASSERT_TRUE(QTest::qWaitFor([&] { return expiry.count() >= 1; }, 30000));
    EXPECT_TRUE(Output().contains(kNoLineLeft));

    EXPECT_TRUE(erase->isEnabled());
    EXPECT_FALSE(ControlBar()->widgetForAction(Action("actionDownload"))->isEnabled());
    EXPECT_FALSE(Action("actionDownload")->isEnabled());
    QTest::mouseClick(erase, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Output().contains("Enter FLASH erase mode OK!"); }, 30000));
    EXPECT_EQ(sim->Commands(), "VT");
}

class DownloadSpecialPath : public Download, public ::testing::WithParamInterface<SpecialPath>
{
};

// The path is made by MakeSpecialPath and watched by a FifoGuard. The trigger must return, the
// guard must not fire, and exactly one refusal must appear with no burst and no watchdog.
TEST_P(DownloadSpecialPath, IsRefusedAtOnceAndStartsNothing)
{
    OpenPort();
    FifoGuard guard;
    const QString path = MakeSpecialPath(GetParam(), app.path(), QStringLiteral("named.S"));
    guard.Watch(path);
    Path()->setText(path);
    ASSERT_TRUE(OpenWhileLoopRuns([&] { Trigger("actionDownload"); }));
    EXPECT_FALSE(guard.fired());
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].text, "Please select a correct file.");
    EXPECT_TRUE(Action("actionDownload")->isEnabled());
    EXPECT_FALSE(window->Watchdog()->isActive());
    EXPECT_EQ(sim->BurstCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Paths, DownloadSpecialPath, ::testing::ValuesIn(AllSpecialPaths()),
                         [](const auto& info) { return std::string(SpecialPathName(info.param)); });

TEST_F(Download, ALineOfAMegabyteIsRefusedAndNeverShown)
{
    OpenPort();
    // A valid header followed by one line of 1 MiB of '1' characters.
    const QString path =
        app.write(QStringLiteral("giant.S"), "S00600004844521B\n" + QByteArray(1 << 20, '1') + "\n");
    Path()->setText(path);
    Trigger("actionDownload");
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].title, "Load Mrv file Fail");
    // The data view stays empty, so no part of the file is shown.
    EXPECT_TRUE(Data().isEmpty());
    EXPECT_FALSE(window->Watchdog()->isActive());
}

// burst is the index of the burst whose reply is replaced, and output is the whole text the window
// must end with.
struct FailureCase
{
    const char* name;
    int burst;
    std::string reply;
    QString output;
};

class DownloadFailure : public Download, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(DownloadFailure, EndsTheDownloadWithItsMessage)
{
    sim->OverrideReply(GetParam().burst, GetParam().reply);
    Start("image.S");
    ASSERT_TRUE(WaitFinished());
    // The version reply plus the replies to bursts 0..burst add up to burst+2, so everything up to
    // the failure is read before comparing.
    ASSERT_TRUE(WaitDrained(2 + GetParam().burst));
    EXPECT_EQ(Output(), GetParam().output);
    EXPECT_FALSE(window->Watchdog()->isActive());
    EXPECT_TRUE(ControlBar()->isEnabled());
    // No burst may follow the one whose reply failed.
    EXPECT_EQ(sim->BurstCount(), size_t(GetParam().burst + 1));
}

const QString kStarted = QStringLiteral("power on\nEntering programming mode OK!\nErasing device OK!\n ");

// A "not equal" reply at burst 2 aborts, and the later "Leaving" and dot lines in the same reply
// change nothing. A check failure comes at burst 1, and an erase error in the header's reply comes
// at burst 0.
INSTANTIATE_TEST_SUITE_P(
    Replies, DownloadFailure,
    ::testing::Values(
        FailureCase{
            "NotEqualAbortsAndLaterRepliesAreIgnored", 2,
            "FLASH contents is not equal to file\r\nLeaving programming mode OK!\r\n.\r\n",
            kStarted +
                "*\nFLASH contents is not equal to file\nFLASH contents is not equal to file, please try "
                "to download again\n  "},
        FailureCase{"CheckFailed", 1, "Programming FLASH Check failed!\r\n",
                    kStarted +
                        "\nProgramming FLASH Check failed!\nProgramming FLASH Check failed, please try to "
                        "download again"},
        FailureCase{
            "EraseError", 0, "power on\r\nErasing device error!\r\n",
            "power on\nErasing device error!\nDownload fail, please try to replug the serial port and then "
            "erasethe device by clicking 'Enter Erase Mode'."}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// The first run aborts after two bursts, the header and the first batch. The second run must start
// afresh and send its four bursts, giving 2 + 4 in all.
TEST_F(Download, ANewDownloadClearsTheAbort)
{
    sim->OverrideReply(1, "FLASH contents is not equal to file\r\n");
    Start("image25.S");
    ASSERT_TRUE(WaitFinished());
    EXPECT_TRUE(Output().contains("please try to download again"));

    Trigger("actionDownload");
    EXPECT_FALSE(Action("actionDownload")->isEnabled());
    ASSERT_TRUE(WaitFinished());
    EXPECT_TRUE(Output().startsWith("power on"));
    EXPECT_TRUE(Output().endsWith("Leaving programming mode OK!"));
    EXPECT_EQ(sim->BurstCount(), 2u + 4u);
}

// Dots and an erase reply that come before "power on" are ignored, so pacing starts only after it.
TEST_F(Download, ProgressDotsBeforePowerOnChangeNothing)
{
    sim->OverrideReply(0, "....\r\nErasing device OK!\r\npower on\r\nErasing device OK!\r\n");
    Start("image25.S");
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(BurstSizes(), (std::vector<size_t>{1, 20, 5, 1}));
}

// ---- FLASH dump ----

class FlashDump : public Download
{
protected:
    // A fixed time handed to the window's clock, which names the dump file.
    QDateTime when{QDate(2026, 3, 4), QTime(5, 6, 7)};
    QString DumpFile(const QDateTime& at) const
    {
        // The dump log is LogFiles/<yyyy-MM-dd-HH-mm-ss>_vex_flash.log under the app folder.
        return app.file("LogFiles/" + at.toString("yyyy-MM-dd-HH-mm-ss") + "_vex_flash.log");
    }
    void Dump()
    {
        // The reply count is taken before the request, so the wait below covers exactly the dump's
        // reply.
        const size_t replies = sim->RepliesSent();
        Trigger("actionShow_Flash_Data");
        EXPECT_FALSE(ControlBar()->isEnabled());
        ASSERT_TRUE(WaitDrained(replies + 1));
    }
};

TEST_F(FlashDump, ListsAndSavesTheFlashWithTheDownloadedBytes)
{
    sim->SetDumpStyle({false, false, true});
    MakeWindow();
    window->SetClock([&] { return when; });
    Start("image.S");
    ASSERT_TRUE(WaitFinished());
    Dump();
    EXPECT_TRUE(ControlBar()->isEnabled());

    const QStringList rows = Output().split('\n');
    // A title plus 1024 rows of 16 bytes covers 0x4000 bytes, so the last row starts at 0x3FF0.
    ASSERT_EQ(rows.size(), 1025);
    EXPECT_EQ(rows[0], "The FLASH content:");
    EXPECT_EQ(rows[1], "00000000:FF FF FF FF  FF FF FF FF  FF FF FF FF  FF FF FF FF  ");
    const auto bytes = ImageBytes("image.S");
    // The row at 0x100 is rows[1 + 0x10] and must hold the image's first 16 bytes. Each byte is
    // upper-case hex followed by a space, with one more space after every fourth.
    QString row = QStringLiteral("00000100:");
    for (int i = 0; i < 16; ++i)
        row += QStringLiteral("%1 ").arg(bytes[i].second, 2, 16, QLatin1Char('0')).toUpper() +
               (i % 4 == 3 ? " " : "");
    EXPECT_EQ(rows[1 + 0x10], row);
    EXPECT_TRUE(rows[1024].startsWith("00003FF0:"));

    QFile file(DumpFile(when));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The saved file holds exactly the text shown in the output view.
    EXPECT_EQ(QString::fromLocal8Bit(file.readAll()), Output());

    // One second later, a second dump gets its own file, so two files exist.
    when = when.addSecs(1);
    Dump();
    EXPECT_TRUE(QFile::exists(DumpFile(when)));
    EXPECT_EQ(QDir(app.file("LogFiles")).entryList(QDir::Files).size(), 2);
}

TEST_F(FlashDump, LowerCaseRowsAreNotRecognised)
{
    sim->SetDumpStyle({true, false, false});
    OpenPort();
    Dump();
    // Lower-case rows are not shown; only the title appears, the toolbar stays disabled and no log
    // folder is made.
    EXPECT_EQ(Output(), "The FLASH content:");
    EXPECT_FALSE(ControlBar()->isEnabled());
    EXPECT_FALSE(QDir(app.file("LogFiles")).exists());
}

TEST_F(FlashDump, AMissingLastRowSavesNothingUntilThePortReopens)
{
    sim->SetDumpStyle({false, true, false});
    OpenPort();
    Dump();
    // One row short gives 1024 lines. The toolbar stays disabled until the port is closed and
    // opened again.
    EXPECT_EQ(Output().split('\n').size(), 1024);
    EXPECT_FALSE(ControlBar()->isEnabled());
    EXPECT_FALSE(QDir(app.file("LogFiles")).exists());

    Trigger("actionOpen");
    Trigger("actionOpen");
    EXPECT_TRUE(ControlBar()->isEnabled());
}

// Each change of a widget's enabled state, with what a probe says at that moment.
class EnabledChanges : public QObject
{
public:
    // Installs itself as an event filter on the widget. On each EnabledChange it records the new
    // state together with the probe's value.
    EnabledChanges(QWidget* widget, std::function<int()> probe) : widget_(widget), probe_(std::move(probe))
    {
        widget_->installEventFilter(this);
    }
    std::vector<std::pair<bool, int>> seen;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange)
            seen.emplace_back(widget_->isEnabled(), probe_());
        // Returning false lets the widget handle the event as usual.
        return false;
    }

private:
    QWidget* widget_;
    std::function<int()> probe_;
};

enum class NextStep { EnterEraseMode, ShowFlashContent };

// The watchdog's message repeats until the user takes a step; either step ends it.
class AfterTheWatchdogMessage : public FlashDump, public ::testing::WithParamInterface<NextStep>
{
};

TEST_P(AfterTheWatchdogMessage, TheUsersNextStepEndsTheReports)
{
    MakeWindow();
    window->SetClock([&] { return when; });
    window->SetWatchdogInterval(30);
    OpenPort();
    sim->OverrideReply(0, ""); // the bootloader never answers the header
    Start("image25.S");
    QSignalSpy expiry(window->Watchdog(), &QTimer::timeout);
    ASSERT_TRUE(QTest::qWaitFor([&] { return expiry.count() >= 1; }, 30000));
    ASSERT_TRUE(ControlBar()->isEnabled());

    // The probe counts the output's newlines, showing how many dump rows had arrived at each
    // change.
    EnabledChanges bar(ControlBar(), [&] { return int(Output().count('\n')); });
    const size_t replies = sim->RepliesSent();
    Trigger(GetParam() == NextStep::ShowFlashContent ? "actionShow_Flash_Data" : "actionEnter_Erase_Mode");
    EXPECT_FALSE(window->Watchdog()->isActive());
    ASSERT_TRUE(WaitDrained(replies + 1));
    // The message was shown before the step and is gone after it, so the step cleared the output
    // view and no later expiry printed.
    EXPECT_FALSE(Output().contains(kNoLineLeft)) << Output().toStdString();
    EXPECT_FALSE(Action("actionDownload")->isEnabled());

    if (GetParam() == NextStep::EnterEraseMode) {
        EXPECT_TRUE(Output().startsWith("Enter FLASH erase mode OK!\n")) << Output().toStdString();
        // Erase mode never toggles the toolbar, and the commands sent are V then T.
        EXPECT_TRUE(bar.seen.empty());
        EXPECT_EQ(sim->Commands(), "VT");
        return;
    }
    const QStringList rows = Output().split('\n');
    ASSERT_EQ(rows.size(), 1025);
    EXPECT_EQ(rows[0], "The FLASH content:");
    EXPECT_TRUE(rows[1024].startsWith("00003FF0:"));
    // Disabled at the request, enabled again with the last row only.
    EXPECT_EQ(bar.seen, (std::vector<std::pair<bool, int>>{{false, 0}, {true, 1024}}));
    QFile file(DumpFile(when));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLocal8Bit(file.readAll()), Output());
    EXPECT_EQ(sim->Commands(), "VR");
}

INSTANTIATE_TEST_SUITE_P(Steps, AfterTheWatchdogMessage,
                         ::testing::Values(NextStep::EnterEraseMode, NextStep::ShowFlashContent),
                         [](const ::testing::TestParamInfo<NextStep>& info) {
                             return info.param == NextStep::EnterEraseMode ? "EnterEraseMode"
                                                                           : "ShowFlashContent";
                         });

} // namespace
