// Every response state's line handler on arbitrary lines. The first byte picks the state, the
// second its count; lines "@name:value" set a setting before the state is built (the record
// header and config.ini carry these), every other line goes to the handler.
#include "FuzzTarget.h"

#include "fakes/RecordingWindowImp.h"
#include "state/BendingRawData.h"
#include "state/CloseState.h"
#include "state/InfoStates.h"
#include "state/OpenShortStates.h"
#include "state/OpenState.h"
#include "state/ParameterStates.h"
#include "state/PictureView.h"
#include "state/RasterStates.h"
#include "state/RawData.h"
#include "state/ShortMessage.h"
#include "state/SingleRawData.h"
#include "state/TouchStates.h"

#include <boost/shared_ptr.hpp>

#include <functional>

using namespace morvel_gui;

namespace {

using Make = std::function<State*(WindowImp*, int)>;

// Builds the table once, on the first call, and hands back the same 31 makers for every input
// after it; the selector byte indexes this list, so its order fixes which byte value reaches which
// state.
const std::vector<Make>& Makers()
{
    // Only four makers use the count: SingleRawDataX, SingleRawDataY and ButtonRawDataState get it
    // with its low bit (n & 1) as a second argument, and OpenShortSingleRawData gets it alone.
    // CoreNormalFlag is listed twice so that both flag values are reached.
    static const std::vector<Make> makers = {
        [](WindowImp* w, int) { return new CloseState(w); },
        [](WindowImp* w, int) { return new OpenState(w); },
        [](WindowImp* w, int) { return new CoreMasterVersion(w); },
        [](WindowImp* w, int) { return new CoreSlaveVersion(w); },
        [](WindowImp* w, int) { return new CoreSlaveCrc(w); },
        [](WindowImp* w, int) { return new CoreControlRegister(w); },
        [](WindowImp* w, int) { return new CoreReadSlave(w); },
        [](WindowImp* w, int) { return new EepromState(w); },
        [](WindowImp* w, int) { return new ButtonState(w); },
        [](WindowImp* w, int) { return new CoreScanParameters(w); },
        [](WindowImp* w, int) { return new CoreParameterValue(w); },
        [](WindowImp* w, int) { return new ShortMessage(w); },
        [](WindowImp* w, int) { return new CoreNormal(w); },
        [](WindowImp* w, int) { return new CoreNormalFlag(w, FlagPens::Console); },
        [](WindowImp* w, int) { return new CoreNormalFlag(w, FlagPens::FingersOnly); },
        [](WindowImp* w, int) { return new CorePenState(w); },
        [](WindowImp* w, int) { return new CoreDebug(w); },
        [](WindowImp* w, int) { return new BendingRawData(w); },
        [](WindowImp* w, int n) { return new SingleRawDataX(w, n, n & 1); },
        [](WindowImp* w, int n) { return new SingleRawDataY(w, n, n & 1); },
        [](WindowImp* w, int) { return new SingleRawDataB(w); },
        [](WindowImp* w, int n) { return new ButtonRawDataState(w, n, n & 1); },
        [](WindowImp* w, int) { return new OpenShortSampleState(w); },
        [](WindowImp* w, int) { return new OpenShortViewState(w); },
        [](WindowImp* w, int) { return new OpenShortCheckState(w); },
        [](WindowImp* w, int n) { return new OpenShortSingleRawData(w, n); },
        [](WindowImp* w, int) { return new CoreRaster(w); },
        [](WindowImp* w, int) { return new TuneMultiFingerLift(w); },
        [](WindowImp* w, int) { return new TuneQualification(w); },
        [](WindowImp* w, int) { return new TuneMultiFinger(w); },
        [](WindowImp* w, int) { return new PictureView(w); },
    };
    return makers;
}

} // namespace

NIMBO_FUZZ_TARGET(States)
{
    // Both selector bytes are needed; shorter inputs return at once and build nothing.
    if (size < 2)
        return 0;
    // The first byte modulo the table size picks the maker. Byte 33 gives 33 % 31 = 2,
    // CoreMasterVersion. Since 256 = 8·31 + 8, indices 0 to 7 are each reached by one more byte
    // value than the rest.
    const Make& make = Makers()[data[0] % Makers().size()];
    // The second byte is passed to the maker as is.
    const int count = data[1];
    fakes::RecordingWindowImp window;
    std::vector<std::string> lines;
    // Settings are split off before the state is built, so a constructor that reads them already
    // sees them. Only the first colon splits: "@a:b:c" sets a to "b:c", "@:v" gives an empty name,
    // and "@x" without a colon goes to the handler. Each line is moved out because it is not read
    // again.
    for (std::string& line : fuzz::Lines(data + 2, size - 2)) {
        const size_t colon = line.find(':');
        if (!line.empty() && line[0] == '@' && colon != std::string::npos)
            window.settings.InsertOrReplace(
                ConfigParameter(line.substr(1, colon - 1), line.substr(colon + 1)));
        else
            lines.push_back(std::move(line));
    }
    // The window is declared before the state, so it is destroyed after it and outlives every call
    // the state makes on it.
    boost::shared_ptr<State> state(make(&window, count));
    for (const std::string& line : lines) {
        // The pointer from c_str stays valid through the call, because lines keeps each string
        // alive until the function returns.
        state->HandleLine(line.c_str());
        // The window is cleared after each line, so every line meets the window in the state Clear
        // leaves it in.
        window.Clear();
    }
    // Describe runs once, on whatever state all the lines left behind.
    state->Describe();
    return 0;
}
