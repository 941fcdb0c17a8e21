// The window's side of the bridge link: open and close, the version gate, the device
// check, the opened-device user interface and the port list.
#include "console/Kelvane.h"

#include "Dialog/SettingDialog.h"
#include "console/DeviceCheck.h"
#include "console/ReadLoop.h"
#include "console/VersionGate.h"
#include "device/TuneInitDevice.h"
#include "platform/Prompt.h"
#include "qtlib/QtWindowImp.h"
#include "serial/BridgePorts.h"
#include "state/SettingsKeys.h"

#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QListWidget>

namespace {
// All messages from this file go to the one "Kelvane" logger, which is looked up again on every
// call.
log4cplus::Logger Log()
{
    return log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("Kelvane"));
}

// Latency in milliseconds that OpenPort sets on the chosen port's adapter before every open
// attempt, whether or not the open then succeeds.
constexpr int kLatencyMs = 3;
} // namespace

// OpenPort, RunPortDialog and ViewStop restore the link here. While readLink holds a connection
// nothing new is made, and Qt::UniqueConnection refuses a duplicate as well.
void Kelvane::MakeReadLink()
{
    // At most one link: every line is read and handled once.
    if (!readLink)
        readLink =
            connect(device, &QIODevice::readyRead, this, &Kelvane::ReadSerialPort, Qt::UniqueConnection);
}

void Kelvane::RemoveReadLink()
{
    disconnect(readLink);
    // Cleared so that MakeReadLink's test sees no link and connects again next time.
    readLink = QMetaObject::Connection();
}

// Returns the dialog's exec() result unchanged, so callers compare it with QDialog::Accepted as
// usual.
int Kelvane::RunPortDialog(QDialog* dialog)
{
    // While the dialog runs it is the port's only reader; afterwards exactly one link is back.
    RemoveReadLink();
    const int result = dialog->exec();
    MakeReadLink();
    return result;
}

// Something was written to the bridge or the controller: only a new handshake tells what it holds.
void Kelvane::AskBridgeAgain()
{
    SetControlPanelUI();
    ResetVersionLabels();
    device->OpenSession(false);
}

// Sends the mode request that matches whichever mode action is checked; with none checked nothing
// is sent. Tune mode also shows both docks and asks again for the parameter of the selected list
// row.
void Kelvane::ReEnterCurrentMode()
{
    if (ui.actionUserMode->isChecked()) {
        device->EnterUserMode();
    } else if (ui.actionI2CMode->isChecked()) {
        device->EnterI2cMode();
    } else if (ui.actionTuneMode->isChecked()) {
        device->EnterTuneMode();
        ui.dockWidget->show();
        ui.dockWidgetInformation->show();
        ChangeModeForParameter(ui.listTuneParameters->currentRow());
    }
}

// Returns true only when OpenLink succeeded. The read link is made and the read loop reset before
// OpenLink; on failure the link is removed again, so a closed device has no reader.
bool Kelvane::OpenPort(bool direct)
{
    const QString port = comboPort->currentText();
    SetFtdiLatency(port, kLatencyMs);
    MakeReadLink();
    readLoop->Reset();
    if (!device->OpenLink(port, comboBitRate->currentText(), direct)) {
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Serialport open failed"));
        RemoveReadLink();
        return false;
    }
    ui.action_Record->setEnabled(true);
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Serialport open successfully"));
    // The bit rate is stored only after a successful open, so a rate that failed to open is not
    // remembered.
    settings->InsertOrReplace(
        ConfigParameter(keys::kPortBitRate, comboBitRate->currentText().toLocal8Bit().toStdString()));
    comboPort->setEnabled(false);
    comboBitRate->setEnabled(false);
    ui.actionTuneMode->setChecked(false);
    ui.actionOpen->setChecked(true);
    ui.action_Stop->setChecked(false);
    // Direct Mode is locked while the port is open, and its check records how this open was made.
    // DisplayMasterVersion reads that check to skip the version gate.
    ui.action_Direct_Mode->setEnabled(false);
    ui.action_Direct_Mode->setChecked(direct);
    return true;
}

// Handles the open action's state: true tries a normal (not direct) open and false closes. A
// failed open undoes the action's check, shows an error, resets the control panel and stops the
// device check, as the close path does.
void Kelvane::SwitchPort(bool open)
{
    if (open) {
        if (OpenPort(false))
            return;
        ui.actionOpen->setChecked(false);
        platform::Critical(this, QStringLiteral("Open Error"), QStringLiteral("Open SerialPort Fail!"));
        SetControlPanelUI();
        StopDeviceCheck();
        return;
    }
    // The link is closed before the read link is removed. Afterwards the port and rate choices
    // unlock and Direct Mode is offered again, unchecked.
    device->CloseLink();
    RemoveReadLink();
    comboPort->setEnabled(true);
    comboBitRate->setEnabled(true);
    ui.actionOpen->setChecked(false);
    ui.action_Record->setEnabled(false);
    SetControlPanelUI();
    StopDeviceCheck();
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Serialport close"));
    ui.action_Direct_Mode->setEnabled(true);
    ui.action_Direct_Mode->setChecked(false);
}

// Only opening is handled here: unchecking Direct Mode by itself does nothing. Closing goes
// through SwitchPort(false), which also unchecks it.
void Kelvane::SwitchPortDirect(bool open)
{
    if (!open)
        return;
    if (OpenPort(true))
        return;
    ui.action_Direct_Mode->setChecked(false);
    ui.action_Record->setEnabled(false);
    ui.actionOpen->setChecked(false);
    platform::Critical(this, QStringLiteral("Open Error"), QStringLiteral("Open SerialPort Fail!"));
    SetControlPanelUI();
    StopDeviceCheck();
}

// Only stores the version for the status display; unlike DisplayMasterVersion it runs no gate and
// starts no check.
void Kelvane::ReadMasterVersion(const char* version)
{
    status.SetMasterVersion(QString::fromLocal8Bit(version));
}

void Kelvane::DisplaySlaveVersion(const char* version)
{
    status.SetSlaveVersion(QString::fromLocal8Bit(version));
}

void Kelvane::DisplayElectrodesX(const char* count)
{
    status.SetElectrodesX(QString::fromLocal8Bit(count));
}

void Kelvane::DisplayElectrodesY(const char* count)
{
    status.SetElectrodesY(QString::fromLocal8Bit(count));
}

// In direct mode the version is shown and the common panel with its enter buttons is offered, with
// no gate and no device check. Otherwise the gate tests the stored setting keys::kMasterVersion,
// not the argument. A rejection warns and closes the port; an acceptance asks for the information
// and starts the device check.
void Kelvane::DisplayMasterVersion(const char* version)
{
    status.SetMasterVersion(QString::fromLocal8Bit(version));
    if (ui.action_Direct_Mode->isChecked()) {
        ui.commonPanel->show();
        ui.controlPanel->setCurrentWidget(ui.commonPanel);
        ShowEnterButtons(true);
        return;
    }
    if (!MasterVersionAccepted(settings->Value(keys::kMasterVersion))) {
        platform::Warning(
            this, QStringLiteral("Warning..."),
            QStringLiteral("I2C Master code is not compatible with this version of the NimboC GUI. "
                           "Please update the master code to a version >= 8.2 by \"Open Device "
                           "Without Check\" menu to work with this GUI."));
        SwitchPort(false);
        return;
    }
    device->QueryInformation();
    StartDeviceCheck();
}

// Warns only; the port, the panels and the device check are left as they are.
void Kelvane::CheckInformationTimeOut()
{
    platform::Warning(
        nullptr, QStringLiteral("Error..."),
        QStringLiteral("Can't read EEPROM information, please check the connection of slave and "
                       "download the correct mrv file."));
}

void Kelvane::SetViewActionsEnabled(bool enabled)
{
    for (QAction* action :
         {ui.actionNormal, ui.actionDebug, ui.actionRaster, ui.actionRaster_LiftY, ui.action_Picture_View})
        action->setEnabled(enabled);
}

void Kelvane::ShowEnterButtons(bool visible)
{
    for (QWidget* widget :
         {static_cast<QWidget*>(ui.labelEnter), static_cast<QWidget*>(ui.buttonEnter),
          static_cast<QWidget*>(ui.buttonMasterDownload), static_cast<QWidget*>(ui.buttonSlaveDownload)})
        widget->setVisible(visible);
}

// While the check runs, the view actions are on and the enter buttons are hidden;
// DeviceCheckGaveUp turns both the other way.
void Kelvane::StartDeviceCheck()
{
    SetViewActionsEnabled(true);
    ShowEnterButtons(false);
    deviceCheck->Start();
}

void Kelvane::StopDeviceCheck()
{
    deviceCheck->Stop();
}

void Kelvane::StartReadPort()
{
    deviceCheck->Tick();
}

void Kelvane::DeviceCheckGaveUp()
{
    ShowEnterButtons(true);
    SetViewActionsEnabled(false);
}

// A mismatch warns, clears the EEPROM version label and turns the view actions off. A match shows
// the version and opens the full user interface, going on into the tune panel when tune mode was
// checked before.
void Kelvane::DisplayEepromStructVersion(std::string version, bool matched)
{
    if (!matched) {
        platform::Warning(
            nullptr, QStringLiteral("Error..."),
            QStringLiteral("The version of firmware and eeprom not matched, Please download a correct "
                           "mrv file."));
        status.SetEepromVersion(QString(), false);
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Eeprom version checking exit"));
        SetViewActionsEnabled(false);
        return;
    }
    status.SetEepromVersion(QString::fromLocal8Bit(version.c_str()), true);
    // SetOpenUI checks user mode, which unchecks tune mode through the group: ask first.
    const bool tuning = ui.actionTuneMode->isChecked();
    SetOpenUI();
    if (tuning)
        EnterTunePanel();
}

// Stops the device check, selects user mode and row 0, and reveals the mode toolbar, the control
// panel, the mode and control menus and all listed mode and download actions.
void Kelvane::SetOpenUI()
{
    StopDeviceCheck();
    ui.actionUserMode->setChecked(true);
    ui.modeToolBar->show();
    currentParameter = 0;
    ui.listTuneParameters->setCurrentRow(0);
    ui.controlPanel->show();
    ui.menuMode->menuAction()->setVisible(true);
    ui.menuControl->menuAction()->setVisible(true);
    for (QAction* action : {ui.actionCalibrate, ui.actionReadOffset, ui.actionSlaveDownload,
                            ui.actionMasterDownload, ui.actionUserMode, ui.actionI2CMode, ui.actionTuneMode})
        action->setEnabled(true);
    ui.actionTuneMode->setVisible(true);
}

// Asks the device for its information and opens the user interface at once, without waiting for
// the answer.
void Kelvane::EnterSystem()
{
    device->QueryInformation();
    SetOpenUI();
}

// After an accepted dialog the current view is applied again. The user panel triggers the Normal
// view, and the engineering panel re-enters drawing only while drawing mode is checked. Cancel
// changes nothing.
void Kelvane::SetDefaultSettings()
{
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Default settings start"));
    auto* dialog = new SettingDialog(settings, this);
    if (dialog->exec() == QDialog::Accepted) {
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Default settings accept"));
        if (ui.controlPanel->currentWidget() == ui.userPanel)
            ui.actionNormal->trigger();
        else if (ui.controlPanel->currentWidget() == ui.engineeringPanel &&
                 ui.actionDrawing_Mode->isChecked())
            device->EnterDrawing();
    } else {
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Default settings cancel"));
    }
    delete dialog;
}

// Pausing only removes the read link, so incoming data is not handled. Resuming flushes the device
// first and then links it again.
void Kelvane::ViewStop(bool pause)
{
    if (pause) {
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Pause start"));
        RemoveReadLink();
    } else {
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Pause stop"));
        device->flush();
        MakeReadLink();
    }
}

// The list is rebuilt from scratch. When it is not empty, its first port becomes the current text,
// which OpenPort reads.
void Kelvane::FillPortList()
{
    comboPort->clear();
    QStringList ports;
    ListBridgePorts(ports);
    comboPort->addItems(ports);
}

// The port name is ignored and the whole list is refreshed; the open action is enabled once any
// port exists.
void Kelvane::DeviceArrived(const QString&)
{
    FillPortList();
    if (comboPort->count() > 0) {
        ui.actionOpen->setEnabled(true);
        // A second bridge plugged in must not offer a direct open of the port in use.
        if (!device->isOpen())
            ui.action_Direct_Mode->setEnabled(true);
    }
}

// When the open port's name is missing from the refreshed list (exact, case-sensitive match), the
// window signals the loss, closes through SwitchPort(false) and warns. An empty list disables both
// open actions.
void Kelvane::DeviceRemoved(const QString&)
{
    FillPortList();
    if (ui.actionOpen->isChecked() &&
        comboPort->findText(device->portName(), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        emit SignalDeviceDisconnect();
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Opened Device is Disconnected"));
        SwitchPort(false);
        platform::Warning(this, tr("Missing Connection..."),
                          tr("The device maybe disconnect from the PC, please check it and retry."));
    }
    if (comboPort->count() == 0) {
        ui.actionOpen->setEnabled(false);
        ui.action_Direct_Mode->setEnabled(false);
    }
}
