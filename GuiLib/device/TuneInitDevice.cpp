/*
 * The simple tuning commands, each one letter sent with the usual pause; only the return to
 * drawing installs a state, the touch normal view.
 */
#include "device/TuneInitDevice.h"

#include "state/ParameterStates.h"
#include "state/TouchStates.h"

namespace morvel_gui {

TuneInitDevice::TuneInitDevice(WindowImp* view, StateHolder* holder)
    : CoreDevice(view, holder), answers_(new ParameterAnswers)
{
}

void TuneInitDevice::StartQualifyLog()
{
    SendCommand("N");
}

void TuneInitDevice::EnterTuneMode()
{
    SendCommand("%");
}

void TuneInitDevice::EnterDrawing()
{
    SendCommand("G");
    Install<CoreNormal>();
}

} // namespace morvel_gui
