#include "ConsoleFixture.h"

#include "Dialog/MasterDownloader.h"
#include "device/TuneInitDevice.h"
#include "images/MasterImages.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

using morvel_gui::MasterDownloader;
using Lines = std::vector<std::string>;

namespace {

const QString kImage = QStringLiteral(BRIDGE_IMAGE);
constexpr int kDownloadMs = 20000;

std::vector<std::vector<unsigned char>> PagesOf(const QString& path)
{
    morvel_gui::MasterImages image(112);
    std::vector<std::vector<unsigned char>> pages;
    if (!image.Load(path.toLocal8Bit().constData()) || !image.ParseIntelHex(pages))
        pages.clear();
    return pages;
}

BridgeSimConfig EmptyBridge()
{
    BridgeSimConfig config;
    config.startInBootloader = true;
    return config;
}

class KelvaneMasterDownload : public ConsoleFixture
{
protected:
    explicit KelvaneMasterDownload(BridgeSimConfig config = BridgeSimConfig()) : ConsoleFixture(config) {}

    void SetUp() override
    {
        ConsoleFixture::SetUp();
        app.write("config.ini", "[General]\nmaster_hex_file=" + kImage.toUtf8() + "\n");
    }

    // Runs fn inside the bridge download dialog once it runs modally, however it was opened.
    void WhenDialog(std::function<void(MasterDownloader*)> fn)
    {
        auto* poll = new QTimer(window.get());
        QObject::connect(poll, &QTimer::timeout, poll, [poll, fn] {
            auto* dialog = qobject_cast<MasterDownloader*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll->deleteLater();
            poll->stop();
            fn(dialog);
        });
        poll->start(10);
    }

    // Waits for the version, downloads the image and confirms with OK.
    static void Download(MasterDownloader* dialog)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->ui.lineVersion->text().isEmpty(); }, 30000));
        QTest::mouseClick(dialog->ui.buttonDownload, Qt::LeftButton);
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
    prompt.AnswerButton(QMessageBox::Yes);
    WhenDialog(Download);
    window->ui.actionOpen->trigger();
    ASSERT_TRUE(Waits([&] { return window->ui.actionUserMode->isChecked(); }, kDownloadMs + 10000));

    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].kind, platform::Prompt::Kind::Question);
    EXPECT_EQ(prompt.Messages()[0].title, "Download Master File?");
    EXPECT_EQ(prompt.Messages()[0].text, "The master is empty, do you want to download the master hex file?");
    EXPECT_EQ(log.Count("Master empty download dialog start"), 1);
    EXPECT_EQ(log.Count("Master empty download dialog accept"), 1);
    EXPECT_EQ(log.Count("Master download successfully"), 1);
    EXPECT_FALSE(sim.InBootloader());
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
}

TEST_F(KelvaneEmptyBridge, AFailedDownloadIsNoSuccessButTheBridgeIsAskedAgain)
{
    sim.SetFrameAnswer(4, {"F"});
    const QByteArray settingsBefore = app.read("config.ini");
    MakeWindow();
    prompt.AnswerButton(QMessageBox::Yes);
    prompt.AnswerButton(QMessageBox::No); // the second offer, after the new handshake
    WhenDialog([](MasterDownloader* dialog) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->ui.lineVersion->text().isEmpty(); }, 30000));
        QTest::mouseClick(dialog->ui.buttonDownload, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->ui.buttonRetry->isEnabled(); }, kDownloadMs));
        dialog->close();
    });
    window->ui.actionOpen->trigger();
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
    std::function<void(Ui::KelvaneClass&)> choose;
    std::string entered; // the mode command sent after the dialog
};

class KelvaneMasterDownloadReject : public KelvaneMasterDownload,
                                    public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(KelvaneMasterDownloadReject, ClosingTheDialogReentersTheCurrentMode)
{
    OpenToUserMode();
    GetParam().choose(window->ui);
    QFile(sys.sysRoot() + "/devices/ttyUSB0/latency_timer").open(QIODevice::WriteOnly);
    sim.ClearLog();
    WhenDialog(Close);
    window->ui.actionMasterDownload->trigger();
    EXPECT_EQ(log.Count("Master download dialog start"), 1);
    EXPECT_EQ(log.Count("Master download dialog reject"), 1);
    EXPECT_EQ(sys.LatencyTimer("ttyUSB0"), "3");
    ASSERT_TRUE(sim.WaitForCommands(4));
    EXPECT_EQ(sim.CommandTexts(), (Lines{"@", "G", "n", GetParam().entered}));
    if (window->ui.actionTuneMode->isChecked()) {
        EXPECT_TRUE(window->ui.dockWidget->isVisible());
        EXPECT_TRUE(window->ui.dockWidgetInformation->isVisible());
    }
    EXPECT_TRUE(window->ReadLinked());
    EXPECT_TRUE(window->ui.actionOpen->isChecked());
    EXPECT_TRUE(NoDialogLeft());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, KelvaneMasterDownloadReject,
    ::testing::Values(ModeCase{"User", [](Ui::KelvaneClass&) {}, "#"},
                      ModeCase{"I2c", [](Ui::KelvaneClass& ui) { ui.actionI2CMode->trigger(); }, "@"},
                      ModeCase{"Tune", [](Ui::KelvaneClass& ui) { ui.actionTuneMode->setChecked(true); },
                               "%"}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

// The images a download from the menu is tried with: the tests' own and the README's sample.
class KelvaneMasterDownloadImage : public KelvaneMasterDownload,
                                   public ::testing::WithParamInterface<const char*>
{
};

TEST_P(KelvaneMasterDownloadImage, ASuccessFromTheMenuEndsInANewHandshake)
{
    const QString image = QString::fromLatin1(GetParam());
    ASSERT_FALSE(PagesOf(image).empty());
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
                             return std::string(info.index == 0 ? "TestImage" : "SampleImage");
                         });

TEST_F(KelvaneMasterDownload, TheDeviceCheckPageButtonOpensTheDialog)
{
    MakeWindow();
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
        Unplug();
    });
    window->ui.actionMasterDownload->trigger();
    EXPECT_TRUE(shown.isNull()); // deleted
    EXPECT_EQ(log.Count("Opened Device is Disconnected"), 1);
    EXPECT_EQ(log.Count("Master download dialog reject"), 1);
    EXPECT_FALSE(window->Device()->isOpen());
    EXPECT_FALSE(window->ui.actionOpen->isChecked());
    EXPECT_TRUE(window->ReadLinked());
    EXPECT_TRUE(prompt.Saw("The device maybe disconnect from the PC, please check it and retry."));
    // Nothing from the dialog after the loss: only the window's close command.
    ASSERT_TRUE(Waits([&] { return !After("G").empty(); }));
    EXPECT_EQ(After("G"), Lines{"#q"});
}

} // namespace
