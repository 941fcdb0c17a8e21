// Every visible, enabled action and button of the downloader answers, in each state.
#include "support/LiveControls.h"
#include "DownloaderTestBase.h"

#include <QTest>

namespace {

// The four window states checked. In Downloading the simulator stays silent, so the download never
// finishes while the controls are probed.
enum class VexState { NoPort, PortClosed, PortOpen, Downloading };

class VexLiveControls : public DownloaderOnSim, public ::testing::WithParamInterface<VexState>
{
};

TEST_P(VexLiveControls, NothingVisibleIsDead)
{
    switch (GetParam()) {
    case VexState::NoPort:
        // The tty is removed before the window is built, so the window starts with no port to
        // list.
        Unplug(QStringLiteral("ttyUSB0"));
        MakeWindow();
        break;
    case VexState::PortClosed:
        MakeWindow();
        break;
    case VexState::PortOpen:
        OpenPort();
        break;
    case VexState::Downloading:
        OpenPort();
        // Silence holds the download in progress; the image path is set through VexData before the
        // trigger.
        sim->SetSilent(true);
        Path()->setText(VexData(QStringLiteral("image.S")));
        Trigger("actionDownload");
        break;
    }
    // The window must be shown and exposed so that visible controls can be probed.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // DeadControls lists the names of controls that did not answer, and an empty list is required
    // in every state.
    EXPECT_EQ(DeadControls(window.get()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(States, VexLiveControls,
                         ::testing::Values(VexState::NoPort, VexState::PortClosed, VexState::PortOpen,
                                           VexState::Downloading),
                         [](const ::testing::TestParamInfo<VexState>& info) {
                             switch (info.param) {
                             case VexState::NoPort:
                                 return "NoPort";
                             case VexState::PortClosed:
                                 return "PortClosed";
                             case VexState::PortOpen:
                                 return "PortOpen";
                             default:
                                 return "Downloading";
                             }
                         });

} // namespace
