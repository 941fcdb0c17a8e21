/*
 * Checks the static form of the tune download progress dialog. The checks cover its title, size,
 * fonts, locale, layout spacing and margins, where each widget sits in the layouts, the initial
 * widget states and the tab order. The dialog is built on a closed device with a no-op pause hook
 * and file names that do not exist.
 */
#include "Dialog/SlaveDownloadProgress.h"

#include "FormCheck.h"
#include "device/TuneInitDevice.h"
#include "fakes/RecordingWindowImp.h"
#include "state/Settings.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>

namespace {

// On a device whose port is closed; the dialog is checked before its generation step runs.
TEST(SlaveDownloadProgressForm, WidgetsTextsAndPlaces)
{
    fakes::RecordingWindowImp view;
    morvel_gui::StateHolder holder;
    morvel_gui::TuneInitDevice device{&view, &holder};
    // The no-op hook keeps any pause the device takes from sleeping.
    device.SetPauseHook([](int) {});
    Settings settings;
    morvel_gui::SlaveDownloadProgress dialog(&settings, &device, "missing.xml", "missing.mrv", nullptr);
    EXPECT_EQ(dialog.objectName(), "SlaveDownloadProgress");
    EXPECT_EQ(dialog.windowTitle(), "Generate Eeprom mrv file...");
    EXPECT_EQ(dialog.size(), QSize(565, 301));
    EXPECT_EQ(dialog.font().family(), "Tahoma");
    EXPECT_EQ(dialog.locale(), QLocale(QLocale::English, QLocale::UnitedStates));
    formcheck::ExpectBox(&dialog, "verticalLayout", 6, QMargins(11, 11, 11, 11));
    formcheck::ExpectBox(&dialog, "verticalLayout_2", 6, QMargins(220, 0, 220, 0));
    // Each row names a widget or layout, its parent layout, its index there and its expected text;
    // OK is the only item in the inner layout.
    formcheck::ExpectItems(&dialog, {{"progressBar", "verticalLayout", 0, -1, 1, 1, ""},
                                     {"textBrowser", "verticalLayout", 1, -1, 1, 1, ""},
                                     {"checkAutoClose", "verticalLayout", 2, -1, 1, 1,
                                      "Close this window after download finishes."},
                                     {"verticalLayout_2", "verticalLayout", 3, -1, 1, 1, ""},
                                     {"buttonAccept", "verticalLayout_2", 0, -1, 1, 1, "OK"}});
    EXPECT_EQ(dialog.ui.progressBar->value(), 0);
    EXPECT_EQ(dialog.ui.textBrowser->font().family(), "Courier New");
    EXPECT_FALSE(dialog.ui.checkAutoClose->isChecked());
    EXPECT_FALSE(dialog.ui.buttonAccept->autoDefault());
    EXPECT_TRUE(dialog.ui.buttonAccept->isEnabled());
    // Tab order runs checkbox, log, then OK, which differs from the order of the layout.
    const QStringList tabs{"checkAutoClose", "textBrowser", "buttonAccept"};
    EXPECT_EQ(formcheck::TabOrder(&dialog, tabs), tabs);
}

} // namespace
