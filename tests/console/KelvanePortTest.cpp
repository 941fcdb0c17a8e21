/*
 * Checks the console window's port handling against a simulated bridge and device tree: opening
 * through the bridge-version gate to user mode, closing, a port that cannot open, the direct open
 * that skips the gate, the device check on the EEPROM structure version, ports arriving and
 * leaving, mode switches, pause and the settings dialog. Each test builds its window through the
 * fixture, drives actions and buttons, and checks enabled and checked states, the current panel,
 * prompts, log counts and the commands the simulator logged. Parameterised cases cover which
 * reported bridge versions pass the gate.
 */
#include "ConsoleFixture.h"

#include "console/DeviceCheck.h"
#include "device/TuneInitDevice.h"
#include "state/Settings.h"

#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

namespace {

class KelvanePort : public ConsoleFixture
{
};

TEST_F(KelvanePort, OpenPassesTheGateAndReachesUserMode)
{
    OpenToUserMode();
    Ui::KelvaneClass& ui = window->ui;
    EXPECT_EQ(log.Count("Serialport open successfully"), 1);
    EXPECT_TRUE(ui.action_Record->isEnabled());
    // While the port is open, it cannot be changed and direct open is no longer offered.
    EXPECT_FALSE(window->PortCombo()->isEnabled());
    EXPECT_FALSE(ui.action_Direct_Mode->isEnabled());
    EXPECT_EQ(ui.controlPanel->currentWidget(), ui.userPanel);
    EXPECT_EQ(ui.dockWidget->windowTitle(), "User Panel");
    EXPECT_TRUE(ui.modeToolBar->isVisible());
    EXPECT_TRUE(ui.menuMode->menuAction()->isVisible());
    EXPECT_TRUE(ui.actionMasterDownload->isEnabled());
    // Tune is offered like the user and I2C modes.
    EXPECT_TRUE(ui.actionTuneMode->isVisible());
    EXPECT_TRUE(ui.actionTuneMode->isEnabled());
    EXPECT_TRUE(ui.modeToolBar->actions().contains(ui.actionTuneMode));
    EXPECT_TRUE(ui.menuMode->actions().contains(ui.actionTuneMode));
    EXPECT_FALSE(ui.progressChecking->isVisible());
    // The status labels show the values the simulated bridge reported during the handshake.
    EXPECT_TRUE(window->Status().labelEepromVersion->text().contains("steelblue>v2.1"));
    EXPECT_TRUE(window->Status().labelElectrodesX->text().contains("steelblue>20<"));
    EXPECT_TRUE(window->Status().labelSlaveVersion->text().contains("NB_1.05"));
    EXPECT_TRUE(prompt.Messages().isEmpty());
    // The information query, then user mode.
    ASSERT_TRUE(Waits([&] { return !sim.CommandTexts().empty() && sim.CommandTexts().back() == "#"; }));
    const auto texts = sim.CommandTexts();
    // The structure version query "Z" was sent somewhere before.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Z"), texts.end());
}

TEST_F(KelvanePort, CloseReturnsToTheClosedPortState)
{
    OpenToUserMode();
    window->ui.actionOpen->trigger();
    Ui::KelvaneClass& ui = window->ui;
    EXPECT_FALSE(ui.actionOpen->isChecked());
    EXPECT_FALSE(window->Device()->isOpen());
    EXPECT_FALSE(window->ReadLinked());
    EXPECT_TRUE(window->PortCombo()->isEnabled());
    EXPECT_FALSE(ui.action_Record->isEnabled());
    EXPECT_TRUE(ui.action_Direct_Mode->isEnabled());
    EXPECT_FALSE(ui.action_Direct_Mode->isChecked());
    EXPECT_EQ(ui.controlPanel->currentWidget(), ui.commonPanel);
    EXPECT_FALSE(ui.actionUserMode->isChecked());
    EXPECT_EQ(log.Count("Serialport close"), 1);
    // The link is made again by the next open, once.
    Open();
    EXPECT_TRUE(window->ReadLinked());
}

TEST_F(KelvanePort, APortThatCannotOpenIsReported)
{
    sys.RemoveDevice("ttyUSB0"); // listed, but no device node
    MakeWindow();
    window->ui.actionOpen->trigger();
    // The open action falls back to unchecked when the port fails to open.
    EXPECT_FALSE(window->ui.actionOpen->isChecked());
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].kind, platform::Prompt::Kind::Critical);
    EXPECT_EQ(prompt.Messages()[0].title, "Open Error");
    EXPECT_EQ(prompt.Messages()[0].text, "Open SerialPort Fail!");
    EXPECT_EQ(log.Count("Serialport open failed"), 1);
    EXPECT_FALSE(window->ReadLinked());
}

// ---- the bridge-version gate
struct GateCase
{
    // The version string the simulated bridge reports; passes says whether the gate lets it
    // through.
    const char* reported;
    bool passes;
};

BridgeSimConfig WithMaster(const char* version)
{
    BridgeSimConfig config;
    config.masterVersion = version;
    return config;
}

class KelvaneGate : public ConsoleFixture, public ::testing::WithParamInterface<GateCase>
{
protected:
    // GetParam() can be used in the constructor, since gtest sets the parameter before making the
    // test; the version goes into the simulator's configuration through the base constructor.
    KelvaneGate() : ConsoleFixture(WithMaster(GetParam().reported)) {}
};

TEST_P(KelvaneGate, OldOrUnreadableBridgeVersionsClose)
{
    Open();
    // A passing version must reach user mode with no prompt.
    if (GetParam().passes) {
        EXPECT_TRUE(Waits([&] { return window->ui.actionUserMode->isChecked(); }));
        EXPECT_TRUE(window->ui.actionOpen->isChecked());
        EXPECT_TRUE(prompt.Messages().isEmpty());
        return;
    }
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].kind, platform::Prompt::Kind::Warning);
    EXPECT_EQ(prompt.Messages()[0].title, "Warning...");
    // The warning names 8.2 and the direct-open menu item.
    EXPECT_TRUE(prompt.Messages()[0].text.contains("version >= 8.2 by \"Open Device Without Check\" menu"));
    EXPECT_FALSE(window->ui.actionOpen->isChecked());
    EXPECT_FALSE(window->Device()->isOpen());
    EXPECT_EQ(log.Count("Serialport close"), 1);
}

// The cases require BV8.15 to count as below 8.2 rather than as minor number 15, and "V0" and
// "Vabc" must close too.
INSTANTIATE_TEST_SUITE_P(Versions, KelvaneGate,
                         ::testing::Values(GateCase{"BV8.2", true}, GateCase{"V8.3", true},
                                           GateCase{"BV8.1", false}, GateCase{"BV8.15", false},
                                           GateCase{"BV7.9", false}, GateCase{"V0", false},
                                           GateCase{"Vabc", false}));

TEST_F(KelvanePort, DirectOpenOffersEnterWithoutTheGate)
{
    MakeWindow();
    window->ui.action_Direct_Mode->trigger();
    Ui::KelvaneClass& ui = window->ui;
    ASSERT_TRUE(ui.actionOpen->isChecked());
    EXPECT_TRUE(ui.action_Direct_Mode->isChecked());
    EXPECT_FALSE(ui.action_Direct_Mode->isEnabled());
    // The Enter button appears once the device-check page is shown.
    ASSERT_TRUE(Waits([&] { return ui.buttonEnter->isVisible(); }));
    EXPECT_TRUE(ui.labelEnter->isVisible());
    EXPECT_TRUE(ui.buttonMasterDownload->isVisible());
    EXPECT_FALSE(ui.progressChecking->isVisible());
    EXPECT_TRUE(prompt.Messages().isEmpty());

    // Enter goes straight to user mode with no gate.
    QTest::mouseClick(ui.buttonEnter, Qt::LeftButton);
    EXPECT_TRUE(ui.actionUserMode->isChecked());
    EXPECT_EQ(ui.controlPanel->currentWidget(), ui.userPanel);

    // Closed through actionOpen, the direct action comes back.
    ui.actionOpen->trigger();
    EXPECT_TRUE(ui.action_Direct_Mode->isEnabled());
    EXPECT_FALSE(ui.action_Direct_Mode->isChecked());
}

// ---- the device check
TEST_F(KelvanePort, DeviceCheckGivesUpOnItsHundredthTick)
{
    // An empty reply to "Z" leaves the check without a structure version, so it keeps ticking.
    sim.SetReply("Z", {}); // no structure version
    Open();
    Ui::KelvaneClass& ui = window->ui;
    ASSERT_TRUE(Waits([&] { return ui.progressChecking->isVisible(); }));
    EXPECT_TRUE(ui.labelChecking->isVisible());
    EXPECT_TRUE(ui.actionNormal->isEnabled());
    // Each StartReadPort call advances the check by one tick; the loop stops at 99 so the page can
    // be checked just before giving up.
    while (window->Check().Ticks() < 99)
        window->StartReadPort();
    EXPECT_FALSE(ui.buttonEnter->isVisible());
    EXPECT_TRUE(window->Check().IsRunning());
    window->StartReadPort(); // the 100th
    EXPECT_FALSE(window->Check().IsRunning());
    EXPECT_TRUE(ui.buttonEnter->isVisible());
    EXPECT_TRUE(ui.labelEnter->isVisible());
    EXPECT_TRUE(ui.buttonSlaveDownload->isVisible());
    // After giving up, the normal and picture views stay disabled while Enter and the slave
    // download are offered.
    EXPECT_FALSE(ui.actionNormal->isEnabled());
    EXPECT_FALSE(ui.action_Picture_View->isEnabled());
}

TEST_F(KelvanePort, AMismatchedStructureVersionIsReportedAndTheCheckRunsOn)
{
    // The bridge answers 0x16, which the window reports as not matching its firmware.
    sim.SetReply("Z", {"The eeprom structure version: 0x16"});
    Open();
    ASSERT_TRUE(Waits([&] { return !prompt.Messages().isEmpty(); }));
    EXPECT_EQ(prompt.Messages()[0].title, "Error...");
    EXPECT_EQ(prompt.Messages()[0].text,
              "The version of firmware and eeprom not matched, Please download a correct mrv file.");
    EXPECT_EQ(window->Status().labelEepromVersion->text(),
              "<FONT COLOR=green>E-Version: </FONT><FONT COLOR=red>error</FONT>");
    EXPECT_EQ(log.Count("Eeprom version checking exit"), 1);
    EXPECT_FALSE(window->ui.actionNormal->isEnabled());
    // The check keeps running after the error, and user mode is not entered.
    EXPECT_TRUE(window->Check().IsRunning());
    EXPECT_FALSE(window->ui.actionUserMode->isChecked());
}

TEST_F(KelvanePort, TuneModeCheckedBeforeTheVersionOpensTheTuningPage)
{
    sim.SetReply("Z", {});
    Open();
    ASSERT_TRUE(Waits([&] { return window->Check().IsRunning(); }));
    ASSERT_TRUE(Waits([&] { return window->Check().Ticks() > 2; })); // the query answers are in
    // Tune is checked by hand after the query answers but before the version, so the end of the
    // check must honour it.
    window->ui.actionTuneMode->setChecked(true);
    // The version line arrives late, ending the check.
    sim.SendLines({"The eeprom structure version: 0x15"});
    ASSERT_TRUE(Waits([&] { return !window->Check().IsRunning(); }));
    EXPECT_TRUE(window->ui.actionTuneMode->isChecked());
    EXPECT_EQ(window->ui.controlPanel->currentWidget(), window->ui.engineeringPanel);
    EXPECT_EQ(window->ui.dockWidget->windowTitle(), "Tune Panel");
    EXPECT_EQ(log.Count("Enter tune mode"), 1);
}

// ---- the port list follows the device tree
TEST_F(KelvanePort, RemovingTheOpenPortClosesIt)
{
    OpenToUserMode();
    // Spies on the window's own disconnect signal.
    QSignalSpy lost(window.get(), &Kelvane::SignalDeviceDisconnect);
    Unplug();
    // The signal may already have come during Unplug(), before wait() starts, so an existing count
    // also passes.
    ASSERT_TRUE(lost.wait(5000) || lost.count() > 0);
    EXPECT_EQ(lost.count(), 1);
    EXPECT_FALSE(window->ui.actionOpen->isChecked());
    EXPECT_FALSE(window->Device()->isOpen());
    // The removed port leaves the list empty and opening disabled.
    EXPECT_EQ(window->PortCombo()->count(), 0);
    EXPECT_FALSE(window->ui.actionOpen->isEnabled());
    EXPECT_FALSE(window->ui.action_Direct_Mode->isEnabled());
    EXPECT_EQ(log.Count("Opened Device is Disconnected"), 1);
    ASSERT_FALSE(prompt.Messages().isEmpty());
    EXPECT_EQ(prompt.Messages().back().title, "Missing Connection...");
    EXPECT_EQ(prompt.Messages().back().text,
              "The device maybe disconnect from the PC, please check it and retry.");
}

TEST_F(KelvanePort, ArrivalFillsTheListAndEnablesOpening)
{
    // Both the tty class entry and the device node are removed, so no port is listed at start.
    QDir(sys.sysRoot() + "/class/tty/ttyUSB0").removeRecursively();
    sys.RemoveDevice("ttyUSB0");
    MakeWindow();
    ASSERT_FALSE(window->ui.actionOpen->isEnabled());
    // The new tty points at the simulator's slave end, and the window picks it up while running.
    sys.AddTty("ttyUSB0", "ftdi_sio", QString::fromStdString(sim.slavePath()));
    ASSERT_TRUE(Waits([&] { return window->PortCombo()->count() == 1; }));
    EXPECT_TRUE(window->ui.actionOpen->isEnabled());
    EXPECT_TRUE(window->ui.action_Direct_Mode->isEnabled());
}

TEST_F(KelvanePort, AnotherBridgeArrivingWhileOpenKeepsTheDirectOpenAway)
{
    OpenToUserMode();
    // A second tty on the same simulator end.
    sys.AddTty("ttyUSB1", "ftdi_sio", QString::fromStdString(sim.slavePath()));
    ASSERT_TRUE(Waits([&] { return window->PortCombo()->count() == 2; }));
    EXPECT_TRUE(window->ui.actionOpen->isEnabled());
    EXPECT_TRUE(window->ui.actionOpen->isChecked());
    // Direct open stays disabled while a port is open, even though the list changed.
    EXPECT_FALSE(window->ui.action_Direct_Mode->isEnabled());
}

TEST_F(KelvanePort, ModeActionsSwitchThePages)
{
    OpenToUserMode();
    Ui::KelvaneClass& ui = window->ui;
    // Cleared so the only command expected is the mode switch's "@".
    sim.ClearLog();
    ui.actionI2CMode->trigger();
    EXPECT_FALSE(ui.actionUserMode->isChecked());
    EXPECT_EQ(ui.controlPanel->currentWidget(), ui.i2cPanel);
    EXPECT_EQ(ui.dockWidget->windowTitle(), "I2C Panel");
    EXPECT_FALSE(ui.actionCalibrate->isEnabled());
    EXPECT_FALSE(ui.userToolBar->isVisible());
    EXPECT_EQ(log.Count("Enter i2C mode"), 1);
    // Waits for the one command before comparing the whole log.
    ASSERT_TRUE(sim.WaitForCommands(1));
    EXPECT_EQ(sim.CommandTexts(), std::vector<std::string>{"@"});

    // Back in user mode, the user toolbar and calibrate come back.
    ui.actionUserMode->trigger();
    EXPECT_EQ(ui.controlPanel->currentWidget(), ui.userPanel);
    EXPECT_TRUE(ui.userToolBar->isVisible());
    EXPECT_TRUE(ui.actionCalibrate->isEnabled());
}

// ---- pause and settings
TEST_F(KelvanePort, PauseRemovesTheReadLinkAndResumeMakesItOnce)
{
    OpenToUserMode();
    // action_Stop toggles pause: the first trigger removes the read link, the second makes it
    // again.
    window->ui.action_Stop->trigger();
    EXPECT_FALSE(window->ReadLinked());
    EXPECT_EQ(log.Count("Pause start"), 1);
    window->ui.action_Stop->trigger();
    EXPECT_TRUE(window->ReadLinked());
    // A direct resume while running logs "Pause stop" again but links nothing new.
    window->ViewStop(false); // a second resume adds no second link
    EXPECT_EQ(log.Count("Pause stop"), 2);
}

TEST_F(KelvanePort, AcceptedSettingsRedrawTheNormalView)
{
    OpenToUserMode();
    sim.ClearLog();
    OnModal([](QWidget* dialog) {
        // The settings dialog's Set button accepts it.
        auto* set = dialog->findChild<QPushButton*>("buttonSet");
        QTest::mouseClick(set, Qt::LeftButton);
    });
    window->ui.actionDefault_Settings->trigger();
    EXPECT_EQ(log.Count("Default settings accept"), 1);
    EXPECT_EQ(log.Count("Normal display"), 1);
    // After accepting, x_reverse reads "False" and the normal view is drawn.
    EXPECT_EQ(window->Store()->Value("x_reverse"), "False");
    EXPECT_STREQ(window->CurrentState()->ClassName(), "CoreNormalFlag");

    // Escape cancels the dialog, which is logged as a cancel.
    OnModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    window->ui.actionDefault_Settings->trigger();
    EXPECT_EQ(log.Count("Default settings cancel"), 1);
}

} // namespace
