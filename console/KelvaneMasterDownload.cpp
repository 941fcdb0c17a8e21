// The bridge firmware download as the window runs it: from the menu, the device-check page
// and when the bridge answers the handshake from its bootloader.
#include "console/Kelvane.h"

#include "Dialog/MasterDownloader.h"
#include "device/TuneInitDevice.h"
#include "platform/Prompt.h"
#include "serial/BridgePorts.h"

#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

#include <QListWidget>

namespace {
log4cplus::Logger Log()
{
    return log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("Kelvane"));
}

constexpr int kLatencyMs = 3;
} // namespace

Kelvane::MasterDownloadOutcome Kelvane::RunMasterDownloader()
{
    auto* dialog = new morvel_gui::MasterDownloader(settings, device, this);
    const int result = RunPortDialog(dialog);
    MasterDownloadOutcome outcome;
    outcome.succeeded = result == QDialog::Accepted || dialog->Succeeded();
    outcome.started = dialog->downloadStarted;
    outcome.enteredBootloader = dialog->EnteredBootloader();
    delete dialog;
    return outcome;
}

void Kelvane::RequestMasterDownload()
{
    if (platform::Question(
            this, QStringLiteral("Download Master File?"),
            QStringLiteral("The master is empty, do you want to download the master hex file?"),
            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Master empty download dialog cancel"));
        SwitchPort(false);
        return;
    }
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Master empty download dialog start"));
    const MasterDownloadOutcome outcome = RunMasterDownloader();
    if (outcome.succeeded)
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Master empty download dialog accept"));
    else
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Master empty download dialog reject"));
    if (!device->isOpen())
        return;
    // After a started download, whatever its end, only a new handshake tells what the bridge holds.
    if (outcome.succeeded || outcome.started)
        AskBridgeAgain();
    else
        SwitchPort(false);
}

void Kelvane::MasterDownload()
{
    SetFtdiLatency(device->portName(), kLatencyMs);
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Master download dialog start"));
    const MasterDownloadOutcome outcome = RunMasterDownloader();
    if (outcome.succeeded)
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Master download dialog accept"));
    else
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Master download dialog reject"));
    if (device->isOpen()) {
        // The dialog's version question leaves the bridge in its bootloader: only a new
        // handshake starts its application again, or tells that it has none.
        if (outcome.succeeded || outcome.started || outcome.enteredBootloader)
            AskBridgeAgain();
        else
            ReEnterCurrentMode();
    }
    SetFtdiLatency(device->portName(), kLatencyMs);
}
