#include "ReplayStates.h"

#include "state/RecordHeader.h"
#include "state/TouchStates.h"

namespace replay {

namespace {

boost::shared_ptr<morvel_gui::State> MakeNormalFlag(morvel_gui::WindowImp* window)
{
    // The viewer's build: five finger slots, no pen and no pressure.
    return boost::shared_ptr<morvel_gui::State>(
        new morvel_gui::CoreNormalFlag(window, morvel_gui::FlagPens::FingersOnly));
}

// In the order a header line is tested for them.
// The raw-data and raster states are not in this build yet: their records are recognised
// and keep the state there is.
const ReplayState kStates[] = {
    {record_header::kCoreNormalFlag, false, &MakeNormalFlag},
    {record_header::kCoreDebug, true, nullptr},
    {record_header::kCoreRaster, false, nullptr},
};

} // namespace

const ReplayState* StateNamedIn(const std::string& line)
{
    for (const ReplayState& state : kStates)
        if (line.find(state.className) != std::string::npos)
            return &state;
    return nullptr;
}

const ReplayState& StartState()
{
    return kStates[1];
}

} // namespace replay
