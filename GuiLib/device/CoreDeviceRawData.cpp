// The raw-data and raster view commands of CoreDevice.
#include "device/CoreDevice.h"

#include "state/RasterStates.h"
#include "state/RawData.h"
#include "state/SingleRawData.h"

namespace morvel_gui {

namespace {
// View mode handed to SetViewMode for the debug and raster views.
constexpr int kViewRawData = 1;
} // namespace

void CoreDevice::ShowDebug()
{
    SendViewCommand("d", kViewRawData);
    Install<CoreDebug>();
}

void CoreDevice::UserReadButtonRawData()
{
    SendCommand("b");
    // Built explicitly because this state takes channel and format arguments beyond the view that
    // Install<T>() passes.
    Install(new ButtonRawDataState(view_, SingleRawData::kButtonChannels, SingleRawData::kPlain));
}

void CoreDevice::ShowRaster()
{
    SendViewCommand("r", kViewRawData);
    Install<CoreRaster>();
}

void CoreDevice::ShowRasterLiftY()
{
    // Only the command differs from ShowRaster; the same raster state reads the answer.
    SendViewCommand("rX", kViewRawData);
    Install<CoreRaster>();
}

} // namespace morvel_gui
