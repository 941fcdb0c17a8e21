#pragma once

#include "device/CoreDevice.h"

namespace morvel_gui {

// The console's device: the core command set plus the tuning commands.
class TuneInitDevice : public CoreDevice
{
    Q_OBJECT
public:
    TuneInitDevice(WindowImp* view, StateHolder* holder);

    void StartQualifyLog();
    void EnterTuneMode();
    // Back from tuning to the touch drawing.
    void EnterDrawing();
};

} // namespace morvel_gui
