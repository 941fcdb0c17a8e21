// The open bridge going away: its removal from the port list and the hang-up of the open
// port lead to the same handling, whichever comes first.
#include "console/Kelvane.h"

#include "device/TuneInitDevice.h"
#include "platform/Prompt.h"

#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

void Kelvane::OpenDeviceLost()
{
    // The port was closed already (by the user, or by the other notice): nothing is lost.
    if (!ui.actionOpen->isChecked())
        return;
    emit SignalDeviceDisconnect();
    LOG4CPLUS_INFO(log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("Kelvane")),
                   LOG4CPLUS_TEXT("Opened Device is Disconnected"));
    SwitchPort(false);
    platform::Warning(this, tr("Missing Connection..."),
                      tr("The device maybe disconnect from the PC, please check it and retry."));
}

void Kelvane::PortHungUp()
{
    // Queued from the reader: a hang-up of a port closed meanwhile is old news.
    if (device->isOpen())
        OpenDeviceLost();
}
