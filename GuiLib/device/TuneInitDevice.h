#pragma once

#include "device/CoreDevice.h"

#include <boost/shared_ptr.hpp>

namespace morvel_gui {

class ParameterAnswers;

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

    // Tuning parameter commands; an index outside the parameter list does nothing.
    // Switches the bridge to the raw-data view that shows the parameter's effect.
    void DrawEffect(int parameterIndex);
    // Reads the parameter's value (the answer goes on with the parameter scan).
    void ScanParameters(int parameterIndex);
    // Reads the parameter's value as the one under tuning.
    void ChangeModeForParameter(int parameterIndex);
    // Moves the parameter by step from the value last reported ("parameter_value"), never
    // past its limits. shownValue is what the tuning display shows; the change does not use it.
    void ChangeParameter(int parameterIndex, int shownValue, bool increase, int step);

    // The open/short test: the single-line read ("Y") and the three pair views, which ask
    // for the debug view's raw data and differ in the state that reads it.
    void ReadOpenShortSingle();
    void OpenShortSample();
    void OpenShortView();
    void OpenShortCheck();

    // The parameter answers still owed; the window forgets them after a time-out.
    ParameterAnswers& Answers() const { return *answers_; }

private:
    void ReadParameter(int parameterIndex);

    boost::shared_ptr<ParameterAnswers> answers_;
};

} // namespace morvel_gui
