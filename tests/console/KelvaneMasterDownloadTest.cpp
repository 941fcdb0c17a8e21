/*
 * Drives the bridge firmware download dialog against a simulated bridge: from the question asked
 * when the bridge is empty at open, from the menu, and from the device-check page's button. SetUp
 * points config.ini's master_hex_file at the test image. WhenDialog polls for the dialog as the
 * active modal widget, and MasterShowWatch catches its first Show event; both run a callback
 * inside the dialog's exec(), where it downloads, closes or unplugs. Afterwards the tests compare
 * log counts, the commands the simulator logged after a marker command, and the pages it received
 * with those parsed from the image, and check that the read link and a new handshake come back.
 */
#include "ConsoleFixture.h"

#include "Dialog/MasterDownloader.h"
#include "console/ReadLoop.h"
#include "device/TuneInitDevice.h"
#include "images/MasterImages.h"
#include "qtlib/DebugScene.h"
#include "qtlib/DisplayView.h"
#include "state/RawData.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

using morvel_gui::MasterDownloader;
using Lines = std::vector<std::string>;

namespace {

// The test image's path, given to the build as BRIDGE_IMAGE.
const QString kImage = QStringLiteral(BRIDGE_IMAGE);
// Longest wait for a download to finish; the empty-bridge test waits this plus 10 s for user mode.
constexpr int kDownloadMs = 20000;

// Loads and parses the Intel hex image into pages; a failed load or parse gives an empty list,
// discarding whatever a partial parse left.
std::vector<std::vector<unsigned char>> PagesOf(const QString& path)
{
    morvel_gui::MasterImages image(112);
    std::vector<std::vector<unsigned char>> pages;
    if (!image.Load(path.toLocal8Bit().constData()) || !image.ParseIntelHex(pages))
        pages.clear();
    return pages;
}

// The simulator starts in its bootloader, which the window reports as an empty bridge and offers
// to download to.
BridgeSimConfig EmptyBridge()
{
    BridgeSimConfig config;
    config.startInBootloader = true;
    return config;
}

// Runs fn once, as the bridge download dialog is shown: inside exec(), before its event loop
// has handled anything.
class MasterShowWatch : public QObject
{
public:
    // Filtering on the application sees events of every object, including a dialog made after this
    // watcher.
    explicit MasterShowWatch(std::function<void(MasterDownloader*)> fn) : fn(std::move(fn))
    {
        qApp->installEventFilter(this);
    }
    ~MasterShowWatch() override { qApp->removeEventFilter(this); }

    // True once the callback has been taken out to run.
    bool Fired() const { return !fn; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<MasterDownloader*>(watched);
        // Only the first Show of a MasterDownloader runs the callback.
        if (dialog && fn && event->type() == QEvent::Show) {
            const auto once = std::move(fn);
            // A moved-from std::function is valid but unspecified, so it is cleared here to make
            // Fired() and the fn check dependable, and a Show raised from inside once() cannot run
            // it again.
            fn = nullptr;
            once(dialog);
        }
        // Returning false lets the Show event still reach the dialog.
        return false;
    }

private:
    std::function<void(MasterDownloader*)> fn;
};

class KelvaneMasterDownload : public ConsoleFixture
{
protected:
    explicit KelvaneMasterDownload(BridgeSimConfig config = BridgeSimConfig()) : ConsoleFixture(config) {}

    void SetUp() override
    {
        ConsoleFixture::SetUp();
        // Written before any test makes its window, pointing the download at the test image.
        app.write("config.ini", "[General]\nmaster_hex_file=" + kImage.toUtf8() + "\n");
    }

    // Runs fn inside the bridge download dialog once it runs modally, however it was opened.
    void WhenDialog(std::function<void(MasterDownloader*)> fn)
    {
        // Parented to the window, the timer goes away with it if no dialog ever appears.
        auto* poll = new QTimer(window.get());
        QObject::connect(poll, &QTimer::timeout, poll, [poll, fn] {
            // Polls every 10 ms: the timer keeps firing inside the dialog's own event loop, so the
            // dialog is found whichever action opened it.
            auto* dialog = qobject_cast<MasterDownloader*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stopped before fn runs: fn waits with qWaitFor, which processes events, and a
            // running timer would call fn again on the same dialog.
            poll->deleteLater();
            poll->stop();
            fn(dialog);
        });
        poll->start(10);
    }

    // Waits for the version, downloads the image and confirms with OK.
    static void Download(MasterDownloader* dialog)
    {
        // The version line fills once the bootloader has answered; the wait allows up to 30 s.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->ui.lineVersion->text().isEmpty(); }, 30000));
        QTest::mouseClick(dialog->ui.buttonDownload, Qt::LeftButton);
        // The button reads OK once the download ends; the second click confirms it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->ui.buttonDownload->text() == "OK"; }, kDownloadMs));
        QTest::mouseClick(dialog->ui.buttonDownload, Qt::LeftButton);
    }

    static void Close(MasterDownloader* dialog)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->ui.lineVersion->text().isEmpty(); }, 30000));
        dialog->close();
    }

    // The commands the simulator logged after the last one equal to text.
    Lines After(const std::string& text) const
    {
        const Lines texts = sim.CommandTexts();
        const auto last = std::find(texts.rbegin(), texts.rend(), text);
        return Lines(last.base(), texts.end());
    }

    // The dialog is a child of the window, so an empty search means it was deleted.
    bool NoDialogLeft() const { return window->findChildren<MasterDownloader*>().isEmpty(); }
};

class KelvaneEmptyBridge : public KelvaneMasterDownload
{
protected:
    KelvaneEmptyBridge() : KelvaneMasterDownload(EmptyBridge()) {}
};

TEST_F(KelvaneEmptyBridge, YesDownloadsTheImageAndTheNewHandshakePassesTheGate)
{
    MakeWindow();
    // Queues Yes for the empty-bridge question asked while opening.
    prompt.AnswerButton(QMessageBox::Yes);
    WhenDialog(Download);
    window->ui.actionOpen->trigger();
    // The wait covers the whole download plus the second handshake.
    ASSERT_TRUE(Waits([&] { return window->ui.actionUserMode->isChecked(); }, kDownloadMs + 10000));

    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].kind, platform::Prompt::Kind::Question);
    EXPECT_EQ(prompt.Messages()[0].title, "Download Master File?");
    EXPECT_EQ(prompt.Messages()[0].text, "The master is empty, do you want to download the master hex file?");
    EXPECT_EQ(log.Count("Master empty download dialog start"), 1);
    EXPECT_EQ(log.Count("Master empty download dialog accept"), 1);
    EXPECT_EQ(log.Count("Master download successfully"), 1);
    EXPECT_FALSE(sim.InBootloader());
    // The simulator's last frame answer is "S"; the failed-download test makes one frame answer
    // "F" instead.
    EXPECT_EQ(sim.FrameAnswers().back(), "S");
    EXPECT_EQ(sim.ReceivedPages(), PagesOf(kImage));
    // The second handshake, then the gate let the information query through.
    const Lines after = After("n");
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(Lines(after.begin(), after.begin() + 3), (Lines{"V", "#", "v"}));
    EXPECT_TRUE(MasterLabel().contains("steelblue>" + QString::fromStdString(sim.config().masterVersion)));
    EXPECT_TRUE(window->ReadLinked());
    EXPECT_TRUE(NoDialogLeft());
}

TEST_F(KelvaneEmptyBridge, NoClosesThePort)
{
    MakeWindow();
    prompt.AnswerButton(QMessageBox::No);
    window->ui.actionOpen->trigger();
    ASSERT_TRUE(Waits([&] { return !window->ui.actionOpen->isChecked(); }));
    EXPECT_EQ(log.Count("Master empty download dialog cancel"), 1);
    EXPECT_EQ(log.Count("Serialport close"), 1);
    EXPECT_FALSE(window->Device()->isOpen());
    EXPECT_FALSE(window->ReadLinked());
    const Lines texts = sim.CommandTexts();
    // Refusing sends no "G" at all.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "G"), 0);
}

TEST_F(KelvaneEmptyBridge, ClosingTheDialogUnusedClosesThePort)
{
    MakeWindow();
    prompt.AnswerButton(QMessageBox::Yes);
    WhenDialog(Close);
    window->ui.actionOpen->trigger();
    ASSERT_TRUE(Waits([&] { return !window->ui.actionOpen->isChecked(); }));
    EXPECT_EQ(log.Count("Master empty download dialog reject"), 1);
    EXPECT_EQ(log.Count("Master empty download dialog accept"), 0);
    EXPECT_FALSE(window->Device()->isOpen());
    EXPECT_TRUE(NoDialogLeft());
    // The empty bridge's own question is not asked again: the port is closed instead.
    EXPECT_EQ(prompt.Messages().size(), 1u);
    // Waits until "#q" ends the commands after the last "G", then checks that nothing else came
    // between.
    ASSERT_TRUE(Waits([&] { return !After("G").empty() && After("G").back() == "#q"; }));
    EXPECT_EQ(After("G"), (Lines{"n", "#q"}));
}

TEST_F(KelvaneEmptyBridge, AFailedDownloadIsNoSuccessButTheBridgeIsAskedAgain)
{
    // The simulator answers "F" to the frame numbered 4, so the download does not succeed.
    sim.SetFrameAnswer(4, {"F"});
    const QByteArray settingsBefore = app.read("config.ini");
    MakeWindow();
    prompt.AnswerButton(QMessageBox::Yes);
    // The second answer is used by the question asked again after the new handshake.
    prompt.AnswerButton(QMessageBox::No); // the second offer, after the new handshake
    WhenDialog([](MasterDownloader* dialog) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->ui.lineVersion->text().isEmpty(); }, 30000));
        QTest::mouseClick(dialog->ui.buttonDownload, Qt::LeftButton);
        // An enabled Retry button is what the dialog shows after the failed frame.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->ui.buttonRetry->isEnabled(); }, kDownloadMs));
        dialog->close();
    });
    window->ui.actionOpen->trigger();
    // Both questions have been asked and the port is closed: the second one, answered No, closes
    // it.
    ASSERT_TRUE(Waits([&] { return prompt.Messages().size() == 2 && !window->ui.actionOpen->isChecked(); }));
    EXPECT_EQ(log.Count("Master empty download dialog reject"), 1);
    EXPECT_EQ(log.Count("Master empty download dialog accept"), 0);
    EXPECT_EQ(log.Count("Master empty download dialog cancel"), 1);
    EXPECT_EQ(app.read("config.ini"), settingsBefore); // a failed download is not remembered
}

// ---- from the menu or the device-check page, with the bridge's application running
struct ModeCase
{
    const char* name;
    // Puts the console into the case's mode after the port is opened.
    std::function<void(Ui::KelvaneClass&)> choose;
    bool tuning; // the handshake ends in the tuning panel, else in user mode
};

class KelvaneMasterDownloadClose : public KelvaneMasterDownload,
                                   public ::testing::WithParamInterface<ModeCase>
{
};

// The dialog's version question leaves the bridge in its bootloader: in every mode, closing
// the dialog unused starts its application again with a new handshake, and the bridge's
// lines are handled and drawn again.
TEST_P(KelvaneMasterDownloadClose, ClosingTheDialogUnusedAsksTheBridgeAgain)
{
    OpenToUserMode();
    GetParam().choose(window->ui);
    // Opening with WriteOnly creates or empties the simulated latency_timer file, so reading "3"
    // afterwards shows it was written again during this trigger.
    QFile(sys.sysRoot() + "/devices/ttyUSB0/latency_timer").open(QIODevice::WriteOnly);
    // Clears the simulator's log so the sequence checked below starts with the download.
    sim.ClearLog();
    // Reader() is const; the spy needs a non-const object to connect to LineHandled.
    QSignalSpy handled(const_cast<ReadLoop*>(&window->Reader()), &ReadLoop::LineHandled);
    WhenDialog(Close);
    window->ui.actionMasterDownload->trigger();
    EXPECT_EQ(log.Count("Master download dialog start"), 1);
    EXPECT_EQ(log.Count("Master download dialog reject"), 1);
    EXPECT_EQ(sys.LatencyTimer("ttyUSB0"), "3");
    EXPECT_TRUE(window->ReadLinked());
    EXPECT_TRUE(NoDialogLeft());
    // The opened-device interface comes back with the handshake's last answer.
    ASSERT_TRUE(Waits([&] { return handled.count() > 0 && window->ui.actionMasterDownload->isEnabled(); }));
    const Lines texts = sim.CommandTexts();
    ASSERT_GE(texts.size(), 6u);
    // The log opens with "@" and "G", then the same "n", "V", "#", "v" handshake the empty-bridge
    // test expects.
    EXPECT_EQ(Lines(texts.begin(), texts.begin() + 6), (Lines{"@", "G", "n", "V", "#", "v"}));
    EXPECT_FALSE(sim.InBootloader());
    EXPECT_TRUE(window->ui.actionOpen->isChecked());
    // Tuning ends here: the window stays in tune mode and the simulator reaches it; the user and
    // I2C cases both expect user mode.
    if (GetParam().tuning) {
        EXPECT_TRUE(window->ui.actionTuneMode->isChecked());
        EXPECT_TRUE(Waits([&] { return sim.InTuneMode(); }));
        return;
    }
    EXPECT_TRUE(window->ui.actionUserMode->isChecked());

    // With lines arriving again, the debug view is started and must fill its state's values and
    // its scene's marks.
    sim.SetReportRate(100);
    handled.clear();
    window->ui.actionDebug->trigger();
    ASSERT_TRUE(Waits([&] { return handled.count() >= 6; }));
    auto state = boost::dynamic_pointer_cast<morvel_gui::CoreDebug>(window->CurrentState());
    ASSERT_TRUE(state);
    EXPECT_FALSE(state->xValues.empty());
    auto scene = boost::dynamic_pointer_cast<morvel_gui_qtlib::DebugScene>(window->View()->CurrentScene());
    ASSERT_TRUE(scene);
    EXPECT_FALSE(scene->xMarks.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, KelvaneMasterDownloadClose,
    ::testing::Values(ModeCase{"User", [](Ui::KelvaneClass&) {}, false},
                      ModeCase{"I2c", [](Ui::KelvaneClass& ui) { ui.actionI2CMode->trigger(); }, false},
                      ModeCase{"Tune", [](Ui::KelvaneClass& ui) { ui.actionTuneMode->setChecked(true); },
                               true}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

// Download pressed as the dialog shows, before its event loop ran anything: the first frame
// waits for the bootloader's version, and the download ends as a later press's does.
TEST_F(KelvaneMasterDownload, DownloadPressedAtOnceDownloadsAsALaterPressDoes)
{
    OpenToUserMode();
    sim.ClearLog();
    // Clicks Download from the Show event, before the dialog's loop runs; WhenDialog then only
    // waits for the end.
    MasterShowWatch pressAtOnce([](MasterDownloader* dialog) { dialog->ui.buttonDownload->click(); });
    WhenDialog([](MasterDownloader* dialog) {
        const bool finished =
            QTest::qWaitFor([&] { return dialog->ui.buttonDownload->text() == "OK"; }, kDownloadMs);
        EXPECT_TRUE(finished);
        // Closing on a timeout ends the dialog's exec() so the test can go on.
        if (!finished) {
            dialog->close();
            return;
        }
        EXPECT_EQ(dialog->ui.textBrowserLog->document()->lastBlock().text(), "Success");
        QTest::mouseClick(dialog->ui.buttonDownload, Qt::LeftButton);
    });
    window->ui.actionMasterDownload->trigger();
    EXPECT_TRUE(pressAtOnce.Fired());
    EXPECT_EQ(log.Count("Master download dialog accept"), 1);
    EXPECT_EQ(log.Count("Master download successfully"), 1);
    EXPECT_EQ(sim.ReceivedPages(), PagesOf(kImage));
    const std::vector<BridgeSim::Command> commands = sim.Commands();
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands[0].bytes, "@");
    EXPECT_EQ(commands[1].bytes, "G");
    ASSERT_TRUE(Waits([&] { return window->ui.actionUserMode->isChecked(); }));
}

// The images a download from the menu is tried with: the tests' own and the README's sample.
class KelvaneMasterDownloadImage : public KelvaneMasterDownload,
                                   public ::testing::WithParamInterface<const char*>
{
};

TEST_P(KelvaneMasterDownloadImage, ASuccessFromTheMenuEndsInANewHandshake)
{
    const QString image = QString::fromLatin1(GetParam());
    // The image must parse, or the page comparison below would compare two empty lists.
    ASSERT_FALSE(PagesOf(image).empty());
    // Overrides the config.ini written in SetUp.
    app.write("config.ini", "[General]\nmaster_hex_file=" + image.toUtf8() + "\n");
    OpenToUserMode();
    sim.ClearLog();
    WhenDialog(Download);
    window->ui.actionMasterDownload->trigger();
    EXPECT_EQ(log.Count("Master download dialog accept"), 1);
    ASSERT_TRUE(Waits([&] { return window->ui.actionUserMode->isChecked(); }));
    const Lines after = After("n");
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(Lines(after.begin(), after.begin() + 3), (Lines{"V", "#", "v"}));
    EXPECT_EQ(sim.ReceivedPages(), PagesOf(image));
    EXPECT_TRUE(app.read("config.ini").contains("master_hex_file="));
}

INSTANTIATE_TEST_SUITE_P(Images, KelvaneMasterDownloadImage,
                         ::testing::Values(BRIDGE_IMAGE, NIMBO_SAMPLES "/bridge_firmware.hex"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Names by index, since the image paths hold characters a test name
                             // cannot.
                             return std::string(info.index == 0 ? "TestImage" : "SampleImage");
                         });

TEST_F(KelvaneMasterDownload, TheDeviceCheckPageButtonOpensTheDialog)
{
    MakeWindow();
    // Direct open shows the device-check page with its own download button.
    window->ui.action_Direct_Mode->trigger();
    ASSERT_TRUE(Waits([&] { return window->ui.buttonMasterDownload->isVisible(); }));
    WhenDialog(Close);
    QTest::mouseClick(window->ui.buttonMasterDownload, Qt::LeftButton);
    EXPECT_EQ(log.Count("Master download dialog start"), 1);
    EXPECT_EQ(log.Count("Master download dialog reject"), 1);
}

TEST_F(KelvaneMasterDownload, UnpluggingDuringTheDialogRejectsItAndLeavesOneReadLink)
{
    OpenToUserMode();
    sim.ClearLog();
    QPointer<MasterDownloader> shown;
    WhenDialog([&](MasterDownloader* dialog) {
        shown = dialog;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->ui.lineVersion->text().isEmpty(); }, 30000));
        // Unplugs while the dialog is running modally.
        Unplug();
    });
    window->ui.actionMasterDownload->trigger();
    EXPECT_TRUE(shown.isNull()); // deleted
    EXPECT_EQ(log.Count("Opened Device is Disconnected"), 1);
    EXPECT_EQ(log.Count("Master download dialog reject"), 1);
    EXPECT_FALSE(window->Device()->isOpen());
    EXPECT_FALSE(window->ui.actionOpen->isChecked());
    // One read link remains after the loss.
    EXPECT_TRUE(window->ReadLinked());
    EXPECT_TRUE(prompt.Saw("The device maybe disconnect from the PC, please check it and retry."));
    // Nothing from the dialog after the loss: only the window's close command.
    ASSERT_TRUE(Waits([&] { return !After("G").empty(); }));
    EXPECT_EQ(After("G"), Lines{"#q"});
}

} // namespace
