// Calibration and the offset reading: the calibration dialog takes the port over, and the
// bridge is put back into the checked mode afterwards.
#include "console/Kelvane.h"

#include "Dialog/CalibrateDialog.h"
#include "device/TuneInitDevice.h"
#include "serial/BridgePorts.h"

#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

namespace {
log4cplus::Logger Log()
{
    return log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("Kelvane"));
}

constexpr int kLatencyMs = 3;
constexpr int kSettleMs = 50;
} // namespace

void Kelvane::StartCalibrate()
{
    RunCalibrateDialog(true);
}

void Kelvane::UserReadOffset()
{
    ui.comboNormal->hide();
    ui.comboFlags->hide();
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Read Offset"));
    RunCalibrateDialog(false);
}

void Kelvane::RunCalibrateDialog(bool calibrate)
{
    SetFtdiLatency(device->portName(), kLatencyMs);
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Calibrate dialog start"));
    // The offset table is read in user mode.
    if (!calibrate)
        device->EnterUserMode();
    auto* dialog = new morvel_gui::CalibrateDialog(calibrate, device, this);
    RunPortDialog(dialog);
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Calibrate dialog exit"));
    delete dialog;
    if (device->isOpen()) {
        device->Pause(kSettleMs);
        ReEnterCurrentMode();
    }
    SetFtdiLatency(device->portName(), kLatencyMs);
}
