#pragma once

#include "state/State.h"

namespace morvel_gui {

// Answers of the tuning parameter commands: one or two data bytes read as one number.
class CoreScanParameters : public State
{
public:
    explicit CoreScanParameters(WindowImp* window);
    const char* ClassName() const override { return "CoreScanParameters"; }
    void OnFirst() override;
};

class CoreParameterValue : public State
{
public:
    explicit CoreParameterValue(WindowImp* window);
    const char* ClassName() const override { return "CoreParameterValue"; }
    void OnFirst() override;
};

// The value of a parameter answer: data bytes 01 and 2C give 300, a lone 05 gives 5.
int ParameterAnswerValue(const boost::cmatch& match);

} // namespace morvel_gui
