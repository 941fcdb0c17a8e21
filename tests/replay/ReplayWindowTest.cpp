/*
 * Drives the replay window through its form and its opening, playing, stepping and speed controls.
 * FlagReplay writes a record of five header lines and six finger lines and opens it, so each of
 * its tests starts with Play checked and the timer running. Ticks come from calling Replay or
 * triggering actions directly, not from waiting on the timer. Log flushes the bridge's log before
 * reading the text browser, and Scene casts the view's current scene to the flag scene, giving
 * null while no flag scene is shown.
 */
#include "ReplayFixture.h"
#include "qtlib/DisplayView.h"
#include "qtlib/NormalFlagScene.h"
#include "qtlib/QtWindowImp.h"
#include "state/TouchStates.h"

#include <boost/pointer_cast.hpp>

#include <QGraphicsLineItem>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>

using replay_test::FingerLines;
using replay_test::Record;
using replay_test::ReplayTest;

namespace {

// Lines that Record writes before the report lines with the default geometry; progress maximums
// and positions below add this to the report line count.
constexpr int kHeaderLines = 5;

class FlagReplay : public ReplayTest
{
protected:
    void SetUp() override
    {
        // Six finger lines after the header, so the bar's maximum becomes 5 + 6 = 11.
        path = Write("RecordFiles/touch.log", Record("CoreNormalFlag", FingerLines(6)));
        Start(path);
    }
    QString Log() const
    {
        // Flushed first so buffered log text reaches the browser before it is read.
        window->Bridge()->FlushLog();
        return window->findChild<QTextBrowser*>("textBrowser")->toPlainText();
    }
    boost::shared_ptr<morvel_gui_qtlib::NormalFlagScene> Scene() const
    {
        return boost::dynamic_pointer_cast<morvel_gui_qtlib::NormalFlagScene>(window->View()->CurrentScene());
    }
    QString path;
};

TEST_F(ReplayTest, StartsWithoutAFileAndPlaysNothing)
{
    NimboReplay& w = Start();
    EXPECT_EQ(w.windowTitle(), "NimboReplay");
    EXPECT_EQ(w.Interval(), 1);
    EXPECT_EQ(w.SpeedLabel()->text(), "0");
    w.Replay();
    EXPECT_EQ(w.Position(), 0);
    // Checking Play by hand with no record still starts the timer, and a tick then leaves the
    // position at 0.
    Action("action_Play")->setChecked(true);
    EXPECT_TRUE(Action("action_Play")->isChecked()) << "Play stays on with nothing to play";
    EXPECT_TRUE(w.ReplayTimer()->isActive());
    w.Replay();
    EXPECT_EQ(w.Position(), 0);
}

TEST_F(ReplayTest, FormAndToolBar)
{
    NimboReplay& w = Start();
    EXPECT_EQ(Action("actionOpen")->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(Action("actionStep_Forward")->text(), "Step &Forward ");
    EXPECT_TRUE(Action("action_Play")->isCheckable());
    EXPECT_FALSE(Action("action_Play")->autoRepeat());
    EXPECT_FALSE(Action("action_Play")->icon().isNull());
    QList<QAction*> bar = w.findChild<QToolBar*>("mainToolBar")->actions();
    ASSERT_EQ(bar.size(), 10);
    EXPECT_EQ(bar[0], Action("actionOpen"));
    EXPECT_EQ(bar[3], Action("actionSpeed_Down"));
    EXPECT_EQ(bar[9], Action("actionStep_Forward"));
    EXPECT_EQ(w.SpeedSlider()->minimum(), -2);
    EXPECT_EQ(w.SpeedSlider()->maximum(), 2);
    EXPECT_FALSE(w.View()->Logo().isNull()) << "the viewer's own logo";
}

TEST_F(FlagReplay, OpeningStartsPlaying)
{
    EXPECT_EQ(window->windowTitle(), "NimboReplay - " + path);
    // The maximum counts header and report lines, 5 + 6 = 11, and the value starts at 0.
    EXPECT_EQ(window->Progress()->maximum(), kHeaderLines + 6);
    EXPECT_EQ(window->Progress()->value(), 0);
    EXPECT_TRUE(Action("action_Play")->isChecked());
    EXPECT_TRUE(window->ReplayTimer()->isActive());
    EXPECT_FALSE(Action("actionStep_Forward")->isEnabled());
    EXPECT_FALSE(Action("actionStep_Backward")->isVisible());
    EXPECT_EQ(window->Bridge()->settings.Value("replay_log_file"), path.toStdString());
    auto state = boost::dynamic_pointer_cast<morvel_gui::CoreNormalFlag>(window->CurrentState());
    ASSERT_TRUE(state);
    EXPECT_EQ(state->slotCount, 5) << "the viewer's five-slot build";
}

TEST_F(FlagReplay, EachTickFeedsOneLineAndTheSceneFollows)
{
    window->Replay();
    // The first tick feeds the header's first line, and the log shows it unchanged.
    EXPECT_EQ(Log(), "Start class morvel_gui::CoreNormalFlag") << "the log shows the raw line";
    EXPECT_EQ(window->Position(), 1);
    EXPECT_EQ(window->Progress()->value(), 1);
    for (int i = 1; i < kHeaderLines; ++i)
        window->Replay();
    EXPECT_FALSE(Scene()) << "header lines match no pattern";
    // After the five header ticks, the sixth line is the first finger line, and it creates the
    // flag scene.
    window->Replay(); // first report line: the flag scene
    auto scene = Scene();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->legendBoxes.size(), 5) << "no Pen box in the viewer";
    window->Replay();
    EXPECT_FALSE(scene->segments[0][0]->isVisible()) << "a touch's first line draws nothing";
    window->Replay();
    EXPECT_TRUE(scene->segments[0][0]->isVisible());
    // Position 8 has fed FingerLines' third line, x = 140, which is the line the log is checked
    // for.
    EXPECT_TRUE(Log().contains("( 1,0,140,300")) << Log().toStdString();
}

TEST_F(FlagReplay, EndUnchecksPlayAndPlayOpensTheFileAgain)
{
    // All 11 lines are played here, yet Play stays checked; the twelfth tick finds the end and
    // stops play.
    for (int i = 0; i < kHeaderLines + 6; ++i)
        window->Replay();
    EXPECT_EQ(window->Progress()->value(), window->Progress()->maximum());
    EXPECT_TRUE(Action("action_Play")->isChecked()) << "the last line played; the end shows on the next tick";
    window->Replay();
    EXPECT_FALSE(Action("action_Play")->isChecked());
    EXPECT_FALSE(window->ReplayTimer()->isActive());
    EXPECT_TRUE(Action("actionStep_Forward")->isEnabled());
    // Every line played stays cached, 11 in all.
    EXPECT_EQ(window->LineCache().size(), size_t(kHeaderLines + 6));

    const boost::shared_ptr<morvel_gui::State> before = window->CurrentState();
    // Triggering Play at the end reopens the file from its start: the cache empties, the position
    // returns to 0 and a new state is built from the header.
    Action("action_Play")->trigger();
    EXPECT_TRUE(Action("action_Play")->isChecked());
    EXPECT_TRUE(window->ReplayTimer()->isActive());
    EXPECT_EQ(window->Position(), 0);
    EXPECT_TRUE(window->LineCache().empty());
    EXPECT_NE(window->CurrentState(), before) << "the header is read anew";
    window->Replay();
    EXPECT_EQ(Log(), "Start class morvel_gui::CoreNormalFlag");
}

TEST_F(FlagReplay, SteppingForwardAndBack)
{
    // The fixture starts playing, so this trigger pauses play and enables stepping.
    Action("action_Play")->trigger();
    ASSERT_FALSE(window->ReplayTimer()->isActive());
    ASSERT_TRUE(Action("actionStep_Forward")->isEnabled());
    Action("actionStep_Backward")->trigger();
    EXPECT_EQ(window->Position(), 0) << "nothing before the first line";
    for (int i = 0; i < kHeaderLines + 2; ++i)
        Action("actionStep_Forward")->trigger();
    EXPECT_EQ(window->Position(), 7);
    // Stepping back lowers the position and the bar by one, and the log then holds the finger line
    // with x = 120.
    window->StepBackward();
    EXPECT_EQ(window->Position(), 6);
    EXPECT_EQ(window->Progress()->value(), 6);
    EXPECT_TRUE(Log().contains("( 1,0,120,300"))
        << "the line played last is fed again: " << Log().toStdString();
    EXPECT_EQ(window->LineCache().size(), 7u);
    window->StepForward();
    EXPECT_EQ(window->Position(), 7);
    // Stepping forward again replays the cached line, so the cache does not grow past seven.
    EXPECT_EQ(window->LineCache().size(), 7u) << "the cached line is played, nothing read";
    EXPECT_TRUE(Log().contains("( 1,0,120,300")) << Log().toStdString();
}

TEST_F(FlagReplay, PlayAfterSteppingBackFromTheEndStopsAtOnce)
{
    // Play is not reopened here because the end was not reached by the tick that unchecks it; the
    // next tick hits the end again and stops without moving.
    PlayOut();
    window->StepBackward();
    window->StepBackward();
    const int position = window->Position();
    Action("action_Play")->trigger();
    EXPECT_TRUE(Action("action_Play")->isChecked());
    window->Replay();
    EXPECT_FALSE(Action("action_Play")->isChecked());
    EXPECT_EQ(window->Position(), position);
}

TEST_F(FlagReplay, TimerPlaysTheWholeFile)
{
    // Slider position 2 gives a zero interval, the fastest timer.
    window->SpeedSlider()->setValue(2);
    QTimer* timer = window->ReplayTimer();
    EXPECT_EQ(timer->interval(), 0);
    ASSERT_TRUE(timer->isActive());
    // The ticks are driven here, so a busy machine cannot make the test run out of time.
    for (int tick = 0; tick < 100 && Action("action_Play")->isChecked(); ++tick)
        ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
    EXPECT_FALSE(Action("action_Play")->isChecked());
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(window->Position(), kHeaderLines + 6);
    EXPECT_TRUE(Scene());
}

struct SpeedCase
{
    int slider;
    int interval;
};

class Speeds : public FlagReplay, public ::testing::WithParamInterface<SpeedCase>
{
};

// The slider starts at 0 and only a move sets the interval: come from the other end.
void MoveSlider(QSlider* slider, int value)
{
    // Going to the far end first makes sure the final setValue changes the value and emits a
    // change, even for 0, where the slider already sits.
    slider->setValue(value == 2 ? -2 : 2);
    slider->setValue(value);
}

TEST_P(Speeds, PlayingRestartsTheTimer)
{
    MoveSlider(window->SpeedSlider(), GetParam().slider);
    EXPECT_EQ(window->SpeedLabel()->text(), QString::number(GetParam().slider));
    EXPECT_EQ(window->Interval(), GetParam().interval);
    EXPECT_TRUE(window->ReplayTimer()->isActive());
    EXPECT_EQ(window->ReplayTimer()->interval(), GetParam().interval);
}

TEST_P(Speeds, PausedOnlyStoresTheInterval)
{
    Action("action_Play")->trigger();
    MoveSlider(window->SpeedSlider(), GetParam().slider);
    EXPECT_EQ(window->Interval(), GetParam().interval);
    EXPECT_FALSE(window->ReplayTimer()->isActive());
    EXPECT_EQ(window->ReplayTimer()->interval(), GetParam().interval);
    Action("action_Play")->trigger();
    EXPECT_TRUE(window->ReplayTimer()->isActive());
    EXPECT_EQ(window->ReplayTimer()->interval(), GetParam().interval);
}

// Interval for each slider position in milliseconds, falling from 80 at -2 to 0 at 2.
INSTANTIATE_TEST_SUITE_P(Table, Speeds,
                         ::testing::Values(SpeedCase{-2, 80}, SpeedCase{-1, 35}, SpeedCase{0, 20},
                                           SpeedCase{1, 5}, SpeedCase{2, 0}));

TEST_F(FlagReplay, SpeedActionsStepTheSliderWithinItsRange)
{
    // Four steps up from 0 go past the top at 2; the extra steps leave the slider there.
    for (int i = 0; i < 4; ++i)
        Action("actionSpeed_Up")->trigger();
    EXPECT_EQ(window->SpeedSlider()->value(), 2);
    EXPECT_EQ(window->SpeedLabel()->text(), "2");
    // Six steps down from 2 reach -2 and stop, and the timer follows with 80.
    for (int i = 0; i < 6; ++i)
        Action("actionSpeed_Down")->trigger();
    EXPECT_EQ(window->SpeedSlider()->value(), -2);
    EXPECT_EQ(window->ReplayTimer()->interval(), 80);
}

TEST_F(FlagReplay, OpenAsksForAFileStartingAtTheLastOne)
{
    const QString other = Write("other.log", Record("CoreNormalFlag", FingerLines(2)));
    // The scripted prompt answers the next file question with other; the second open gets no
    // scripted answer and keeps the current file and Play.
    prompt.AnswerFile(other);
    Action("actionOpen")->trigger();
    EXPECT_EQ(prompt.FileCaptions(), QStringList{"Open Document"});
    EXPECT_EQ(window->windowTitle(), "NimboReplay - " + other);
    EXPECT_EQ(window->Progress()->maximum(), kHeaderLines + 2);
    EXPECT_TRUE(Action("action_Play")->isChecked());

    Action("actionOpen")->trigger(); // cancelled
    EXPECT_EQ(window->windowTitle(), "NimboReplay - " + other);
    EXPECT_TRUE(Action("action_Play")->isChecked());
}

TEST_F(ReplayTest, ReplayIniFillsTheStore)
{
    // The ini in the application folder is read at start, and its keys reach the bridge's settings
    // store as text, "True" included.
    Write("replay.ini", "[General]\nreplay_log_file=/somewhere/r.log\nx_reverse=True\n");
    NimboReplay& w = Start();
    EXPECT_EQ(w.Bridge()->settings.Value("replay_log_file"), "/somewhere/r.log");
    EXPECT_EQ(w.Bridge()->settings.Value("x_reverse"), "True");
}

} // namespace

namespace {

TEST_F(ReplayTest, SampleRecordPlaysIntoTheFlagScene)
{
    // A sample record from the source tree: 370 lines take 371 ticks, the last tick ending play.
    NimboReplay& w = Start(QStringLiteral(NIMBO_SAMPLES "/touch_demo.log"));
    EXPECT_EQ(w.Progress()->maximum(), 370);
    const int ticks = PlayOut();
    EXPECT_EQ(ticks, 371);
    auto scene = boost::dynamic_pointer_cast<morvel_gui_qtlib::NormalFlagScene>(w.View()->CurrentScene());
    ASSERT_TRUE(scene);
    EXPECT_GT(scene->trailIndex[0], 100) << "the circling finger";
    EXPECT_GT(scene->trailIndex[1], 50) << "the spreading fingers";
    EXPECT_TRUE(scene->segments[3][10]->isVisible()) << "the wave";
}

} // namespace
