// Every visible, enabled action and button of the console answers while no port is open.
#include "ConsoleFixture.h"
#include "support/LiveControls.h"

#include <QComboBox>
#include <QTest>

namespace {

// The bool parameter tells whether the fixture's ttyUSB0 bridge stays in the fake device tree.
class ClosedLiveControls : public ConsoleFixture, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ClosedLiveControls, NothingVisibleIsDead)
{
    // With false, the bridge is removed from both the sysfs entries and the device nodes before
    // the window exists, so the window starts with no port to list.
    if (!GetParam()) {
        sys.RemoveSysfsEntry("ttyUSB0");
        sys.RemoveDevice("ttyUSB0");
    }
    // The window is built only now, so it sees the device tree as the step above left it.
    MakeWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The port list holds the one bridge or nothing, which proves which of the two states the
    // check below runs in.
    ASSERT_EQ(window->PortCombo()->count(), GetParam() ? 1 : 0);
    // Comparing with an empty QStringList makes a failure print every name DeadControls returned.
    EXPECT_EQ(DeadControls(window.get()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(States, ClosedLiveControls, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Names the two cases BridgeListed and NoBridge in the test output
                             // instead of numeric suffixes.
                             return info.param ? "BridgeListed" : "NoBridge";
                         });

} // namespace
