/*
 * Checks the form QualifyLogDialog builds on a device that is never opened, with empty settings
 * and no console. It covers the title, size, font, locale and non-modal state, the grid layout's
 * spacing and margins, where its three named widgets sit, and a progress bar that starts at 0 of
 * 100.
 */
#include "Dialog/QualifyLogDialog.h"

#include "FormCheck.h"
#include "device/TuneInitDevice.h"
#include "fakes/RecordingWindowImp.h"
#include "state/Settings.h"

#include <gtest/gtest.h>

#include <QProgressBar>

namespace {

// On a device whose port is closed, with no settings: nothing is opened or sent.
TEST(QualifyLogDialogForm, WidgetsTextsAndPlaces)
{
    fakes::RecordingWindowImp view;
    morvel_gui::StateHolder holder;
    morvel_gui::TuneInitDevice device{&view, &holder};
    // The pause hook does nothing, so any pause the device asks for returns at once.
    device.SetPauseHook([](int) {});
    Settings settings;
    morvel_gui::QualifyLogDialog dialog(&settings, &device, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "QualifyLogging");
    EXPECT_EQ(dialog.size(), QSize(483, 155));
    EXPECT_EQ(dialog.font().family(), "Tahoma");
    EXPECT_EQ(dialog.locale(), QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_FALSE(dialog.isModal());
    formcheck::ExpectBox(&dialog, "gridLayout", 6, QMargins(11, 11, 11, 11));
    formcheck::ExpectItems(&dialog, {{"textBrowserLog", "gridLayout", 0, 0, 1, 3, ""},
                                     {"progressDownload", "gridLayout", 1, 0, 1, 3, ""},
                                     {"buttonFinish", "gridLayout", 3, 1, 1, 1, "Finish"}});
    EXPECT_EQ(dialog.progressDownload->value(), 0);
    EXPECT_EQ(dialog.progressDownload->maximum(), 100);
}

} // namespace
