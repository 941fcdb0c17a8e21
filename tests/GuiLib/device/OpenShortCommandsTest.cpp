// The open/short commands in the device command table: each view command clears the display,
// sets the raw-data view mode, sends the debug view's "d" and installs its own state.
#include "CommandTable.h"
#include "state/ConfigParameter.h"
#include "state/OpenShortStates.h"

#include <gtest/gtest.h>

namespace {

using namespace device_test;

// The raw-data view sequence: clear the display, set view mode 1, send "d", pause 50 ms, then the
// blank event. The single read differs and sends only "Y".
const Events kRawDataView = {"ClearDisplay", "SetViewMode(1)", W("d"), P(50), kBlank};

// Each case names the command, runs it, lists the events it must produce and names the state class
// it must install.
const std::vector<CommandCase> kOpenShortCases = {
    CommandCase{"ReadOpenShortSingle", RUN(ReadOpenShortSingle()), Sent({"Y"}, {kBlank}),
                "OpenShortSingleRawData"},
    CommandCase{"OpenShortSample", RUN(OpenShortSample()), kRawDataView, "OpenShortSampleState"},
    CommandCase{"OpenShortView", RUN(OpenShortView()), kRawDataView, "OpenShortViewState"},
    CommandCase{"OpenShortCheck", RUN(OpenShortCheck()), kRawDataView, "OpenShortCheckState"},
};

// The same table runs once against the bare pseudo-terminal and once against the simulated bridge.
INSTANTIATE_TEST_SUITE_P(OpenShort, Commands, ::testing::ValuesIn(kOpenShortCases), CaseName);
INSTANTIATE_TEST_SUITE_P(OpenShort, CommandsOnBridge, ::testing::ValuesIn(kOpenShortCases), CaseName);

TEST_F(DeviceOnPty, SingleReadTakesTheReferenceCountWhenItRuns)
{
    // The setting is read on each call and not kept. The second call sees 5 instead of 8.
    win.settings.InsertOrReplace(ConfigParameter("reference_electrodes", "8"));
    device.ReadOpenShortSingle();
    auto* state = dynamic_cast<morvel_gui::OpenShortSingleRawData*>(holder.get());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->count, 8);
    win.settings.InsertOrReplace(ConfigParameter("reference_electrodes", "5"));
    device.ReadOpenShortSingle();
    EXPECT_EQ(dynamic_cast<morvel_gui::OpenShortSingleRawData&>(*holder).count, 5);
}

// The open threshold is taken from the settings at the moment the check runs.
TEST_F(DeviceOnPty, CheckTakesTheOpenThresholdWhenItRuns)
{
    win.settings.InsertOrReplace(ConfigParameter("open_threshold", "40"));
    device.OpenShortCheck();
    EXPECT_EQ(dynamic_cast<morvel_gui::OpenShortCheckState&>(*holder).openThreshold, 40);
}

} // namespace
