// Nothing visible is dead: with the port open, in user mode and in I2C mode every visible,
// enabled action and button of the console answers.
#include "ConsoleFixture.h"

#include "support/LiveControls.h"

namespace {

// How far the console is brought before every visible, enabled control is tried.
enum class Stage { Opened, UserMode, I2cMode };

struct StageCase
{
    const char* name;
    Stage stage;
};

class KelvaneLiveControls : public ConsoleFixture, public ::testing::WithParamInterface<StageCase>
{
};

TEST_P(KelvaneLiveControls, EveryVisibleEnabledControlAnswers)
{
    // Each stage asserts it was reached, the port open or the expected panel current, before the
    // controls are tried.
    switch (GetParam().stage) {
    case Stage::Opened:
        Open();
        ASSERT_TRUE(window->ui.actionOpen->isChecked());
        break;
    case Stage::UserMode:
        OpenToUserMode();
        ASSERT_EQ(window->ui.controlPanel->currentWidget(), window->ui.userPanel);
        break;
    case Stage::I2cMode:
        OpenToUserMode();
        window->ui.actionI2CMode->trigger();
        ASSERT_EQ(window->ui.controlPanel->currentWidget(), window->ui.i2cPanel);
        break;
    }
    // DeadControls returns the controls that gave no answer; comparing with an empty list prints
    // any it found.
    EXPECT_EQ(DeadControls(window.get()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Console, KelvaneLiveControls,
                         ::testing::Values(StageCase{"Opened", Stage::Opened},
                                           StageCase{"UserMode", Stage::UserMode},
                                           StageCase{"I2cMode", Stage::I2cMode}),
                         [](const ::testing::TestParamInfo<StageCase>& info) {
                             // The case's name becomes the test name's suffix, for example
                             // Console/KelvaneLiveControls.EveryVisibleEnabledControlAnswers/UserMode.
                             return std::string(info.param.name);
                         });

} // namespace
