#pragma once

#include "state/State.h"

#include <boost/shared_ptr.hpp>

namespace morvel_gui {

// The parameter answers the controller still owes. Each request adds the answers it asks
// for and each arriving answer settles one, so a state can tell an answer to an earlier
// request (one that came late) from the answer to its own.
class ParameterAnswers
{
public:
    void Asked(int count) { owed_ += count; }
    void Settle()
    {
        if (owed_ > 0)
            --owed_;
    }
    int Owed() const { return owed_; }
    // After a time-out: an answer that was lost is not waited for any more.
    void Forget() { owed_ = 0; }

private:
    int owed_ = 0;
};

// Base of the two answer states: with a ledger it takes only the last answer of its own
// request and drops the ones owed to earlier requests.
class ParameterAnswerState : public State
{
public:
    ParameterAnswerState(WindowImp* window, boost::shared_ptr<ParameterAnswers> answers);
    void HandleLine(const char* line) override;

private:
    boost::shared_ptr<ParameterAnswers> answers_;
    int stale_ = 0;
};

// Answers of the tuning parameter commands: one or two data bytes read as one number.
class CoreScanParameters : public ParameterAnswerState
{
public:
    explicit CoreScanParameters(WindowImp* window, boost::shared_ptr<ParameterAnswers> answers = {});
    const char* ClassName() const override { return "CoreScanParameters"; }
    void OnFirst() override;
};

class CoreParameterValue : public ParameterAnswerState
{
public:
    explicit CoreParameterValue(WindowImp* window, boost::shared_ptr<ParameterAnswers> answers = {});
    const char* ClassName() const override { return "CoreParameterValue"; }
    void OnFirst() override;
};

// The value of a parameter answer: data bytes 01 and 2C give 300, a lone 05 gives 5.
int ParameterAnswerValue(const boost::cmatch& match);

} // namespace morvel_gui
