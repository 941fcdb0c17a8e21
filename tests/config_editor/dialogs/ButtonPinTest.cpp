/*
 * Tests the dialog that creates or edits one button connection, which is a column of the form's
 * button table. The fixture fills the type combos, picks R48, and can add columns the way a loaded
 * document shows them. The header is "T" plus the pin, row 0 holds the button id, and rows 1 to 3
 * hold the press, release and gain options. A counter label counts every column that is not Lift
 * or Unused. Make opens the dialog for an existing column, or for -1 with isNew, and shows it so
 * tests can check whether OK closed it; ScriptedPrompt records the messages the dialog raises.
 */
#include "config_editor/dialogs/ButtonPin.h"
#include "config_editor/support/FormFixture.h"
#include "support/ScriptedPrompt.h"
#include "ui_ButtonPin.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using morvel_gui::ButtonPin;

// An option cell marked as not given carries this dense dark gray brush, and its text then holds
// only the default.
bool IsNotSet(const QTableWidgetItem* item)
{
    return item && item->background() == QBrush(Qt::darkGray, Qt::Dense6Pattern);
}

// Lift and Unused columns have their option cells covered by a label with exactly this style
// sheet.
bool IsCovered(QTableWidget* table, int row, int column)
{
    auto* label = qobject_cast<QLabel*>(table->cellWidget(row, column));
    return label && label->styleSheet() == "background-color:dimgray;";
}

class ButtonPinTest : public ::testing::Test
{
protected:
    ButtonPinTest()
    {
        // R48 is the starting type, so pins 0 to 47 are valid unless a test picks another type.
        FillTypeCombos(ui());
        SetType("R48");
    }
    Ui::NimboConfigClass* ui() { return form_.ui(); }
    QTableWidget* table() { return ui()->tableWidgetButtonConnection; }
    void SetType(const QString& type)
    {
        ui()->comboBoxButtonTypes->setCurrentIndex(ui()->comboBoxButtonTypes->findText(type));
    }
    // A connection as the document shows it: options set, "Lift"/"Unused" covered.
    void Column(const QString& pin, const QString& id, bool red = false)
    {
        // c is the new column's index, taken before the table grows.
        const int c = table()->columnCount();
        table()->setColumnCount(c + 1);
        auto* header = new QTableWidgetItem(pin);
        // A red header marks a pin that the button type lacks; the edit cases rely on it.
        if (red)
            header->setForeground(QColor(255, 0, 0));
        table()->setHorizontalHeaderItem(c, header);
        table()->setItem(0, c, new QTableWidgetItem(id));
        // Press 60, release 40 and gain 2 each differ from the dialog's defaults of 50, 45 and 0,
        // so a test can tell loaded values from defaults.
        const QStringList values{"60", "40", "2"};
        for (int row = 1; row <= 3; ++row) {
            table()->setItem(row, c, new QTableWidgetItem(values[row - 1]));
            if (id == "Lift" || id == "Unused") {
                auto* cover = new QLabel();
                cover->setStyleSheet("background-color:dimgray;");
                table()->setCellWidget(row, c, cover);
            }
        }
        // Keeps the counter label, which starts at "0", in step with the table, as the dialog's
        // own changes are expected to.
        if (id != "Lift" && id != "Unused")
            ui()->labelButtonNumber->setText(QString::number(ui()->labelButtonNumber->text().toInt() + 1));
    }
    ButtonPin* Make(int column, bool isNew)
    {
        // Replaces any earlier dialog and shows the new one.
        dialog_.reset(new ButtonPin(ui(), column, isNew));
        dialog_->show();
        return dialog_.get();
    }
    Ui::ButtonPin* dlg() { return dialog_->form(); }
    QStringList Ids()
    {
        QStringList ids;
        for (int i = 0; i < dlg()->comboBoxButtonId->count(); ++i)
            ids << dlg()->comboBoxButtonId->itemText(i);
        return ids;
    }
    QStringList Headers()
    {
        QStringList headers;
        for (int c = 0; c < table()->columnCount(); ++c)
            headers << table()->horizontalHeaderItem(c)->text();
        return headers;
    }
    void ClickOk() { QTest::mouseClick(dlg()->pushButtonOK, Qt::LeftButton); }

    FormFixture form_;
    ScriptedPrompt prompt_;
    std::unique_ptr<ButtonPin> dialog_;
};

TEST_F(ButtonPinTest, NewConnectionStartsWithDefaultsNotGiven)
{
    Make(-1, true);
    EXPECT_EQ(dialog_->windowTitle(), "New Button Connection");
    // With no column yet, every id from B1 to B8 is free, followed by Lift and Unused.
    EXPECT_EQ(Ids(), (QStringList{"B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8", "Lift", "Unused"}));
    EXPECT_EQ(dlg()->comboBoxButtonId->currentText(), "B1");
    EXPECT_EQ(dlg()->spinBoxButtonPin->value(), 0);
    for (QCheckBox* box : {dlg()->checkBoxPress, dlg()->checkBoxRelease, dlg()->checkBoxGain}) {
        EXPECT_FALSE(box->isChecked());
        EXPECT_TRUE(box->isEnabled());
    }
    // The edit boxes stay disabled until their option is checked, and they show the defaults
    // meanwhile.
    EXPECT_FALSE(dlg()->lineEditPress->isEnabled());
    EXPECT_EQ(dlg()->lineEditPress->text(), "50");
    EXPECT_EQ(dlg()->lineEditRelease->text(), "45");
    EXPECT_EQ(dlg()->lineEditGain->text(), "0");
}

TEST_F(ButtonPinTest, WithEveryButtonUsedOnlyLiftAndUnusedAreOffered)
{
    // T1 to T8 take every numbered button, and a Lift column is added on top of them.
    for (int b = 1; b <= 8; ++b)
        Column(QStringLiteral("T%1").arg(b), QStringLiteral("B%1").arg(b));
    Column("T20", "Lift");
    Make(-1, true);
    // Only Lift and Unused remain, since they are offered even when a Lift column exists; with
    // Lift chosen the options are disabled and blank.
    EXPECT_EQ(Ids(), (QStringList{"Lift", "Unused"}));
    EXPECT_EQ(dlg()->comboBoxButtonId->currentText(), "Lift");
    for (QCheckBox* box : {dlg()->checkBoxPress, dlg()->checkBoxRelease, dlg()->checkBoxGain})
        EXPECT_FALSE(box->isEnabled());
    for (QLineEdit* edit : {dlg()->lineEditPress, dlg()->lineEditRelease, dlg()->lineEditGain})
        EXPECT_TRUE(edit->text().isEmpty());
}

TEST_F(ButtonPinTest, EditingOffersTheColumnsOwnIdAndLoadsItsOptions)
{
    Column("T3", "B1");
    Column("T4", "B3");
    // Marks the second column's release as not given, so the dialog should show it unchecked with
    // the default 45 rather than the stored 40.
    table()->item(2, 1)->setBackground(QBrush(Qt::darkGray, Qt::Dense6Pattern));
    Make(1, false);
    EXPECT_EQ(dialog_->windowTitle(), "Edit Button Connection");
    // B1 is taken by the other column and dropped; B3 stays because it is the edited column's own
    // id.
    EXPECT_EQ(Ids(), (QStringList{"B2", "B3", "B4", "B5", "B6", "B7", "B8", "Lift", "Unused"}));
    EXPECT_EQ(dlg()->comboBoxButtonId->currentText(), "B3");
    // The pin is read from the header "T4".
    EXPECT_EQ(dlg()->spinBoxButtonPin->value(), 4);
    EXPECT_TRUE(dlg()->checkBoxPress->isChecked());
    EXPECT_EQ(dlg()->lineEditPress->text(), "60");
    EXPECT_FALSE(dlg()->checkBoxRelease->isChecked());
    EXPECT_EQ(dlg()->lineEditRelease->text(), "45");
    EXPECT_TRUE(dlg()->checkBoxGain->isChecked());
    EXPECT_EQ(dlg()->lineEditGain->text(), "2");
}

struct PinRange
{
    // type names a button type; minimum and maximum are the pin spin box bounds it should set.
    const char* type;
    int minimum;
    int maximum;
};

class ButtonPinRangeTest : public ButtonPinTest, public ::testing::WithParamInterface<PinRange>
{
};

TEST_P(ButtonPinRangeTest, TheButtonTypeGivesThePinRange)
{
    SetType(GetParam().type);
    Make(-1, true);
    EXPECT_EQ(dlg()->spinBoxButtonPin->minimum(), GetParam().minimum);
    EXPECT_EQ(dlg()->spinBoxButtonPin->maximum(), GetParam().maximum);
    // A new connection starts at the lowest pin of the range, e.g. 2 for R44.
    EXPECT_EQ(dlg()->spinBoxButtonPin->value(), GetParam().minimum);
    EXPECT_TRUE(dialog_->HasPinRange());
    EXPECT_TRUE(dlg()->pushButtonOK->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Types, ButtonPinRangeTest,
                         ::testing::Values(PinRange{"R32", 0, 31}, PinRange{"R44", 2, 45},
                                           PinRange{"R48", 0, 47}, PinRange{"W48", 0, 47}));

TEST_F(ButtonPinTest, WithoutAButtonTypeOkIsRefused)
{
    // Index -1 leaves no type selected, so no pin range can be derived.
    ui()->comboBoxButtonTypes->setCurrentIndex(-1);
    Make(-1, true);
    EXPECT_FALSE(dialog_->HasPinRange());
    EXPECT_FALSE(dlg()->pushButtonOK->isEnabled());
    // Calling the slot directly checks that the refusal does not rest only on the disabled button.
    dialog_->OK();
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(table()->columnCount(), 0);
    EXPECT_EQ(ui()->labelButtonNumber->text(), "0");
}

TEST_F(ButtonPinTest, NewConnectionIsAppendedAndCounted)
{
    Column("T3", "B1");
    Make(-1, true);
    // Pin 9 is free, so the header becomes "T9"; B1 is taken, so the first free id, B2, is used.
    dlg()->spinBoxButtonPin->setValue(9);
    dlg()->checkBoxPress->setChecked(true);
    dlg()->lineEditPress->setText("70");
    ClickOk();
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(Headers(), (QStringList{"T3", "T9"}));
    EXPECT_EQ(table()->item(0, 1)->text(), "B2");
    EXPECT_EQ(table()->item(1, 1)->text(), "70");
    EXPECT_FALSE(IsNotSet(table()->item(1, 1)));
    // Unchecked options keep their defaults, not given.
    EXPECT_EQ(table()->item(2, 1)->text(), "45");
    EXPECT_TRUE(IsNotSet(table()->item(2, 1)));
    EXPECT_EQ(table()->item(3, 1)->text(), "0");
    EXPECT_TRUE(IsNotSet(table()->item(3, 1)));
    // The counter goes from 1 to 2, since B2 is a numbered button.
    EXPECT_EQ(ui()->labelButtonNumber->text(), "2");
}

TEST_F(ButtonPinTest, NewUnusedConnectionIsCoveredAndNotCounted)
{
    Make(-1, true);
    dlg()->spinBoxButtonPin->setValue(5);
    dlg()->comboBoxButtonId->setCurrentText("Unused");
    ClickOk();
    // The option rows get empty text and covers, and Unused leaves the counter at 0.
    ASSERT_EQ(table()->columnCount(), 1);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_TRUE(table()->item(row, 0)->text().isEmpty());
        EXPECT_TRUE(IsCovered(table(), row, 0));
    }
    EXPECT_EQ(ui()->labelButtonNumber->text(), "0");
}

TEST_F(ButtonPinTest, ANewConnectionOnAUsedPinIsRefused)
{
    Column("T3", "B1");
    Make(-1, true);
    // Pin 3 is the existing "T3" column's pin, so the new connection is refused with an error; the
    // dialog stays open and the table and counter stay as they were.
    dlg()->spinBoxButtonPin->setValue(3);
    ClickOk();
    ASSERT_EQ(prompt_.Messages().size(), 1);
    EXPECT_EQ(prompt_.Messages()[0].title, "Error");
    EXPECT_EQ(prompt_.Messages()[0].text,
              "New option setting cannot overwrite the existing one. Use 'Edit' instead.");
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(Headers(), QStringList{"T3"});
    EXPECT_EQ(ui()->labelButtonNumber->text(), "1");
}

struct EditCase
{
    // red marks the edited column's header, pin is the pin entered, and refused says whether OK
    // should be rejected.
    bool red;
    int pin;
    bool refused;
};

class ButtonPinEditTest : public ButtonPinTest, public ::testing::WithParamInterface<EditCase>
{
};

// A column may keep its own pin unless the button type lacks it (red); another used pin is refused.
TEST_P(ButtonPinEditTest, EditedPinsAreCheckedAgainstTheTable)
{
    Column("T3", "B1");
    Column("T4", "B2", GetParam().red);
    Make(1, false);
    dlg()->spinBoxButtonPin->setValue(GetParam().pin);
    ClickOk();
    if (GetParam().refused) {
        ASSERT_EQ(prompt_.Messages().size(), 1);
        EXPECT_EQ(prompt_.Messages()[0].title, "Warning");
        EXPECT_EQ(prompt_.Messages()[0].text, "The edit option setting cannot overwrite the existing one.");
        EXPECT_TRUE(dialog_->isVisible());
        EXPECT_EQ(Headers(), (QStringList{"T3", "T4"}));
        return;
    }
    EXPECT_TRUE(prompt_.Messages().isEmpty());
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(Headers(), (QStringList{"T3", QStringLiteral("T%1").arg(GetParam().pin)}));
    // An accepted edit also clears the red header.
    EXPECT_NE(table()->horizontalHeaderItem(1)->foreground().color(), QColor(255, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonPinEditTest,
                         ::testing::Values(EditCase{false, 4, false}, EditCase{false, 7, false},
                                           EditCase{false, 3, true}, EditCase{true, 4, true},
                                           EditCase{true, 7, false}));

TEST_F(ButtonPinTest, AButtonTurnedLiftAndBackIsRecountedAndUncovered)
{
    Column("T3", "B1");
    Column("T4", "B2");
    Make(1, false);
    // Turning B2 into Lift covers its options and drops the counter from 2 to 1.
    dlg()->comboBoxButtonId->setCurrentText("Lift");
    ClickOk();
    EXPECT_EQ(ui()->labelButtonNumber->text(), "1");
    EXPECT_EQ(table()->item(0, 1)->text(), "Lift");
    for (int row = 1; row <= 3; ++row)
        EXPECT_TRUE(IsCovered(table(), row, 1));

    Make(1, false);
    // Turning it back restores the count, removes the covers and writes the defaults 50, 45 and 0
    // on a white background.
    dlg()->comboBoxButtonId->setCurrentText("B2");
    ClickOk();
    EXPECT_EQ(ui()->labelButtonNumber->text(), "2");
    EXPECT_EQ(table()->item(0, 1)->text(), "B2");
    const QStringList defaults{"50", "45", "0"};
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(table()->cellWidget(row, 1), nullptr);
        EXPECT_EQ(table()->item(row, 1)->text(), defaults[row - 1]);
        EXPECT_EQ(table()->item(row, 1)->background(), QBrush(Qt::white, Qt::SolidPattern));
    }
}

TEST_F(ButtonPinTest, UncheckingAnOptionWritesItsDefaultNotGiven)
{
    Column("T3", "B1");
    Make(0, false);
    // Press stays checked with 60; release, stored as 40, becomes the default 45 marked as not
    // given.
    dlg()->checkBoxRelease->setChecked(false);
    ClickOk();
    EXPECT_EQ(table()->item(1, 0)->text(), "60");
    EXPECT_FALSE(IsNotSet(table()->item(1, 0)));
    EXPECT_EQ(table()->item(2, 0)->text(), "45");
    EXPECT_TRUE(IsNotSet(table()->item(2, 0)));
}

TEST_F(ButtonPinTest, CancelChangesNothing)
{
    Column("T3", "B1");
    Make(0, false);
    // Cancel discards the changed pin, so the header stays "T3" and the press value stays 60.
    dlg()->spinBoxButtonPin->setValue(8);
    QTest::mouseClick(dlg()->pushButtonCancel, Qt::LeftButton);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(Headers(), QStringList{"T3"});
    EXPECT_EQ(table()->item(1, 0)->text(), "60");
}

} // namespace
