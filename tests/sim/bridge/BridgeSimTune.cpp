// The tuning firmware's part of the bridge simulator.
#include "bridge/BridgeSim.h"

#include "bridge/TuneController.h"

// Every method here except TuneStreamLinesSent holds mutex_ while it calls tune_. The values set
// with SetTuneValue are the ones TuneValue reads back for the same code.
bool BridgeSim::InTuneMode() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return tune_->Active();
}

void BridgeSim::SetTuneValue(int code, int value)
{
    std::lock_guard<std::mutex> lock(mutex_);
    tune_->SetValue(code, value);
}

int BridgeSim::TuneValue(int code) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return tune_->Value(code);
}

void BridgeSim::DropNextTuneAnswer()
{
    std::lock_guard<std::mutex> lock(mutex_);
    tune_->DropNextAnswer();
}

void BridgeSim::DelayNextTuneAnswer(int ms)
{
    std::lock_guard<std::mutex> lock(mutex_);
    tune_->DelayNextAnswer(ms);
}

int BridgeSim::TuneStreamLinesSent() const
{
    return tune_->StreamLinesSent();
}
