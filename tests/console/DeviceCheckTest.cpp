/*
 * Checks how DeviceCheck drives the progress bar and label it is given. Start shows both widgets
 * and sets the bar back to zero, and each tick raises the bar by one. The hundredth tick emits
 * GaveUp and stops the check, and Stop hides both widgets and resets the count. The fixture builds
 * the page, the bar, the label and then the check, in declaration order, so the widgets exist
 * before the check that points at them.
 */
#include "console/DeviceCheck.h"

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct CheckFixture : ::testing::Test
{
    CheckFixture() : bar(&page), label(&page), check(&bar, &label)
    {
        // The page is shown but the bar and label are hidden, so isVisible can only turn true if
        // Start shows them.
        page.show();
        bar.hide();
        label.hide();
    }
    // Declared before its children, so they are destroyed first and take themselves off the page
    // before the page goes.
    QWidget page;
    QProgressBar bar;
    QLabel label;
    // Declared last, so it is built after the widgets it points at and destroyed before them.
    DeviceCheck check;
};

TEST_F(CheckFixture, StartShowsTheBarAndRunsEvery100ms)
{
    bar.setValue(40);
    check.Start();
    EXPECT_TRUE(check.IsRunning());
    EXPECT_EQ(bar.value(), 0);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_TRUE(label.isVisible());
    QSignalSpy ticks(&bar, &QProgressBar::valueChanged);
    // Waits on the real timer for one tick, which moves the bar from 0 to 1 and emits
    // valueChanged.
    ASSERT_TRUE(ticks.wait(1000));
    EXPECT_EQ(bar.value(), 1);
}

TEST_F(CheckFixture, GivesUpOnThe100thTickAndWrapsTheBar)
{
    QSignalSpy gaveUp(&check, &DeviceCheck::GaveUp);
    check.Start();
    // Calls Tick directly instead of waiting on the 100 ms timer. For i up to 99, i % 100 is just
    // i.
    for (int i = 1; i <= 99; ++i) {
        check.Tick();
        ASSERT_EQ(bar.value(), i % 100) << i;
    }
    EXPECT_EQ(check.Ticks(), 99);
    EXPECT_EQ(gaveUp.count(), 0);
    EXPECT_TRUE(check.IsRunning());

    // The hundredth tick gives up once and stops the check.
    check.Tick();
    EXPECT_EQ(gaveUp.count(), 1);
    EXPECT_FALSE(check.IsRunning());
    EXPECT_EQ(bar.value(), 0); // 99 wrapped
}

TEST_F(CheckFixture, StopHidesAndResets)
{
    check.Start();
    check.Tick();
    // Stop after one tick must undo both the bar's value and the visibility that Start set.
    check.Stop();
    EXPECT_FALSE(check.IsRunning());
    EXPECT_EQ(bar.value(), 0);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_FALSE(label.isVisible());
    // A restart counts from zero again.
    check.Start();
    EXPECT_EQ(check.Ticks(), 0);
}

} // namespace
