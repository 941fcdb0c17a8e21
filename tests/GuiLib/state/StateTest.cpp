/*
 * Checks the State base class. HandleLine searches each line with the state's regex and keeps the
 * matched part in text and match. It calls OnFirst until the base OnFirst runs, which blanks the
 * view and ends the first phase; after that, each matching line goes to OnUpdate. Exceptions and
 * regex failures during handling are caught and the line is dropped. CountingState and
 * ThrowingState override these hooks for the tests, and the last test replaces a state while its
 * own handler is running.
 */
#include "state/State.h"
#include "fakes/RecordingWindowImp.h"
#include "state/CloseState.h"
#include "state/ConfigParameter.h"

#include <boost/lexical_cast.hpp>
#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

using fakes::RecordingWindowImp;
using morvel_gui::CloseState;
using morvel_gui::State;
using Calls = std::vector<std::string>;

namespace {

// These are the calls the base first phase makes to blank the view, in this order.
const Calls kBlank = {"ShowScene", "StopRecord", "ClearDisplay"};

// A state that counts its phases; it leaves the first phase only when told to.
class CountingState : public State
{
public:
    // With leaveFirst false, the base OnFirst never runs, so the state stays in its first phase
    // for good.
    CountingState(morvel_gui::WindowImp* w, const char* pattern, bool leaveFirst = true)
        : State(w, pattern), leaveFirst(leaveFirst)
    {
    }
    const char* ClassName() const override { return "CountingState"; }
    void OnFirst() override
    {
        ++firsts;
        if (leaveFirst)
            State::OnFirst();
    }
    void OnUpdate() override { ++updates; }

    bool leaveFirst;
    int firsts = 0;
    int updates = 0;
};

// A state whose handler throws, as a failed number conversion does.
class ThrowingState : public State
{
public:
    explicit ThrowingState(morvel_gui::WindowImp* w) : State(w, "N(\\d+)") {}
    const char* ClassName() const override { return "ThrowingState"; }
    // lexical_cast throws when the digits do not fit an int, so the handler fails before value is
    // assigned.
    void OnFirst() override { value = boost::lexical_cast<int>(match[1].str()); }
    int value = 0;
};

TEST(State, EmptyPatternMatchesEveryLineAndTheFirstBlanksTheView)
{
    RecordingWindowImp win;
    CloseState state(&win);
    // An empty pattern matches even an empty line.
    state.HandleLine("");
    EXPECT_EQ(win.Calls(), kBlank);
    EXPECT_FALSE(state.first);
    state.HandleLine("anything at all");
    // CloseState does nothing with later lines, so the record is unchanged.
    EXPECT_EQ(win.Calls(), kBlank) << "later lines are ignored";
}

TEST(State, SearchesTheLineAndKeepsOnlyTheMatchedPart)
{
    RecordingWindowImp win;
    CountingState state(&win, "H:[01]{4}");
    state.HandleLine("no match here");
    EXPECT_EQ(state.firsts, 0);
    EXPECT_TRUE(win.Calls().empty());
    // The pattern is searched for inside the line, and text keeps only the matched "H:0101".
    state.HandleLine("xx H:0101 yy");
    EXPECT_EQ(state.text, "H:0101");
    EXPECT_EQ(state.firsts, 1);
    state.HandleLine("H:1111");
    EXPECT_EQ(state.updates, 1);
    EXPECT_EQ(state.text, "H:1111");
}

TEST(State, StaysInTheFirstPhaseUntilTheBaseOnFirstRuns)
{
    RecordingWindowImp win;
    CountingState state(&win, "x", false);
    for (int i = 0; i < 3; ++i)
        state.HandleLine("x");
    // Each line reran OnFirst, because nothing ended the phase.
    EXPECT_EQ(state.firsts, 3);
    EXPECT_EQ(state.updates, 0);
    EXPECT_TRUE(win.Calls().empty());
}

TEST(State, DescribeWritesTheFixedClassNameAndTheGeometry)
{
    RecordingWindowImp win;
    CloseState state(&win);
    // Describe writes the namespace-qualified class name, and settings that are missing print as
    // 0.
    EXPECT_EQ(state.Describe(), "Start class morvel_gui::CloseState\r\nx_res:0\r\ny_res:0\r\n"
                                "x_electrodes:0\r\ny_electrodes:0\r\n");
    win.settings.InsertOrReplace(ConfigParameter("x_res", "10240"));
    win.settings.InsertOrReplace(ConfigParameter("y_electrodes", "12"));
    EXPECT_EQ(state.Describe(), "Start class morvel_gui::CloseState\r\nx_res:10240\r\ny_res:0\r\n"
                                "x_electrodes:0\r\ny_electrodes:12\r\n");
}

TEST(State, ParseIntsAppendsAndRefusesANumberBeyond32Bits)
{
    RecordingWindowImp win;
    CountingState state(&win, ".*");
    // ParseInts works on the text of the last handled line, and the ".*" pattern makes that the
    // whole line.
    const boost::regex number("(-?\\d+)");
    std::vector<int> out = {7};
    state.HandleLine("X12,-3,a4");
    // "a4" still yields 4 because the regex is searched; the numbers are appended after the
    // existing 7.
    EXPECT_TRUE(state.ParseInts(out, number));
    EXPECT_EQ(out, (std::vector<int>{7, 12, -3, 4}));
    state.HandleLine("X1,99999999999,2");
    EXPECT_FALSE(state.ParseInts(out, number));
    EXPECT_EQ(out, (std::vector<int>{7, 12, -3, 4})) << "nothing of the bad line is kept";
}

TEST(State, AnExceptionInAHandlerDropsTheLine)
{
    RecordingWindowImp win;
    ThrowingState state(&win);
    // OnFirst throws, but HandleLine catches it, so value stays 0 and the state stays in its first
    // phase.
    EXPECT_NO_THROW(state.HandleLine("N99999999999"));
    EXPECT_EQ(state.value, 0);
    EXPECT_TRUE(state.first);
    state.HandleLine("N42");
    EXPECT_EQ(state.value, 42);
}

TEST(State, APatternTooComplexToRunDropsTheLine)
{
    RecordingWindowImp win;
    // Nested quantifiers over 5000 'a' with no '=' backtrack past Boost.Regex's limit, which
    // throws; the line is dropped, and later lines still work.
    CountingState state(&win, "(\\w+\\s*)*=");
    const std::string line(5000, 'a');
    EXPECT_NO_THROW(state.HandleLine(line.c_str()));
    EXPECT_EQ(state.firsts, 0);
    state.HandleLine("a=");
    EXPECT_EQ(state.firsts, 1);
}

TEST(State, AStateReplacedDuringItsOwnHandlerLivesUntilItReturns)
{
    RecordingWindowImp win;
    boost::shared_ptr<State> holder(new CountingState(&win, "x"));
    boost::weak_ptr<State> old = holder;
    // The hook runs on every recorded call. On ShowScene it replaces the held state, dropping the
    // last shared_ptr to the old one while that state's HandleLine is still running.
    win.onCall = [&](const std::string& call) {
        if (call == "ShowScene" && holder.get() == old.lock().get())
            holder.reset(new CloseState(&win)); // the window answers at once and installs another state
    };
    holder->HandleLine("x");
    // The old state made its remaining blank-view calls after being replaced, so it was not
    // destroyed mid-call.
    EXPECT_EQ(win.Calls(), kBlank) << "the old state finished its handler";
    EXPECT_TRUE(old.expired()) << "and was released afterwards";
    EXPECT_STREQ(holder->ClassName(), "CloseState");
}

} // namespace
