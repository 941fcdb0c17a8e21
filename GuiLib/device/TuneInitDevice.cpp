#include "device/TuneInitDevice.h"

namespace morvel_gui {

TuneInitDevice::TuneInitDevice(WindowImp* view, StateHolder* holder) : CoreDevice(view, holder) {}

void TuneInitDevice::StartQualifyLog()
{
    SendCommand("N");
}

void TuneInitDevice::EnterTuneMode()
{
    SendCommand("%");
}

} // namespace morvel_gui
