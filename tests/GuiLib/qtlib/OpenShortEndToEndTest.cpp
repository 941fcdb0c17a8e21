// The open/short test end to end: the device sends its command to the simulated bridge, which
// answers with steady raw-data pairs or the single-line read; the read loop hands the lines to
// the installed state, the window bridge shows its scene, and the rendered marks are checked.
#include "DisplayFixture.h"
#include "OpenShortFixture.h"
#include "bridge/BridgeSim.h"
#include "device/TuneInitDevice.h"
#include "fakes/LineFeeder.h"
#include "qtlib/OpenShortPairScenes.h"
#include "qtlib/OpenShortSingleScene.h"
#include "qtlib/ScenePens.h"
#include "state/CloseState.h"
#include "support/TempAppDir.h"

#include <gtest/gtest.h>

#include <QGraphicsLineItem>
#include <QThread>

using morvel_gui::StateHolder;
using namespace morvel_gui_qtlib;
using namespace open_short_test;
using qtlib_test::ViewRig;

namespace {

// The simulated panel reports 19 X and 11 Y channels and 8 single-line values.
constexpr int kX = 19;
// One less than the 20 X and 12 Y electrodes that SetUp stores.
constexpr int kY = 11;

// Builds the bytes a sample file should hold for the steady simulated panel. It writes "X:" and
// each X channel's value followed by a comma, then "Y:" and the Y values the same way, then CRLF
// and the deviation. SoundSample(0) therefore ends with "\r\n0".
QByteArray SoundSample(int deviation)
{
    QByteArray line = "X:";
    for (int i = 0; i < kX; ++i)
        line += QByteArray::number(OpenShortValue('X', i)) + ',';
    line += "Y:";
    for (int j = 0; j < kY; ++j)
        line += QByteArray::number(OpenShortValue('Y', j)) + ',';
    return line + "\r\n" + QByteArray::number(deviation);
}

class OpenShortEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.ok());
        // Reports arrive at rate 100, and the "d" command makes the simulator answer with the
        // open/short raw-data pairs.
        sim.SetReportRate(100);
        sim.SetReportCommand("d", ReportStream::OpenShortPairs);
        device.SetPauseHook(sim.HandOnBefore([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }));
        // The port is opened directly and the line settings applied after it, instead of going
        // through OpenLink.
        device.setPortName(QString::fromStdString(sim.slavePath()));
        ASSERT_TRUE(device.open(QIODevice::ReadWrite));
        device.ApplyLineSettings("460800");
        // The panel as the open handshake stores it.
        d.Set("x_electrodes", "20");
        d.Set("y_electrodes", "12");
        d.Set("reference_electrodes", "8");
    }

    // Pumps until the scene of type SceneT is current and a few more frames were sent.
    template <typename SceneT> boost::shared_ptr<SceneT> ShownAndRedrawn(int frames = 3)
    {
        // An empty pointer is returned when the scene never becomes current, so the caller's
        // ASSERT_TRUE fails.
        if (!feeder.PumpUntil([&] { return bool(d.Current<SceneT>()); }))
            return {};
        // Frames are counted from this point, so the scene has been redrawn with at least `frames`
        // new reports. The final Pump hands over lines that were already read.
        const size_t start = sim.ReportFramesSent();
        feeder.PumpUntil([&] { return sim.ReportFramesSent() >= start + size_t(frames); });
        feeder.Pump();
        return d.Current<SceneT>();
    }

    QString SampleFile() const { return app.file(QStringLiteral("sample.spl")); }

    // Declared first so it is destroyed last, after the view whose sample scene still writes into
    // the folder.
    TempAppDir app;
    ViewRig d{1000, 600};
    BridgeSim sim;
    StateHolder holder{new morvel_gui::CloseState(&d.bridge)};
    morvel_gui::TuneInitDevice device{&d.bridge, &holder};
    fakes::LineFeeder feeder{device, holder};
};

TEST_F(OpenShortEndToEnd, SampleStoresThePanelsValuesAndTheViewDrawsThem)
{
    device.OpenShortSample();
    // Ten frames with no stored sample: the scene reports the sample as missing and has summed at
    // least five frames.
    auto sample = ShownAndRedrawn<SampleScene>(10);
    ASSERT_TRUE(sample);
    EXPECT_TRUE(sample->sampleMissing);
    EXPECT_GE(sample->frameCount, 5);
    // Drops the test's own reference so the sample scene can go away when the next command
    // replaces it. That is when the file is written.
    sample.reset();

    device.OpenShortView();
    // The simulated values are steady, so the stored deviation is 0.
    EXPECT_EQ(ReadAll(SampleFile()), SoundSample(0)) << "written when the sample scene went away";
    auto view = ShownAndRedrawn<OpenShortViewScene>();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->sampleX.size(), size_t(kX));
    EXPECT_EQ(view->sampleX[4], OpenShortValue('X', 4));
    ASSERT_EQ(view->sampleYMarks.size(), size_t(kY));
    EXPECT_EQ(view->sampleYMarks[0]->pen(), OpenShortViewBarPenYellow2);
    ASSERT_EQ(view->xMarks.size(), size_t(kX));
    const QImage image = d.Render();
    for (int i = 0; i < kX; ++i)
        EXPECT_STREQ(HueName(RenderedHue(image, view->xMarks[size_t(i)])), "green") << "X" << i;
    d.bridge.FlushLog();
    EXPECT_TRUE(d.log.toPlainText().startsWith(QStringLiteral("X"))) << "the pairs reach the log";
}

struct PairFault
{
    const char* name;
    OpenShortPanel panel;
};

// Builds a panel with one faulty channel on one axis. shift stays 0 for Zero faults.
OpenShortPanel Fault(OpenShortPanel::Fault kind, char axis, int channel, int shift = 0)
{
    OpenShortPanel panel;
    panel.fault = kind;
    panel.axis = axis;
    panel.channel = channel;
    panel.shift = shift;
    return panel;
}

class CheckOnBridge : public OpenShortEndToEnd, public ::testing::WithParamInterface<PairFault>
{
};

TEST_P(CheckOnBridge, OnlyTheFaultyChannelIsRed)
{
    // A stored deviation of 20 becomes the check scene's threshold.
    app.write(QStringLiteral("sample.spl"), SoundSample(20));
    const OpenShortPanel& fault = GetParam().panel;
    sim.SetOpenShortPanel(fault);
    device.OpenShortCheck();
    auto scene = ShownAndRedrawn<OpenShortCheckScene>();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->threshold, 20);
    ASSERT_EQ(scene->xMarks.size(), size_t(kX));
    ASSERT_EQ(scene->yMarks.size(), size_t(kY));
    const QImage image = d.Render();
    for (int i = 0; i < kX; ++i) {
        // Only the channel that matches both the fault's axis and its index is expected red. Every
        // other mark must stay green.
        const bool faulty = fault.axis == 'X' && fault.channel == i;
        EXPECT_STREQ(HueName(RenderedHue(image, scene->xMarks[size_t(i)])), faulty ? "red" : "green")
            << "X" << i;
    }
    for (int j = 0; j < kY; ++j) {
        const bool faulty = fault.axis == 'Y' && fault.channel == j;
        EXPECT_STREQ(HueName(RenderedHue(image, scene->yMarks[size_t(j)])), faulty ? "red" : "green")
            << "Y" << j;
    }
}

// Each case is named after its name field, which keeps test names readable.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckOnBridge,
    ::testing::Values(PairFault{"ShiftedXWithinTheLimits", Fault(OpenShortPanel::Fault::Shift, 'X', 3, 60)},
                      PairFault{"ShiftedXBeyondTheLimits", Fault(OpenShortPanel::Fault::Shift, 'X', 0, 300)},
                      PairFault{"ZeroedY", Fault(OpenShortPanel::Fault::Zero, 'Y', 5)}),
    [](const ::testing::TestParamInfo<PairFault>& info) { return std::string(info.param.name); });

struct SingleFault
{
    const char* name;
    OpenShortPanel panel;
    const char* hue;
};

class SingleOnBridge : public OpenShortEndToEnd, public ::testing::WithParamInterface<SingleFault>
{
};

TEST_P(SingleOnBridge, TheHtLineColoursTheFaultyValue)
{
    // With these thresholds the Open case (X5 shifted by 150) is expected red and the Short case
    // (X2 zeroed) yellow.
    d.Set("open_check_threshold", "200");
    d.Set("short_check_threshold", "20");
    sim.SetOpenShortPanel(GetParam().panel);
    device.ReadOpenShortSingle();
    // The wait needs both the single-line scene and an "HT" line in the log, so the test values
    // have reached the display before the render.
    ASSERT_TRUE(feeder.PumpUntil([&] {
        return d.Current<OpenShortSingleScene>() && d.log.toPlainText().startsWith(QStringLiteral("HT"));
    }));
    auto scene = d.Current<OpenShortSingleScene>();
    // One mark for each of the 8 reference electrodes that SetUp stores.
    ASSERT_EQ(scene->marks.size(), 8u);
    const QImage image = d.Render();
    for (int i = 0; i < 8; ++i) {
        const bool faulty = GetParam().panel.channel == i;
        EXPECT_STREQ(HueName(RenderedHue(image, scene->marks[size_t(i)])), faulty ? GetParam().hue : "green")
            << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SingleOnBridge,
    ::testing::Values(SingleFault{"Open", Fault(OpenShortPanel::Fault::Shift, 'X', 5, 150), "red"},
                      SingleFault{"Short", Fault(OpenShortPanel::Fault::Zero, 'X', 2), "yellow"}),
    [](const ::testing::TestParamInfo<SingleFault>& info) { return std::string(info.param.name); });

} // namespace
