#include "state/ParameterStates.h"

#include "state/TextHelpers.h"
#include "state/WindowImp.h"

namespace morvel_gui {

namespace {
const char kParameterPattern[] = "the data\\s+=\\s\\S{2}\\s([0-9A-Fa-f]{2})\\s([0-9A-Fa-f]{2})?";
}

int ParameterAnswerValue(const boost::cmatch& match)
{
    std::string digits = match[1].str();
    if (match[2].matched)
        digits += match[2].str();
    return HexToInt(digits);
}

CoreScanParameters::CoreScanParameters(WindowImp* window) : State(window, kParameterPattern) {}

void CoreScanParameters::OnFirst()
{
    State::OnFirst();
    window->SetScannedParameter(ParameterAnswerValue(match));
}

CoreParameterValue::CoreParameterValue(WindowImp* window) : State(window, kParameterPattern) {}

void CoreParameterValue::OnFirst()
{
    State::OnFirst();
    window->SetParameterValue(ParameterAnswerValue(match));
}

} // namespace morvel_gui
