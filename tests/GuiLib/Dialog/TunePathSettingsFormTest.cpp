/*
 * Checks the form of the Tuning Setup dialog as built: its object name, title, size, modality,
 * font and locale, the grid layout's spacing, margins and column stretches, the place and text of
 * each listed widget, label alignment, default-button settings, the solution combo's items and the
 * tab order. The formcheck helpers compare the live widgets with the expected values and report
 * any difference.
 */
#include "Dialog/TunePathSettings.h"

#include "FormCheck.h"
#include "state/Settings.h"
#include "support/TempAppDir.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

TEST(TunePathSettingsForm, WidgetsTextsPlacesAndTabOrder)
{
    TempAppDir app;
    Settings settings;
    TunePathSettings dialog(&settings, nullptr);
    EXPECT_EQ(dialog.objectName(), "TunePathSettings");
    EXPECT_EQ(dialog.windowTitle(), "Tuning Setup");
    EXPECT_EQ(dialog.size(), QSize(527, 363));
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.font().family(), "Tahoma");
    EXPECT_EQ(dialog.locale(), QLocale(QLocale::English, QLocale::UnitedStates));
    // The grid must use spacing 6 and margins of 11 on every side.
    formcheck::ExpectBox(&dialog, "gridLayout", 6, QMargins(11, 11, 11, 11));
    auto* grid = dialog.findChild<QGridLayout*>("gridLayout");
    // Stretches 1, 5 and 1 give the middle column five sevenths of any extra width.
    EXPECT_EQ(std::vector<int>({grid->columnStretch(0), grid->columnStretch(1), grid->columnStretch(2)}),
              std::vector<int>({1, 5, 1}));
    // Each entry names the widget, its layout, row, column, row span, column span and text.
    formcheck::ExpectItems(
        &dialog,
        {{"label", "gridLayout", 1, 0, 1, 1, "Pattern XML File:"},
         {"lineXmlPath", "gridLayout", 1, 1, 1, 1, ""},
         {"buttonBrowseXml", "gridLayout", 1, 2, 1, 1, "Browse..."},
         {"label_2", "gridLayout", 2, 0, 1, 1, "Tune FW. File:"},
         {"buttonBrowseMrv", "gridLayout", 2, 2, 1, 1, "Browse..."},
         {"label_3", "gridLayout", 3, 0, 1, 1, "Normal FW. File:"},
         {"buttonBrowseNormalMrv", "gridLayout", 3, 2, 1, 1, "Browse..."},
         {"label_5", "gridLayout", 4, 0, 1, 1, "Eeprom_make Path:"},
         {"pushEnvBrowse", "gridLayout", 4, 2, 1, 1, "Browse..."},
         {"label_4", "gridLayout", 6, 0, 1, 1, "FW. Version:"},
         {"comboVersion", "gridLayout", 6, 1, 1, 1, ""},
         {"label_6", "gridLayout", 7, 0, 1, 1, "Nimbo Solution:"},
         {"comboSolution", "gridLayout", 7, 1, 1, 1, ""},
         {"buttonCheckPattern", "gridLayout", 8, 1, 1, 1, "Check pattern xml file in NimboConfig.exe"},
         {"buttonDownload", "gridLayout", 9, 1, 1, 1, "Download Tune FW and eeprom mrv, Start Tune Mode"},
         {"buttonEnter", "gridLayout", 10, 1, 1, 1, "Tune FW already downloaded. Start tuning!"},
         {"buttonCancel", "gridLayout", 11, 1, 1, 1, "Cancel"}});
    for (QLabel* label : {dialog.ui.label, dialog.ui.label_2, dialog.ui.label_3, dialog.ui.label_4,
                          dialog.ui.label_5, dialog.ui.label_6})
        EXPECT_EQ(label->alignment(), Qt::AlignRight | Qt::AlignVCenter) << label->objectName().toStdString();
    // With no button auto-default, Cancel is the only default button, so Enter in the dialog
    // triggers Cancel.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
    EXPECT_TRUE(dialog.ui.buttonCancel->isDefault());
    EXPECT_FALSE(dialog.ui.comboVersion->isEditable());
    // Asserted first so that itemText is never read past the end.
    ASSERT_EQ(dialog.ui.comboSolution->count(), 2);
    EXPECT_EQ(dialog.ui.comboSolution->itemText(0), "Nimbo C Solution");
    EXPECT_EQ(dialog.ui.comboSolution->itemText(1), "Nimbo D Solution");
    const QStringList tabs{"buttonCancel",  "buttonBrowseXml", "buttonBrowseMrv",    "buttonBrowseNormalMrv",
                           "pushEnvBrowse", "lineXmlPath",     "lineMrvPath",        "lineNormalMrvPath",
                           "lineMorvelEnv", "comboVersion",    "buttonCheckPattern", "buttonDownload",
                           "buttonEnter"};
    // TabOrder returns the order it actually finds, which must match the list, starting at Cancel.
    EXPECT_EQ(formcheck::TabOrder(&dialog, tabs), tabs);
}

} // namespace
