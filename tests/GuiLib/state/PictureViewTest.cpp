/*
 * Tests PictureView's touch handling. Each line starts with '(' and the touch count, followed by
 * slot, x and y for each touch. The fixture sets x_res to 1024 and feeds an empty touch report,
 * which shows the scene and derives the gesture thresholds, and then clears the recorded calls.
 * The tests step the state through swipes, pinches and finger-count changes and read its public
 * fields.
 */
#include "state/PictureView.h"
#include "fakes/RecordingWindowImp.h"
#include "state/ConfigParameter.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

using fakes::RecordingWindowImp;
using morvel_gui::PictureView;

namespace {

void Feed(morvel_gui::State& state, const std::string& line)
{
    state.HandleLine(line.c_str());
}

// One touch in slot 0 at x, y.
std::string One(int x, int y)
{
    return "( 1,0," + std::to_string(x) + "," + std::to_string(y);
}

// Two touches in slots 0 and 1, both at y 100, so the spread between them is x1 - x0.
std::string Two(int x0, int x1)
{
    return "( 2,0," + std::to_string(x0) + ",100,1," + std::to_string(x1) + ",100";
}

class Gestures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        win.settings.InsertOrReplace(ConfigParameter("x_res", "1024"));
        state = boost::make_shared<PictureView>(&win);
        Feed(*state, "( 0");
        win.Clear();
    }
    RecordingWindowImp win;
    boost::shared_ptr<PictureView> state;
};

TEST(PictureView, ThresholdsFollowTheResolutionOrKeepTheirDefaults)
{
    RecordingWindowImp win;
    PictureView plain(&win);
    plain.HandleLine("( 0");
    EXPECT_EQ(plain.swipeThreshold, 1000);
    EXPECT_EQ(plain.zoomThreshold, 500);
    EXPECT_EQ(win.CallsStartingWith("ShowPictureScene").size(), 1u);
    EXPECT_EQ(win.settings.Value("x_res"), "0") << "the store is not written";
}

TEST_F(Gestures, SwipeBeyondTheThresholdPages)
{
    // With x_res 1024 the thresholds are 256 and 68 instead of the defaults of 1000 and 500.
    EXPECT_EQ(state->swipeThreshold, 256);
    EXPECT_EQ(state->zoomThreshold, 68);
    Feed(*state, One(100, 50));
    Feed(*state, One(200, 50));
    // 356 is 256 to the right of the start, equal to the threshold, so it does not page; 357 is
    // one past the threshold and does.
    Feed(*state, One(356, 50));
    EXPECT_EQ(win.Count("UpdateScene"), 0) << "exactly the threshold does nothing";
    EXPECT_TRUE(state->gestureActive);
    Feed(*state, One(357, 50));
    EXPECT_EQ(win.Count("UpdateScene"), 1);
    EXPECT_TRUE(state->swipe);
    EXPECT_TRUE(state->swipeRight);
    EXPECT_FALSE(state->gestureActive);
    // The swipe ended the gesture, so this line starts a new one; 99 is 257 to the left of it and
    // pages back.
    Feed(*state, One(356, 51));
    Feed(*state, One(99, 51));
    EXPECT_EQ(win.Count("UpdateScene"), 2);
    EXPECT_FALSE(state->swipeRight);
}

TEST_F(Gestures, SpreadZoomsInAndPinchStopsNearZero)
{
    // Spreads of 100, 101 and 169: the last is 69 wider than the first, past the zoom threshold of
    // 68, so zoom rises by 0.2.
    Feed(*state, Two(100, 200));
    Feed(*state, Two(100, 201));
    Feed(*state, Two(100, 269));
    EXPECT_FLOAT_EQ(state->zoom, 1.2f);
    EXPECT_FALSE(state->swipe);

    state->zoom = 1.0f;
    // Computed in double and stored as float: 0.4 is really 0.40000004.
    const float expected[] = {0.8f, 0.6f, 0.4f, 0.20000003f};
    int spread = 1000;
    // A single touch first ends any running gesture, so the two-touch lines below start a fresh
    // one at a spread of 1000.
    Feed(*state, One(0, 0));
    Feed(*state, Two(0, spread));
    const auto pinch = [&] {
        Feed(*state, Two(0, spread - 1));
        spread -= 71;
        Feed(*state, Two(0, spread));
    };
    for (float value : expected) {
        pinch();
        EXPECT_FLOAT_EQ(state->zoom, value);
    }
    pinch();
    // Pinching below 0.2 does not reach zero or go negative: zoom settles at a tiny positive
    // residue, and further pinches leave it there.
    EXPECT_NEAR(state->zoom, 3.3e-8, 1e-8);
    pinch();
    EXPECT_NEAR(state->zoom, 3.3e-8, 1e-8) << "it stays";
}

TEST_F(Gestures, ChangedFingerCountEndsTheGesture)
{
    Feed(*state, One(100, 50));
    Feed(*state, One(110, 50));
    EXPECT_TRUE(state->gestureActive);
    Feed(*state, Two(110, 400));
    EXPECT_FALSE(state->gestureActive);
}

TEST_F(Gestures, SlotsBeyondTheFiveAreIgnored)
{
    // Slots 6 and 7 are out of range, so no slot becomes active, yet the reported touch count of 2
    // is kept.
    Feed(*state, "( 2,6,10,10,7,20,20");
    EXPECT_FALSE(state->active.any());
    EXPECT_EQ(state->touchCount, 2);
}

} // namespace
