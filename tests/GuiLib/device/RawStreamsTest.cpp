// Raw-data and raster views end to end: the device sends the view command to the simulated
// bridge, the bridge streams its report lines, and the installed state shows its scene.
#include "bridge/BridgeSim.h"
#include "device/TuneInitDevice.h"
#include "fakes/LineFeeder.h"
#include "fakes/RecordingWindowImp.h"
#include "state/CloseState.h"
#include "state/ConfigParameter.h"
#include "state/RasterStates.h"
#include "state/RawData.h"
#include "state/SingleRawData.h"

#include <gtest/gtest.h>

#include <QThread>

#include <functional>

using fakes::RecordingWindowImp;
using morvel_gui::CloseState;
using morvel_gui::StateHolder;
using morvel_gui::TuneInitDevice;

namespace {

// The device against the simulated bridge after the open handshake and the information
// query, so the geometry comes from the bridge (20 x 12 electrodes).
class ViewsOnBridge : public ::testing::Test
{
protected:
    // Opens the link and queries the information. It waits until the window receives
    // EepromStructVersion, so the geometry settings from the bridge are in place.
    void SetUp() override
    {
        ASSERT_TRUE(sim.ok());
        sim.SetReportRate(100);
        // The pause hook sleeps for real. It is passed through sim.HandOnBefore, so the simulation
        // is part of every pause the device makes.
        device.SetPauseHook(sim.HandOnBefore([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }));
        ASSERT_TRUE(device.OpenLink(QString::fromStdString(sim.slavePath()), "460800", true));
        device.QueryInformation();
        ASSERT_TRUE(feeder.PumpUntil([&] { return !win.CallsStartingWith("EepromStructVersion").empty(); }));
        ASSERT_EQ(win.settings.Value("x_electrodes"), "20");
        // Clearing the recorded calls leaves each test seeing only what its own command causes.
        win.Clear();
    }

    bool Seen(const std::string& call) const { return win.Count(call) > 0; }

    // Pumps until the call was seen and the scene then got at least updates redraws.
    bool ShowsAndUpdates(const std::string& call, int updates = 3)
    {
        return feeder.PumpUntil([&] {
            const auto& calls = win.Calls();
            // Redraws are counted only after the first matching show call, so updates from before
            // the scene appeared do not count.
            const auto shown = std::find(calls.begin(), calls.end(), call);
            return shown != calls.end() && std::count(shown, calls.end(), "UpdateScene") >= updates;
        });
    }

    BridgeSim sim;
    RecordingWindowImp win;
    StateHolder holder{new CloseState(&win)};
    TuneInitDevice device{&win, &holder};
    fakes::LineFeeder feeder{device, holder};
};

TEST_F(ViewsOnBridge, DebugViewShowsItsBarsAfterFourEqualPairs)
{
    device.ShowDebug();
    ASSERT_TRUE(ShowsAndUpdates("ShowDebugScene(CoreDebug)"));
    auto* state = dynamic_cast<morvel_gui::CoreDebug*>(holder.get());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(win.shownState, state);
    // With 20 x 12 electrodes, the debug state counts one fewer on each axis.
    EXPECT_EQ(state->xCount, 19);
    EXPECT_EQ(state->yCount, 11);
    EXPECT_EQ(win.CallsStartingWith("RecordSegmentText").size(), win.CallsStartingWith("UpdateScene").size());
}

TEST_F(ViewsOnBridge, RasterViewShowsWholeFrames)
{
    device.ShowRaster();
    ASSERT_TRUE(ShowsAndUpdates("ShowRasterScene(CoreRaster)"));
    auto* state = dynamic_cast<morvel_gui::CoreRaster*>(holder.get());
    ASSERT_NE(state, nullptr);
    // The raster state counts one more than the electrodes on each axis and keeps one entry per
    // row.
    EXPECT_EQ(state->columnCount, 21);
    EXPECT_EQ(state->rowCount, 13);
    EXPECT_EQ(state->rows.size(), 13u);
    // The bridge last received the raster command "r".
    EXPECT_EQ(sim.CommandTexts().back(), "r");
}

// A row of the table: the device call, the command the bridge answers with the given report
// stream, and the show call that stream must reach.
struct EffectCase
{
    const char* name;
    std::function<void(TuneInitDevice&)> run;
    const char* command;
    ReportStream stream;
    const char* shows;
};

class EffectsOnBridge : public ViewsOnBridge, public ::testing::WithParamInterface<EffectCase>
{
};

TEST_P(EffectsOnBridge, StreamReachesTheInstalledStatesScene)
{
    // The bridge is set to answer this command with this stream before the device sends it.
    sim.SetReportCommand(GetParam().command, GetParam().stream);
    win.settings.InsertOrReplace(ConfigParameter("parameter_value", "5000"));
    GetParam().run(device);
    ASSERT_TRUE(ShowsAndUpdates(GetParam().shows)) << holder->ClassName();
}

INSTANTIATE_TEST_SUITE_P(
    Table, EffectsOnBridge,
    ::testing::Values(EffectCase{"ButtonRawData", [](TuneInitDevice& d) { d.UserReadButtonRawData(); }, "b",
                                 ReportStream::ButtonRawData, "ShowSingleDebugScene(ButtonRawDataState)"},
                      EffectCase{"RasterLiftY", [](TuneInitDevice& d) { d.ShowRasterLiftY(); }, "rX",
                                 ReportStream::RasterFrames, "ShowRasterScene(CoreRaster)"},
                      EffectCase{"SingleX", [](TuneInitDevice& d) { d.DrawEffect(0); }, "d",
                                 ReportStream::SingleXLines, "ShowSingleDebugScene(SingleRawDataX)"},
                      EffectCase{"SumY", [](TuneInitDevice& d) { d.DrawEffect(20); }, "s",
                                 ReportStream::SingleYLines, "ShowSingleDebugThresholdScene(SingleRawDataY)"},
                      EffectCase{"Bending", [](TuneInitDevice& d) { d.DrawEffect(15); }, "b",
                                 ReportStream::BendingSets, "ShowBendingDebugScene(BendingRawData)"},
                      EffectCase{"MultiFinger", [](TuneInitDevice& d) { d.DrawEffect(6); }, "m",
                                 ReportStream::DebugPairs, "ShowMultiFingerScene(TuneMultiFinger)"},
                      EffectCase{"MultiFingerLift", [](TuneInitDevice& d) { d.DrawEffect(9); }, "f",
                                 ReportStream::RasterFrames, "ShowMultiFingerLiftScene(TuneMultiFingerLift)"},
                      EffectCase{"Qualification", [](TuneInitDevice& d) { d.DrawEffect(26); }, "n",
                                 ReportStream::RasterFrames, "ShowQualificationScene(TuneQualification)"}),
    [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

TEST_F(ViewsOnBridge, AnotherCommandEndsTheStream)
{
    device.ShowDebug();
    // After two report frames have gone out, any other command must bring the bridge back to no
    // stream.
    ASSERT_TRUE(sim.WaitForReportFrames(2));
    device.SendNormalMode();
    EXPECT_TRUE(sim.WaitForReports(ReportStream::None));
}

} // namespace
