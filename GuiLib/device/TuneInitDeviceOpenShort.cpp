// The open/short test commands of TuneInitDevice.
#include "device/TuneInitDevice.h"

#include "state/OpenShortStates.h"
#include "state/SettingsKeys.h"
#include "state/TextHelpers.h"
#include "state/WindowImp.h"

namespace morvel_gui {

namespace {
// View mode for the debug raw-data view, the same value the core raw-data commands use.
constexpr int kViewRawData = 1;
} // namespace

void TuneInitDevice::ReadOpenShortSingle()
{
    SendCommand("Y");
    // The reference electrode count is read from the window's settings at call time.
    Install(new OpenShortSingleRawData(view_, ToInt(view_->settings.Value(keys::kReferenceElectrodes))));
}

void TuneInitDevice::OpenShortSample()
{
    // The three pair views send the same command with a display clear; only the installed state
    // differs.
    SendViewCommand("d", kViewRawData);
    Install<OpenShortSampleState>();
}

void TuneInitDevice::OpenShortView()
{
    SendViewCommand("d", kViewRawData);
    Install<OpenShortViewState>();
}

void TuneInitDevice::OpenShortCheck()
{
    SendViewCommand("d", kViewRawData);
    Install<OpenShortCheckState>();
}

} // namespace morvel_gui
