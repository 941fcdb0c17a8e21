#include "ReplayStates.h"

#include "state/RasterStates.h"
#include "state/RawData.h"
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

template <typename StateT> boost::shared_ptr<morvel_gui::State> Make(morvel_gui::WindowImp* window)
{
    return boost::shared_ptr<morvel_gui::State>(new StateT(window));
}

// In the order a header line is tested for them.
const ReplayState kStates[] = {
    {record_header::kCoreNormalFlag, false, &MakeNormalFlag},
    {record_header::kCoreDebug, true, &Make<morvel_gui::CoreDebug>},
    {record_header::kCoreRaster, false, &Make<morvel_gui::CoreRaster>},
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
