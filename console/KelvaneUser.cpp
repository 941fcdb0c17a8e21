// User and I2C mode and the touch views.
#include "console/Kelvane.h"

#include "device/TuneInitDevice.h"
#include "state/Settings.h"
#include "state/SettingsKeys.h"

#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

#include <QString>

namespace {
log4cplus::Logger Log()
{
    return log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("Kelvane"));
}
} // namespace

// Ignores the unchecking call, so only the newly checked mode does work. It hides the tuning
// controls, shows the user panel and then tells the device.
void Kelvane::UserModeUI(bool on)
{
    if (!on)
        return;
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Enter user mode"));
    ui.menuTune->menuAction()->setVisible(false);
    ui.tuneToolBar->hide();
    ui.dockWidgetInformation->hide();
    // All four actions are enabled in user mode, while I2C mode leaves calibrate and read offset
    // disabled.
    for (QAction* action : {ui.actionUserMode, ui.actionI2CMode, ui.actionCalibrate, ui.actionReadOffset})
        action->setEnabled(true);
    SetModeMenusVisible(true);
    ui.menuUser->setEnabled(true);
    ui.dockWidget->show();
    ui.controlPanel->setCurrentWidget(ui.userPanel);
    ui.dockWidget->setWindowTitle(tr("User Panel"));
    device->EnterUserMode();
}

void Kelvane::I2cModeUI(bool on)
{
    if (!on)
        return;
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Enter i2C mode"));
    ui.menuTune->menuAction()->setVisible(false);
    ui.tuneToolBar->hide();
    ui.dockWidgetInformation->hide();
    ui.actionUserMode->setEnabled(true);
    ui.actionI2CMode->setEnabled(true);
    ui.actionCalibrate->setEnabled(false);
    ui.actionReadOffset->setEnabled(false);
    // The mode menus are shown in user mode and hidden in I2C mode.
    SetModeMenusVisible(false);
    ui.dockWidget->show();
    ui.controlPanel->setCurrentWidget(ui.i2cPanel);
    ui.dockWidget->setWindowTitle(tr("I2C Panel"));
    device->EnterI2cMode();
}

void Kelvane::normal()
{
    // Each entry to the normal view starts from the first attribute.
    ui.comboNormal->setCurrentIndex(0);
    ui.comboNormal->show();
    ui.comboFlags->hide();
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Normal display"));
    // Compared in single precision, so a stored 5.89 selects the flag view.
    const float version = QString::fromStdString(settings->Value(keys::kMasterVersion)).toFloat();
    // A stored "5.9" selects ShowNormalFlag and "5.8" selects ShowNormal. Text that is not a
    // number converts to 0 and also gives ShowNormal.
    if (version >= 5.89f)
        device->ShowNormalFlag();
    else
        device->ShowNormal();
}

void Kelvane::changeNormalAttb(int index)
{
    // Negative indexes, such as QComboBox's -1 for no selection, are not passed to the device.
    if (index >= 0)
        device->ChangeNormalAttb(index);
}

void Kelvane::PictureView()
{
    ui.comboNormal->hide();
    ui.comboFlags->hide();
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Picture view"));
    device->ShowPictureView();
}
