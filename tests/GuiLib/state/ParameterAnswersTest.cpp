/*
 * Checks how parameter states use a shared ParameterAnswers ledger to tell which device answer
 * belongs to their own request. Requests are entered with Asked, together with the number of
 * answers each will get. A state skips the answers owed to earlier requests and reports only the
 * last answer of the latest request, and Owed shows how many answers are still outstanding.
 */
#include "fakes/RecordingWindowImp.h"
#include "state/ParameterStates.h"

#include <gtest/gtest.h>

#include <algorithm>

using fakes::RecordingWindowImp;
using namespace morvel_gui;

namespace {

// How many value reports a state passed on to the view.
int Reported(const RecordingWindowImp& win, const std::string& call)
{
    const auto& calls = win.Calls();
    return int(std::count_if(calls.begin(), calls.end(),
                             [&](const std::string& c) { return c.rfind(call, 0) == 0; }));
}

TEST(ParameterAnswers, AStateTakesOnlyTheLastAnswerOfItsOwnRequest)
{
    RecordingWindowImp win;
    const boost::shared_ptr<ParameterAnswers> answers(new ParameterAnswers);
    answers->Asked(1); // an earlier request, still unanswered
    answers->Asked(2); // this one: a change sent as two commands
    const boost::shared_ptr<State> state(new CoreParameterValue(&win, answers));
    state->HandleLine("the data = 61 0A ");
    state->HandleLine("the data = 61 FF ");
    EXPECT_EQ(Reported(win, "SetParameterValue"), 0);
    // The third answer closes the two-command request; its bytes 01 2C read as 0x012C, which is
    // 300.
    state->HandleLine("the data = 61 01 2C");
    ASSERT_EQ(Reported(win, "SetParameterValue"), 1);
    EXPECT_EQ(win.Calls().back(), "SetParameterValue(300)");
    EXPECT_EQ(answers->Owed(), 0);
}

TEST(ParameterAnswers, OtherLinesSettleNothingAndForgetEndsTheWait)
{
    RecordingWindowImp win;
    const boost::shared_ptr<ParameterAnswers> answers(new ParameterAnswers);
    answers->Asked(1);
    answers->Asked(1);
    // Forget clears both outstanding single answers, so only the request asked after it is owed.
    answers->Forget(); // the earlier answer was lost
    answers->Asked(1);
    const boost::shared_ptr<State> state(new CoreScanParameters(&win, answers));
    state->HandleLine("X1,2,3");
    EXPECT_EQ(answers->Owed(), 1);
    state->HandleLine("the data = 62 05 ");
    EXPECT_EQ(Reported(win, "SetScannedParameter"), 1);
    EXPECT_EQ(answers->Owed(), 0);
}

TEST(ParameterAnswers, WithoutALedgerTheFirstAnswerCounts)
{
    RecordingWindowImp win;
    const boost::shared_ptr<State> state(new CoreParameterValue(&win));
    state->HandleLine("the data = 61 0A ");
    EXPECT_EQ(Reported(win, "SetParameterValue"), 1);
}

} // namespace
