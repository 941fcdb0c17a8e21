/*
 * Checks the single raw-data states. Each takes lines with a set count of integers after its own
 * prefix (X, Y or the button text), and shows a mode-dependent scene on its first line of the
 * right size. Later lines redraw and log, scaled or filtered by mode. RecordingWindowImp records
 * every window call as text, so the tests compare call lists. Shown builds a state that is already
 * past its first line and clears the record, so only the next line's calls are checked. The
 * threshold comes from the parameter_value setting, read when the scene is shown.
 */
#include "state/SingleRawData.h"
#include "RawLines.h"
#include "fakes/RecordingWindowImp.h"
#include "state/ConfigParameter.h"

#include <gtest/gtest.h>

#include <climits>

using fakes::RecordingWindowImp;
using morvel_gui::ButtonRawDataState;
using morvel_gui::SingleRawData;
using morvel_gui::SingleRawDataB;
using morvel_gui::SingleRawDataX;
using morvel_gui::SingleRawDataY;
using raw_lines::Line;
using Calls = std::vector<std::string>;
using Ints = std::vector<int>;

namespace {

// HandleLine takes a C string, so a line fed here ends at its first NUL.
void Feed(morvel_gui::State& state, const std::string& line)
{
    state.HandleLine(line.c_str());
}

// The threshold the states read is stored as text under "parameter_value".
void SetThreshold(RecordingWindowImp& win, int value)
{
    win.settings.InsertOrReplace(ConfigParameter("parameter_value", std::to_string(value)));
}

struct ModeCase
{
    int mode;
    const char* scene; // nullptr: the blank scene stays
    // The threshold expected after the first line; 0 where the mode does not read the setting.
    int threshold;
    // The divisor applied to the bars in later lines; the first line's values are shown unscaled.
    float scale;
};

class SingleModes : public ::testing::TestWithParam<ModeCase>
{
};

TEST_P(SingleModes, FirstCompleteLineShowsTheModesSceneWithItsThresholdAndScale)
{
    RecordingWindowImp win;
    SetThreshold(win, 42);
    SingleRawDataX state(&win, 20, GetParam().mode);
    Feed(state, Line("X", 19));
    // A 19-number line leaves the state in its first phase with no window calls.
    EXPECT_TRUE(win.Calls().empty()) << "a line of another size keeps the first phase";
    Feed(state, Line("X", 20));
    // The blank-view calls come first, then the mode's scene named with the state's class.
    Calls expected = {"ShowScene", "StopRecord", "ClearDisplay"};
    if (GetParam().scene)
        expected.push_back(std::string(GetParam().scene) + "(SingleRawDataX)");
    EXPECT_EQ(win.Calls(), expected);
    EXPECT_EQ(state.threshold, GetParam().threshold);
    EXPECT_FLOAT_EQ(state.scale, GetParam().scale);
    ASSERT_EQ(state.values.size(), 20u) << "the first line is shown as received";
    EXPECT_EQ(state.values.front(), 1);
    EXPECT_EQ(state.values.back(), 20);
}

// Modes 0, 3 and 9 leave the threshold at 0, and 3 and 9 show no scene at all. Only modes 4 and 5
// change the scale, to 15 and 3.5.
INSTANTIATE_TEST_SUITE_P(
    Table, SingleModes,
    ::testing::Values(ModeCase{0, "ShowSingleDebugScene", 0, 1.0f},
                      ModeCase{1, "ShowSingleDebugThresholdScene", 42, 1.0f},
                      ModeCase{2, "ShowSingleDebugZeroScene", 42, 1.0f}, ModeCase{3, nullptr, 0, 1.0f},
                      ModeCase{4, "ShowSingleDebugThresholdScene", 42, 15.0f},
                      ModeCase{5, "ShowSingleDebugThresholdScene", 42, 3.5f},
                      ModeCase{6, "ShowSingleDebugThresholdScene", 42, 1.0f},
                      ModeCase{7, "ShowSingleDebugThresholdScene", 42, 1.0f}, ModeCase{9, nullptr, 0, 1.0f}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return "Mode" + std::to_string(info.param.mode); });

// A state of the given mode and count, already past its first line.
struct Shown
{
    Shown(int mode, int count, int threshold = 0, const char* axis = "X")
    {
        // The threshold must be set before the first line, because the state reads it only then.
        SetThreshold(win, threshold);
        state.reset(new SingleRawDataX(&win, count, mode));
        Feed(*state, Line(axis, count));
        // Clear drops the first line's calls, so tests see only what later lines cause.
        win.Clear();
    }
    RecordingWindowImp win;
    std::unique_ptr<SingleRawData> state;
};

struct SumCase
{
    const char* name;
    int threshold;
    // Whether a line whose sum is 15 is drawn at this threshold, or instead reported back through
    // ResetParameter.
    bool drawn;
};

class SumMode : public ::testing::TestWithParam<SumCase>
{
};

TEST_P(SumMode, ASumAboveTheThresholdDropsTheFrame)
{
    Shown s(SingleRawData::kSum, 3, GetParam().threshold);
    // The sum here is 15, the magnitudes 3 + 7 + 5, and it is what ResetParameter receives when
    // the frame is dropped.
    Feed(*s.state, "X3,-7,5");
    if (GetParam().drawn) {
        EXPECT_EQ(s.win.Calls(), (Calls{"UpdateScene", "SetLogText(<FONT COLOR=lawngreen>X3,-7,5</FONT>)"}));
        EXPECT_EQ(s.state->values, (Ints{0, 0, 1}));
        EXPECT_EQ(s.state->peakValue, 15);
        EXPECT_EQ(s.state->peakIndex, 2);
    } else {
        // Above the threshold nothing is drawn or logged; the window only gets the offending sum.
        EXPECT_EQ(s.win.Calls(), (Calls{"ResetParameter(15)"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SumMode,
                         ::testing::Values(SumCase{"WellBelow", 100, true},
                                           SumCase{"AtTheThreshold", 15, true},
                                           SumCase{"JustAbove", 14, false}),
                         [](const ::testing::TestParamInfo<SumCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SingleRawData, PeakModeKeepsTheFirstMaximumUnscaledAndScalesTheBars)
{
    Shown s(SingleRawData::kPeak, 3);
    // With two equal maxima, peakIndex stays on the first, 1. The bars are 7, 14 and 14 divided by
    // 3.5, giving 2, 4 and 4, while peakValue stays unscaled.
    Feed(*s.state, "X7,14,14");
    EXPECT_EQ(s.state->peakIndex, 1);
    EXPECT_EQ(s.state->peakValue, 14);
    EXPECT_EQ(s.state->values, (Ints{2, 4, 4}));
    EXPECT_EQ(s.win.Count("UpdateScene"), 1);
}

TEST(SingleRawData, ExtremeValuesInSumAndPeakModeStayDefined)
{
    Shown sum(SingleRawData::kSum, 3, INT_MAX);
    // The sum of magnitudes exceeds INT_MAX and is held at INT_MAX rather than wrapping; its bar
    // is INT_MAX / 15, truncated.
    Feed(*sum.state, "X-2147483648,-2147483648,2147483647");
    EXPECT_EQ(sum.state->peakValue, INT_MAX);
    EXPECT_EQ(sum.state->peakIndex, 2);
    EXPECT_EQ(sum.state->values, (Ints{0, 0, int(INT_MAX / 15.0)}));

    Shown peak(SingleRawData::kPeak, 2);
    // Each bar is its value divided by 3.5 and truncated toward zero, INT_MIN included.
    Feed(*peak.state, "X-2147483648,2147483647");
    EXPECT_EQ(peak.state->peakValue, INT_MAX);
    EXPECT_EQ(peak.state->values, (Ints{int(INT_MIN / 3.5), int(INT_MAX / 3.5)}));
}

TEST(SingleRawData, ALineOfAnotherSizeIsNeitherDrawnNorLogged)
{
    Shown s(SingleRawData::kPlain, 20);
    // A line of the wrong size is skipped whole, so a partial frame is never shown.
    Feed(*s.state, Line("X", 19));
    EXPECT_TRUE(s.win.Calls().empty());
    Feed(*s.state, Line("X", 20));
    EXPECT_EQ(s.win.Calls(),
              (Calls{"UpdateScene", "SetLogText(<FONT COLOR=lawngreen>" + Line("X", 20) + "</FONT>)"}));
}

TEST(SingleRawData, ModeThreeShowsNoSceneButLaterLinesStillReachTheView)
{
    Shown s(3, 4);
    // Mode 3 still leaves the first phase, even though it showed no scene.
    EXPECT_FALSE(s.state->first);
    Feed(*s.state, Line("X", 4));
    EXPECT_EQ(s.win.Count("UpdateScene"), 1);
    EXPECT_EQ(s.win.CallsStartingWith("SetLogText").size(), 1u);
}

TEST(SingleRawData, TheThresholdIsReadOnceWhenTheSceneIsShown)
{
    Shown s(SingleRawData::kThreshold, 2, 30);
    // Changing the setting after the scene is shown has no effect on the state.
    SetThreshold(s.win, 99);
    Feed(*s.state, "X1,2");
    EXPECT_EQ(s.state->threshold, 30);
}

TEST(SingleRawData, AxisStatesTakeOnlyTheirOwnLines)
{
    RecordingWindowImp win;
    SingleRawDataY y(&win, 2, 0);
    // A Y state ignores an X line, so it stays in its first phase.
    Feed(y, "X1,2");
    EXPECT_TRUE(y.first);
    Feed(y, "Y1,2");
    EXPECT_FALSE(y.first);
}

TEST(SingleRawData, ButtonStatesTakeEightChannels)
{
    RecordingWindowImp win;
    SingleRawDataB tuning(&win);
    EXPECT_EQ(tuning.count, 8);
    EXPECT_EQ(tuning.mode, 0);
    // Seven numbers are too few, so the first phase goes on.
    Feed(tuning, "The button rawdata: 1,2,3,4,5,6,7");
    EXPECT_TRUE(tuning.first);
    Feed(tuning, "The button rawdata: " + Line("", 8));
    // shownState records which state the scene call was given.
    EXPECT_EQ(win.shownState, &tuning);

    RecordingWindowImp win2;
    ButtonRawDataState user(&win2, 8, 0);
    Feed(user, "The button rawdata: " + Line("", 9, 10));
    EXPECT_EQ(user.values, (Ints{10, 11, 12, 13, 14, 15, 16, 17})) << "the pattern takes eight numbers";
    EXPECT_EQ(win2.Count("ShowSingleDebugScene(ButtonRawDataState)"), 1);
}

} // namespace
