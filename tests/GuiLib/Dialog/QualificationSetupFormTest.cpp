/*
 * Checks QualificationSetup's form as built with no parent: its name, title and size, and the cell
 * of each widget and layout through formcheck::ExpectItems. It also checks the grid's column
 * stretches, the button row's spacing and margins, the spin box's range and starting value, and
 * which button is the default. Finally it checks that LoggingLines returns the spin box's value as
 * text.
 */
#include "Dialog/QualificationSetup.h"

#include "FormCheck.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSpinBox>

namespace {

TEST(QualificationSetupForm, WidgetsTextsAndPlaces)
{
    QualificationSetup dialog(nullptr);
    EXPECT_EQ(dialog.objectName(), "QualificationSetup");
    EXPECT_EQ(dialog.windowTitle(), "Dialog");
    EXPECT_EQ(dialog.size(), QSize(423, 100));
    // The spin box's text is its shown value. horizontalLayout is a layout, not a widget, so only
    // its cell is checked. The two buttons sit in a box layout, where the row is their index and
    // the column -1.
    formcheck::ExpectItems(&dialog, {{"label_2", "gridLayout", 0, 0, 1, 1, "Logging lines:"},
                                     {"spinBox", "gridLayout", 0, 1, 1, 1, "111000"},
                                     {"label", "gridLayout", 1, 0, 1, 2,
                                      "and have you set the correct finger pos and noise pos? "},
                                     {"horizontalLayout", "gridLayout", 2, 0, 1, 2, ""},
                                     {"buttonEnter", "horizontalLayout", 0, -1, 1, 1, "Yes"},
                                     {"buttonCancel", "horizontalLayout", 1, -1, 1, 1, "No"}});
    auto* grid = dialog.findChild<QGridLayout*>("gridLayout");
    // The two stretches make the second column grow twenty times as fast as the label column.
    EXPECT_EQ(grid->columnStretch(0), 1);
    EXPECT_EQ(grid->columnStretch(1), 20);
    formcheck::ExpectBox(&dialog, "horizontalLayout", 30, QMargins(80, 0, 80, 0));
    EXPECT_EQ(dialog.spinBox->minimum(), 1);
    EXPECT_EQ(dialog.spinBox->maximum(), 666000);
    EXPECT_EQ(dialog.spinBox->value(), 111000);
    EXPECT_EQ(dialog.spinBox->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_TRUE(dialog.buttonEnter->isDefault());
    EXPECT_FALSE(dialog.buttonCancel->isDefault());
    // LoggingLines gives the starting value 111000 as the string "111000".
    EXPECT_EQ(dialog.LoggingLines(), "111000");
}

} // namespace
