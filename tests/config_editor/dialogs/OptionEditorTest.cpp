// The M0 option editors on the editor's form: new and edited options, free pins, refusals.
#include "config_editor/dialogs/BtnCells.h"
#include "config_editor/dialogs/ButtonOption.h"
#include "config_editor/dialogs/EditMetion.h"
#include "config_editor/support/FormFixture.h"
#include "config_editor/support/OptionTables.h"
#include "support/ScriptedPrompt.h"
#include "ui_ButtonOption.h"
#include "ui_EditMetion.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace option_tables;

namespace {

// Either editor behind one face: 1 to 4 are the axis tables of EditMetion, 0 the button editor.
class Editor
{
public:
    // Builds the button editor when tableIndex is 0 and the axis editor otherwise, passing column
    // and isNew straight through. The tests use column -1 with isNew true for a new option, and a
    // column number with false for an edit. The constructor then copies pointers to the form's
    // widgets into the public fields, so each test drives either dialog through the same names. In
    // both branches checks[i] and spins[i] belong to option row 1 + i of the target table.
    Editor(Ui::NimboConfigClass* ui, int tableIndex, int column, bool isNew) : tableIndex_(tableIndex)
    {
        if (tableIndex == 0) {
            auto* dialog = new morvel_gui::ButtonOption(ui, column, isNew);
            // The form pointer is read before dialog_ takes the dialog over; it stays usable while
            // this Editor lives, because dialog_ deletes the dialog and its widgets only when the
            // Editor goes.
            Ui::ButtonOption* f = dialog->form();
            dialog_.reset(dialog);
            index = f->spinBoxIndexNumber;
            freePins = f->tableWidgetFreePin;
            ok = f->pushButtonOK;
            add = f->pushButtonAddRow;
            remove = f->pushButtonRemoveRow;
            // The button order Cr, Pl, Cs, G matches table rows 1 to 4 and the list SetDefaults
            // returns for table 0.
            checks = {f->checkBoxCr, f->checkBoxPl, f->checkBoxCs, f->checkBoxG};
            spins = {f->spinBoxCr, f->spinBoxPl, f->spinBoxCs, f->spinBoxG};
        } else {
            auto* dialog = new EditMetion(ui, column, tableIndex, isNew);
            Ui::EditMetion* f = dialog->form();
            dialog_.reset(dialog);
            index = f->spinindexNumber;
            freePins = f->tableWidgetFreePin;
            ok = f->buttonOK;
            add = f->pushButtonAddRow;
            remove = f->pushButtonRemoveRow;
            // The axis order is cr, cs, g, sw_gain, which puts sw_gain at index 3, the pair the
            // water editor hides.
            checks = {f->checkBoxcr, f->checkBoxcs, f->checkBoxg, f->checkBoxsw_gain};
            spins = {f->spincr, f->spincs, f->sping, f->spinsw_gain};
        }
    }
    QDialog* dialog() const { return dialog_.get(); }
    // Clicks OK through QTest, so the dialog's own handler runs, including any refusal it reports
    // through the scripted prompt.
    void Ok() const { QTest::mouseClick(ok, Qt::LeftButton); }
    // A refused OK leaves result() not Accepted and the dialog usable, so the same Editor can
    // press OK again, as the edited-index test does.
    bool Accepted() const { return dialog_->result() == QDialog::Accepted; }
    // The two editors' refusal texts differ only in the final full stop, which the button editor's
    // text has and the axis editor's lacks; the tests compare them exactly.
    QString Overwrite() const
    {
        return tableIndex_ == 0
                   ? QStringLiteral(
                         "New option setting cannot overwrite the existing one. Use 'Edit' instead.")
                   : QStringLiteral(
                         "New option setting cannot overwrite the existing one. Use 'Edit' instead");
    }

    // These are non-owning pointers into the dialog's form, filled in by the constructor and valid
    // only while dialog_ holds the dialog.
    QSpinBox* index = nullptr;
    QTableWidget* freePins = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* add = nullptr;
    QPushButton* remove = nullptr;
    QList<QCheckBox*> checks;
    QList<QSpinBox*> spins;

private:
    // Owns whichever dialog was built, through its QDialog base; tableIndex_ only chooses the
    // refusal text.
    std::unique_ptr<QDialog> dialog_;
    int tableIndex_;
};

// Each test gets a fresh main form from FormFixture and a ScriptedPrompt whose Messages() records
// the dialogs' message boxes. The helpers map table index 0 to 4 onto the form's option tables and
// count labels.
class OptionEditorTest : public ::testing::Test
{
protected:
    // The button editor takes its index maximum from labelButtonNumber: "3" caps it at 3 in
    // ButtonIndexIsLimitedToTheNumberOfButtons. "8" leaves room for the indexes 1 and 2 that the
    // shared tests use.
    OptionEditorTest() { ui()->labelButtonNumber->setText("8"); }

    Ui::NimboConfigClass* ui() { return form_.ui(); }
    // Index 0 is the button table, 1 and 2 the X and Y method tables, and 3 and 4 the X and Y
    // water tables. The order matches Editor and EditorName, and the index must lie in 0 to 4.
    QTableWidget* Table(int tableIndex)
    {
        QTableWidget* tables[] = {ui()->tableWidgetButtonOption, ui()->tableXMethod, ui()->tableYMethod,
                                  ui()->tableXWater, ui()->tableYWater};
        return tables[tableIndex];
    }
    // Each label holds the option count of the table with the same index; accepting a first new
    // option is expected to set it to "1".
    QLabel* Label(int tableIndex)
    {
        QLabel* labels[] = {ui()->labelNumberOfOption, ui()->labelXaxis, ui()->labelYaxis, ui()->labelXwater,
                            ui()->labelYwater};
        return labels[tableIndex];
    }
    // The defaults each editor starts from: the setup grid (cr, cs, g) or the button defaults.
    QStringList SetDefaults(int tableIndex)
    {
        // The button editor's defaults come from four spin boxes on the main form; the returned
        // texts follow the checks order, with pl second.
        if (tableIndex == 0) {
            ui()->spinBoxcr->setValue(2);
            ui()->spinBoxpl->setValue(1);
            ui()->spinBoxcs->setValue(3);
            ui()->spinBoxg->setValue(1);
            return {"2", "1", "3", "1"};
        }
        // Picks the setup grid column for each axis table: table 1 uses column 0, table 2 uses
        // column 1, and both water tables, 3 and 4, use column 4.
        const int column = tableIndex == 1 ? 0 : tableIndex == 2 ? 1 : 4;
        // Rows 0, 4 and 6 of that column feed cr, cs and g. The test expects the picks 2, 1 and 3
        // to reach the option table as "2", "1" and "3", and sw_gain, which has no grid row here,
        // as "0".
        Grid(0, column)->setCurrentIndex(2);
        Grid(4, column)->setCurrentIndex(1);
        Grid(6, column)->setCurrentIndex(3);
        return {"2", "1", "3", "0"};
    }
    // qobject_cast gives null when the cell widget is not a QComboBox.
    QComboBox* Grid(int row, int column)
    {
        return qobject_cast<QComboBox*>(ui()->tableSetupCommand->cellWidget(row, column));
    }

    // Members are built in declaration order, so the prompt exists before the form fixture and is
    // destroyed after it.
    ScriptedPrompt prompt_;
    FormFixture form_;
};

// Runs each test below once for every table index from 0 to 4, named through EditorName.
class EachEditor : public OptionEditorTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(EachEditor, NewOptionOnAnEmptyTableGetsIndexOneWithTheDefaultsNotSet)
{
    const QStringList defaults = SetDefaults(GetParam());
    Editor editor(ui(), GetParam(), -1, true);
    // A new option on an empty table offers index 1, with every value box unchecked and its spin
    // disabled.
    EXPECT_EQ(editor.index->value(), 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(editor.checks[i]->isChecked());
        EXPECT_FALSE(editor.spins[i]->isEnabled());
    }
    editor.Ok();
    EXPECT_TRUE(editor.Accepted());
    QTableWidget* table = Table(GetParam());
    // Accepting writes one column. Row 0 holds the index and rows 1 to 4 the defaults, which are
    // still marked not set because no box was checked.
    ASSERT_EQ(table->columnCount(), 1);
    EXPECT_EQ(Text(table, 0, 0), "1");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Text(table, 1 + i, 0), defaults[i]) << i;
        EXPECT_TRUE(IsNotSet(table, 1 + i, 0)) << i;
    }
    // Rows from 5 on are the free pin pairs; with no pins each stays not set and hidden.
    for (int row = 5; row < table->rowCount(); ++row) {
        EXPECT_TRUE(IsNotSet(table, row, 0));
        EXPECT_TRUE(table->isRowHidden(row));
    }
    EXPECT_EQ(Label(GetParam())->text(), "1");
    EXPECT_TRUE(prompt_.Messages().isEmpty());
}

TEST_P(EachEditor, NewOptionWithATakenIndexIsRefused)
{
    QTableWidget* table = Table(GetParam());
    // Option "1" already stands in column 0, and the count label agrees with it.
    PutOption(table, "1", {"1", "", "", ""});
    Label(GetParam())->setText("1");
    Editor editor(ui(), GetParam(), -1, true);
    // The new editor's index is expected to clash with option 1. OK then shows exactly one Error
    // with the overwrite text and leaves the dialog unaccepted, with the table and the label
    // unchanged.
    editor.Ok();
    ASSERT_EQ(prompt_.Messages().size(), 1);
    EXPECT_EQ(prompt_.Messages()[0].title, "Error");
    EXPECT_EQ(prompt_.Messages()[0].text, editor.Overwrite());
    EXPECT_FALSE(editor.Accepted());
    EXPECT_EQ(table->columnCount(), 1);
    EXPECT_EQ(Label(GetParam())->text(), "1");
}

TEST_P(EachEditor, EditedIndexOfAnotherOptionIsRefusedItsOwnIsWritten)
{
    QTableWidget* table = Table(GetParam());
    PutOption(table, "1", {"1", "", "", ""});
    PutOption(table, "2", {"", "", "", ""});
    // Column 1 holds option "2", so the editor opens on index 2.
    Editor editor(ui(), GetParam(), 1, false);
    EXPECT_EQ(editor.index->value(), 2);
    editor.checks[0]->setChecked(true);
    editor.spins[0]->setValue(3);
    // Moving the index onto option 1 is refused even though a value changed; column 0 keeps its
    // "1" and column 1 row 1 stays not set.
    editor.index->setValue(1);
    editor.Ok();
    ASSERT_EQ(prompt_.Messages().size(), 1);
    EXPECT_EQ(prompt_.Messages()[0].text, editor.Overwrite());
    EXPECT_FALSE(editor.Accepted());
    EXPECT_EQ(Text(table, 1, 0), "1");
    EXPECT_TRUE(IsNotSet(table, 1, 1));

    // Back on its own index the same dialog accepts: column 1 row 1 becomes "3" and set, no column
    // is added, and column 0 is untouched.
    editor.index->setValue(2);
    editor.Ok();
    EXPECT_TRUE(editor.Accepted());
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(Text(table, 1, 1), "3");
    EXPECT_FALSE(IsNotSet(table, 1, 1));
    EXPECT_EQ(Text(table, 1, 0), "1");
}

// Maps the parameter to a test name suffix, in the same order as Table().
std::string EditorName(const ::testing::TestParamInfo<int>& info)
{
    static const char* const names[] = {"Button", "XAxis", "YAxis", "XWater", "YWater"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Editors, EachEditor, ::testing::Values(0, 1, 2, 3, 4), EditorName);

TEST_F(OptionEditorTest, EditShowsTheColumnAndWritesItBack)
{
    QTableWidget* table = ui()->tableXMethod;
    // Option "4" has cr "5", cs empty, g "2" and sw_gain "7", plus two free pin pairs in column 0.
    PutOption(table, "4", {"5", "", "2", "7"}, {{"T12", "Sense"}, {"I3", "Lift"}});
    Editor editor(ui(), 1, 0, false);
    EXPECT_EQ(editor.dialog()->windowTitle(), "Edit M0 Option");
    EXPECT_EQ(editor.index->value(), 4);
    // A set value above the spin box's range shows its maximum.
    EXPECT_TRUE(editor.checks[0]->isChecked());
    EXPECT_TRUE(editor.spins[0]->isEnabled());
    // The loaded "5" shows as 3, the spin's maximum, and OK writes that 3 back to row 1.
    EXPECT_EQ(editor.spins[0]->value(), 3);
    EXPECT_FALSE(editor.checks[1]->isChecked());
    EXPECT_EQ(editor.spins[2]->value(), 2);
    EXPECT_EQ(editor.spins[3]->value(), 7);
    ASSERT_EQ(editor.freePins->rowCount(), 2);
    // Each free pin row holds three widgets: a prefix combo, a number spin and a function combo,
    // so "I3" splits into "I" and 3.
    auto cell = [&](int row, int column) { return editor.freePins->cellWidget(row, column); };
    EXPECT_EQ(qobject_cast<QComboBox*>(cell(1, 0))->currentText(), "I");
    EXPECT_EQ(qobject_cast<QSpinBox*>(cell(1, 1))->value(), 3);
    EXPECT_EQ(qobject_cast<QComboBox*>(cell(1, 2))->currentText(), "Lift");

    // Unchecking drops the value to 0 and leaves the cell not set.
    editor.checks[2]->setChecked(false);
    EXPECT_FALSE(editor.spins[2]->isEnabled());
    EXPECT_EQ(editor.spins[2]->value(), 0);
    // Row 0 was "T12"; only its number changes, so it is written back as "T20".
    qobject_cast<QSpinBox*>(cell(0, 1))->setValue(20);
    editor.Ok();
    EXPECT_TRUE(editor.Accepted());
    EXPECT_EQ(Text(table, 1, 0), "3");
    EXPECT_FALSE(IsNotSet(table, 1, 0));
    // cs was empty and stays not set; g, now unchecked, is written as "0" but marked not set.
    EXPECT_TRUE(IsNotSet(table, 2, 0));
    EXPECT_EQ(Text(table, 3, 0), "0");
    EXPECT_TRUE(IsNotSet(table, 3, 0));
    // The two pairs fill rows 5 to 8 and stay visible; row 9, a pair row no column uses, stays
    // hidden.
    EXPECT_EQ(Text(table, 5, 0), "T20");
    EXPECT_EQ(Text(table, 6, 0), "Sense");
    EXPECT_EQ(Text(table, 7, 0), "I3");
    EXPECT_EQ(Text(table, 8, 0), "Lift");
    EXPECT_FALSE(IsNotSet(table, 8, 0));
    EXPECT_FALSE(table->isRowHidden(8));
    EXPECT_TRUE(table->isRowHidden(9));
}

TEST_F(OptionEditorTest, WaterEditorHidesSwGainAndKeepsItAsLoaded)
{
    QTableWidget* table = ui()->tableYWater;
    PutOption(table, "1", {"", "", "", "6"});
    Editor editor(ui(), 4, 0, false);
    EXPECT_EQ(editor.dialog()->windowTitle(), "Edit M0 Option Water");
    // The Y water editor hides sw_gain's box and spin, yet OK writes the loaded "6" back as set
    // instead of dropping it.
    EXPECT_TRUE(editor.checks[3]->isHidden());
    EXPECT_TRUE(editor.spins[3]->isHidden());
    editor.Ok();
    EXPECT_EQ(Text(table, 4, 0), "6");
    EXPECT_FALSE(IsNotSet(table, 4, 0));
}

TEST_F(OptionEditorTest, ShrinkingFreePinsGreysTheSurplusCells)
{
    QTableWidget* table = ui()->tableXMethod;
    // Column 0 has two pairs in rows 5 to 8; column 1 has one pair in rows 5 and 6.
    PutOption(table, "1", {"", "", "", ""}, {{"T1", "Lift"}, {"T2", "Sense"}});
    PutOption(table, "2", {"", "", "", ""}, {{"T9", "Unused"}});
    Editor editor(ui(), 1, 0, false);
    // Removing the current row 1 drops column 0's second pair.
    editor.freePins->setCurrentCell(1, 0);
    QTest::mouseClick(editor.remove, Qt::LeftButton);
    ASSERT_EQ(editor.freePins->rowCount(), 1);
    editor.Ok();
    EXPECT_EQ(Text(table, 5, 0), "T1");
    // Rows 7 and 8 of column 0 are emptied, marked not set and hidden, since no column uses them
    // any more. Row 6 stays visible for both columns' first pair.
    for (int row : {7, 8}) {
        EXPECT_EQ(Text(table, row, 0), "") << row;
        EXPECT_TRUE(IsNotSet(table, row, 0)) << row;
        EXPECT_TRUE(table->isRowHidden(row)) << row;
    }
    EXPECT_FALSE(table->isRowHidden(6));
    EXPECT_EQ(Text(table, 5, 1), "T9");
}

TEST_F(OptionEditorTest, MoreFreePinsThanRowsGrowTheTableByPairs)
{
    QTableWidget* table = ui()->tableWidgetButtonOption;
    // Seven rows leave room for one pair, rows 5 and 6, which column 0 already uses.
    table->setRowCount(7);
    PutOption(table, "1", {"", "", "", ""}, {{"T1", "Lift"}});
    PutOption(table, "2", {"", "", "", ""});
    Editor editor(ui(), 0, 0, false);
    // Plus adds a second pin row, so OK needs rows 7 and 8 and grows the table by one pair with
    // the nimbo_pin and pin_function headers.
    QTest::mouseClick(editor.add, Qt::LeftButton);
    editor.Ok();
    ASSERT_EQ(table->rowCount(), 9);
    EXPECT_EQ(table->verticalHeaderItem(7)->text(), "nimbo_pin");
    EXPECT_EQ(table->verticalHeaderItem(8)->text(), "pin_function");
    // A pin row added by plus is written as "T0" with the function "Lift".
    EXPECT_EQ(Text(table, 7, 0), "T0");
    EXPECT_EQ(Text(table, 8, 0), "Lift");
    // Column 1 has no second pair, so its cells in the new rows are empty, read-only and not set.
    QTableWidgetItem* other = table->item(7, 1);
    EXPECT_EQ(other->text(), "");
    EXPECT_FALSE(other->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(IsNotSet(table, 7, 1));
}

TEST_F(OptionEditorTest, MoreThanFivePairsAreKept)
{
    QTableWidget* table = ui()->tableXMethod;
    // 17 rows hold the index and value rows 0 to 4 plus six pairs: 5 + 2 * 6.
    table->setRowCount(17);
    FreePins pins;
    for (int k = 0; k < 6; ++k)
        pins.append({QStringLiteral("T%1").arg(10 + k), "Reference"});
    PutOption(table, "1", {"", "", "", ""}, pins);
    Editor editor(ui(), 1, 0, false);
    // All six loaded pairs are shown even though plus stops at five rows, so with six rows plus
    // adds none.
    EXPECT_EQ(editor.freePins->rowCount(), 6);
    QTest::mouseClick(editor.add, Qt::LeftButton);
    EXPECT_EQ(editor.freePins->rowCount(), 6);
    editor.Ok();
    // Pair k is written to rows 5 + 2k and 6 + 2k, so the last pin, T15, lands in rows 15 and 16.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(Text(table, 5 + 2 * k, 0), pins[k].first);
        EXPECT_EQ(Text(table, 6 + 2 * k, 0), "Reference");
    }
}

TEST_F(OptionEditorTest, PinTextsTheListsDoNotKnowAreWrittenBackUnchanged)
{
    QTableWidget* table = ui()->tableXMethod;
    // The texts are written back exactly as loaded when OK is pressed with nothing changed.
    PutOption(table, "1", {"", "", "", ""}, {{"T4", "GND"}});
    Editor editor(ui(), 1, 0, false);
    editor.Ok();
    EXPECT_EQ(Text(table, 5, 0), "T4");
    EXPECT_EQ(Text(table, 6, 0), "GND");
}

TEST_F(OptionEditorTest, ButtonIndexIsLimitedToTheNumberOfButtons)
{
    ui()->labelButtonNumber->setText("3");
    // With three buttons, the loaded index 5 is past the limit: the spin's maximum becomes 3 and
    // the index shows 3.
    PutOption(ui()->tableWidgetButtonOption, "5", {"", "", "", ""});
    Editor editor(ui(), 0, 0, false);
    EXPECT_EQ(editor.dialog()->windowTitle(), "Edit Button M0 Option");
    EXPECT_EQ(editor.index->maximum(), 3);
    EXPECT_EQ(editor.index->value(), 3);
}

TEST_F(OptionEditorTest, FreePinRowsStopAtFiveAndMinusNeedsARow)
{
    // A new Y axis editor starts with no free pin rows, so the first minus removes nothing.
    Editor editor(ui(), 2, -1, true);
    QTest::mouseClick(editor.remove, Qt::LeftButton);
    EXPECT_EQ(editor.freePins->rowCount(), 0);
    // The sixth plus is ignored at five rows, and the last row added becomes current.
    for (int i = 0; i < 6; ++i)
        QTest::mouseClick(editor.add, Qt::LeftButton);
    EXPECT_EQ(editor.freePins->rowCount(), 5);
    EXPECT_EQ(editor.freePins->currentRow(), 4);
    // With no current cell, minus removes nothing.
    editor.freePins->setCurrentCell(-1, -1);
    QTest::mouseClick(editor.remove, Qt::LeftButton);
    EXPECT_EQ(editor.freePins->rowCount(), 5);
}

TEST_F(OptionEditorTest, MinusRemovesTheRowWhoseWidgetWasClickedAfterRowsAboveWent)
{
    Editor editor(ui(), 1, -1, true);
    // Adds three rows numbered 10, 11 and 12.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(editor.add, Qt::LeftButton);
        qobject_cast<QSpinBox*>(editor.freePins->cellWidget(i, 1))->setValue(10 + i);
    }
    editor.freePins->setCurrentCell(0, 0);
    // Removing row 0 (10) leaves 11 at row 0 and 12 at row 1.
    QTest::mouseClick(editor.remove, Qt::LeftButton);
    // Built as row 2, now row 1.
    auto* spin = qobject_cast<BtnSpinBox*>(editor.freePins->cellWidget(1, 1));
    ASSERT_NE(spin, nullptr);
    ASSERT_EQ(spin->value(), 12);
    // Row 0 is made current again, so only the click on the spin can make row 1 current. That spin
    // was built as row 2, so it must report the row it sits in now.
    editor.freePins->setCurrentCell(0, 0);
    QTest::mousePress(spin, Qt::LeftButton, {}, QPoint(4, spin->height() / 2));
    QTest::mouseRelease(spin, Qt::LeftButton, {}, QPoint(4, spin->height() / 2));
    EXPECT_EQ(editor.freePins->currentRow(), 1);
    // Minus then removes 12, leaving 11 as the only row.
    QTest::mouseClick(editor.remove, Qt::LeftButton);
    ASSERT_EQ(editor.freePins->rowCount(), 1);
    EXPECT_EQ(qobject_cast<QSpinBox*>(editor.freePins->cellWidget(0, 1))->value(), 11);
}

} // namespace
