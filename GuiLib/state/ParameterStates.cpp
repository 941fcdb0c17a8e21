/*
 * Parameter answer states read one or two data bytes from each answer line. With a ledger, every
 * matching line settles one owed answer. Lines that get past the stale count reach
 * State::HandleLine, and OnFirst passes the value to the window.
 */
#include "state/ParameterStates.h"

#include "state/TextHelpers.h"
#include "state/WindowImp.h"

#include <exception>

namespace morvel_gui {

namespace {
const char kParameterPattern[] = "the data\\s+=\\s\\S{2}\\s([0-9A-Fa-f]{2})\\s([0-9A-Fa-f]{2})?";
}

int ParameterAnswerValue(const boost::cmatch& match)
{
    std::string digits = match[1].str();
    // Without a second byte, the value is the first byte alone.
    if (match[2].matched)
        digits += match[2].str();
    return HexToInt(digits);
}

ParameterAnswerState::ParameterAnswerState(WindowImp* window, boost::shared_ptr<ParameterAnswers> answers)
    : State(window, kParameterPattern), answers_(std::move(answers))
{
    // The request of this state is already counted: everything owed before it is stale.
    if (answers_)
        stale_ = answers_->Owed() - 1;
}

void ParameterAnswerState::HandleLine(const char* line)
{
    if (answers_) {
        try {
            // With a ledger, a line that does not match, or that makes Match throw, is dropped
            // without settling anything.
            if (!Match(line))
                return;
        } catch (const std::exception&) {
            return;
        }
        answers_->Settle();
        // Example: three owed at construction gives stale_ 2, so the first two answers are dropped
        // and the third goes on.
        if (stale_ > 0) {
            --stale_;
            return;
        }
    }
    // Without a ledger, every line goes straight to State.
    State::HandleLine(line);
}

CoreScanParameters::CoreScanParameters(WindowImp* window, boost::shared_ptr<ParameterAnswers> answers)
    : ParameterAnswerState(window, std::move(answers))
{
}

void CoreScanParameters::OnFirst()
{
    State::OnFirst();
    window->SetScannedParameter(ParameterAnswerValue(match));
}

CoreParameterValue::CoreParameterValue(WindowImp* window, boost::shared_ptr<ParameterAnswers> answers)
    : ParameterAnswerState(window, std::move(answers))
{
}

void CoreParameterValue::OnFirst()
{
    State::OnFirst();
    window->SetParameterValue(ParameterAnswerValue(match));
}

} // namespace morvel_gui
