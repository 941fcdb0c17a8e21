/*
 * Checks the TuningStart dialog's static form right after construction, with no event loop. It
 * covers window properties, layout spacing and margins, the frame's style and the grid's column
 * stretch. The formcheck helpers check where each widget sits and what text it shows. A final pass
 * over the frame's direct children confirms that its check boxes and labels all start in the same
 * state, and that Start begins disabled.
 */
#include "Dialog/TuningStart.h"

#include "FormCheck.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

TEST(TuningStartForm, WidgetsTextsAndPlaces)
{
    TuningStart dialog(nullptr);
    EXPECT_EQ(dialog.objectName(), "TuningStart");
    EXPECT_EQ(dialog.windowTitle(), "TuningStart");
    EXPECT_EQ(dialog.size(), QSize(490, 372));
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.font().family(), "Tahoma");
    EXPECT_EQ(dialog.locale(), QLocale(QLocale::English, QLocale::UnitedStates));
    formcheck::ExpectBox(&dialog, "verticalLayout", 6, QMargins(11, 11, 11, 11));
    formcheck::ExpectBox(&dialog, "gridLayout", 6, QMargins(11, 11, 11, 11));
    EXPECT_EQ(dialog.ui.frameConditions->frameShape(), QFrame::Box);
    EXPECT_EQ(dialog.ui.frameConditions->frameShadow(), QFrame::Raised);
    // The grid belongs to the frame rather than the dialog, so the widgets placed in it are
    // reparented to the frame and show up in the children loop below.
    auto* grid = dialog.findChild<QGridLayout*>("gridLayout");
    EXPECT_EQ(grid->parentWidget(), dialog.ui.frameConditions);
    // With stretch 1 against 50, the label column takes almost all spare width, so the check box
    // column stays narrow.
    EXPECT_EQ(grid->columnStretch(0), 1);
    EXPECT_EQ(grid->columnStretch(1), 50);
    // Each entry gives the object name, its layout, row and column, spans and expected text.
    // Column -1 marks a place in the vertical box, and the frame and check boxes carry empty text.
    formcheck::ExpectItems(
        &dialog,
        {{"frameConditions", "verticalLayout", 0, -1, 1, 1, ""},
         {"buttonStart", "verticalLayout", 1, -1, 1, 1, "Start Tuning Mode"},
         {"buttonCancel", "verticalLayout", 2, -1, 1, 1, "Cancel"},
         {"checkConditionFirst", "gridLayout", 0, 0, 1, 1, ""},
         {"labelConditionFirst", "gridLayout", 0, 1, 1, 1, "Real MP Hardware used"},
         {"checkConditionSecond", "gridLayout", 1, 0, 1, 1, ""},
         {"labelConditionSecond", "gridLayout", 1, 1, 1, 1,
          "Use the real VCC and GND for the panel (connect through the I2C Master with the panel)"},
         {"checkConditionThird", "gridLayout", 2, 0, 1, 1, ""},
         {"labelConditionThird", "gridLayout", 2, 1, 1, 1,
          "Display should be connected (fully assembled panel)"},
         {"checkConditionFourth", "gridLayout", 3, 0, 1, 1, ""},
         {"labelConditionFourth", "gridLayout", 3, 1, 1, 1, "GND of display and panel have to be connected"},
         {"checkConditionFifth", "gridLayout", 4, 0, 1, 1, ""},
         {"labelConditionFifth", "gridLayout", 4, 1, 1, 1, "Display turned on and worst pattern showing"},
         {"checkConditionSixth", "gridLayout", 5, 0, 1, 1, ""},
         {"labelConditionSixth", "gridLayout", 5, 1, 1, 1,
          "Worst noise conditions(environment should very noise)"},
         {"checkReadyAll", "gridLayout", 6, 0, 1, 1, ""},
         {"labelReadyAll", "gridLayout", 6, 1, 1, 1, "Everything ready"}});
    // Exactly the seven boxes and seven labels belong to the frame.
    int boxes = 0, labels = 0;
    // children() lists only direct children. The grid layout is itself one of them, but neither
    // cast matches it, so it is skipped.
    for (QObject* child : dialog.ui.frameConditions->children()) {
        if (auto* box = qobject_cast<QCheckBox*>(child)) {
            ++boxes;
            // Every box must be a plain two-state box that starts cleared.
            EXPECT_FALSE(box->isTristate());
            EXPECT_FALSE(box->isChecked());
        } else if (auto* label = qobject_cast<QLabel*>(child)) {
            ++labels;
            // Plain text keeps the condition wording from being read as rich text.
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            EXPECT_TRUE(label->wordWrap());
        }
    }
    EXPECT_EQ(boxes, 7);
    EXPECT_EQ(labels, 7);
    // Start stays disabled until the conditions are ticked, so the dialog cannot be accepted
    // straight away.
    EXPECT_FALSE(dialog.ui.buttonStart->isEnabled());
}

} // namespace
