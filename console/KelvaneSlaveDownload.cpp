// The controller firmware download: the dialog takes the port over, and afterwards the
// window either starts a fresh handshake (something was written) or goes back to its mode.
#include "console/Kelvane.h"

#include "Dialog/SlaveDownloader.h"
#include "device/TuneInitDevice.h"

#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

namespace {
log4cplus::Logger Log()
{
    return log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("Kelvane"));
}
} // namespace

void Kelvane::SlaveDownload()
{
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Slave download dialog start"));
    auto* dialog = new morvel_gui::SlaveDownloader(settings, device, this);
    const int result = RunPortDialog(dialog);
    // Started and succeeded are told apart: only a success is logged as accepted, but any
    // download that began leaves the controller in a state that needs a new handshake.
    const bool succeeded = result == QDialog::Accepted && dialog->DownloadSucceeded();
    const bool started = dialog->DownloadStarted();
    if (succeeded)
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Slave download dialog accept"));
    else
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Slave download dialog reject"));
    if (device->isOpen()) {
        if (started)
            AskBridgeAgain();
        else
            ReEnterCurrentMode();
    }
    delete dialog;
}
