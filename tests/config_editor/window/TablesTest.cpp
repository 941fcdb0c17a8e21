// The pin, option and local-pattern tables of the editor window: menus, editors, check boxes.
#include "config_editor/dialogs/EditMetion.h"
#include "config_editor/dialogs/QuickFill.h"
#include "config_editor/support/OptionTables.h"
#include "config_editor/window/WindowFixture.h"
#include "ui_EditMetion.h"
#include "ui_QuickFill.h"

#include <QTest>

using namespace option_tables;

namespace {

// Loads an R48 FakeDocument and checks that it arrived unmodified, so every modified mark seen
// later comes from the step under test.
class TablesTest : public WindowTest
{
protected:
    void Load()
    {
        WriteConf("LastFile", Doc("a.xml", FakeDocument::Text("R48", "R48")));
        Start();
        ASSERT_TRUE(window_->IsDocumentLoaded());
        ASSERT_FALSE(window_->IsModified());
    }
    // An option as a load shows it: no edit, no mark.
    static void Put(QTableWidget* table, const QString& index, const FreePins& pins = {})
    {
        // Blocking the table's signals keeps the change slot from running, so the inserted option
        // neither marks the window modified nor turns cells set.
        const QSignalBlocker quiet(table);
        PutOption(table, index, {"", "", "", ""}, pins);
    }
    // Returns the entries of the most recent context menu, or an empty list when no menu has been
    // shown.
    QStringList LastMenu() const
    {
        return prompt_.Menus().isEmpty() ? QStringList() : prompt_.Menus().last().entries;
    }
};

// ---- option table menus

struct OptionTableCase
{
    // Used as the instance name, so it must stay letters and digits only.
    const char* name;
    // A pointer to a member of the generated form, applied to ui() with ->*, so that one test body
    // runs on each of the four option tables.
    QTableWidget* Ui::NimboConfigClass::*table;
};

class OptionMenuTest : public TablesTest, public ::testing::WithParamInterface<OptionTableCase>
{
};

// With no columns only Add New is enabled. Once a column exists Edit is enabled; Remove also needs
// a current cell.
TEST_P(OptionMenuTest, OffersEditAndRemoveOnlyWithAColumn)
{
    Load();
    QTableWidget* table = ui()->*GetParam().table;
    emit table->customContextMenuRequested(QPoint(2, 2));
    ASSERT_EQ(prompt_.Menus().size(), 1);
    EXPECT_EQ(prompt_.Menus()[0].entries, (QStringList{"Add New", "Edit", "Remove"}));
    EXPECT_EQ(prompt_.Menus()[0].enabled, (QList<bool>{true, false, false}));

    // Edit works on column 0 when no column is current; Remove needs the current one.
    PutOption(table, "1", {"", "", "", ""});
    // (-1, -1) clears the current cell, while the column added above stays.
    table->setCurrentCell(-1, -1);
    emit table->customContextMenuRequested(QPoint(2, 2));
    ASSERT_EQ(prompt_.Menus().size(), 2);
    EXPECT_EQ(prompt_.Menus()[1].enabled, (QList<bool>{true, true, false}));

    table->setCurrentCell(0, 0);
    emit table->customContextMenuRequested(QPoint(2, 2));
    ASSERT_EQ(prompt_.Menus().size(), 3);
    EXPECT_EQ(prompt_.Menus()[2].enabled, (QList<bool>{true, true, true}));
}

// The fourth argument names each instance after its case, for example
// Tables/OptionMenuTest.OffersEditAndRemoveOnlyWithAColumn/XAxis.
INSTANTIATE_TEST_SUITE_P(Tables, OptionMenuTest,
                         ::testing::Values(OptionTableCase{"XAxis", &Ui::NimboConfigClass::tableXMethod},
                                           OptionTableCase{"YAxis", &Ui::NimboConfigClass::tableYMethod},
                                           OptionTableCase{"XWater", &Ui::NimboConfigClass::tableXWater},
                                           OptionTableCase{"YWater", &Ui::NimboConfigClass::tableYWater}),
                         [](const ::testing::TestParamInfo<OptionTableCase>& info) {
                             return std::string(info.param.name);
                         });

// Three columns for indexes 1, 2 and 3, with column 1 (index 2) current. Cancel changes nothing;
// Ok removes that column and recounts the label from the columns left.
TEST_F(TablesTest, RemoveAsksAboutTheIndexAndRecountsOnOk)
{
    Load();
    QTableWidget* table = ui()->tableYWater;
    for (const char* index : {"1", "2", "3"})
        Put(table, index);
    // A count out of step with the table is set right by the removal.
    ui()->labelYwater->setText("7");
    table->setCurrentCell(0, 1);

    prompt_.AnswerMenu("Remove");
    // The answers are queued before the menu opens because prompt_ hands them out in order as the
    // window asks.
    prompt_.AnswerButton(QMessageBox::Cancel);
    emit table->customContextMenuRequested(QPoint(2, 2));
    ASSERT_EQ(prompt_.Messages().size(), 1);
    EXPECT_EQ(prompt_.Messages()[0].title, "Warning");
    EXPECT_EQ(prompt_.Messages()[0].text,
              "Are you sure you want to remove the option setting for index_number 2 ?");
    EXPECT_EQ(table->columnCount(), 3);
    EXPECT_FALSE(window_->IsModified());

    prompt_.AnswerMenu("Remove");
    prompt_.AnswerButton(QMessageBox::Ok);
    emit table->customContextMenuRequested(QPoint(2, 2));
    ASSERT_EQ(table->columnCount(), 2);
    EXPECT_EQ(Text(table, 0, 0), "1");
    // Index 3 moves into column 1 after the removal.
    EXPECT_EQ(Text(table, 0, 1), "3");
    // The label reads 2, the number of columns left, not the stale 7 minus one.
    EXPECT_EQ(ui()->labelYwater->text(), "2");
    EXPECT_TRUE(window_->IsModified());
}

// Columns hold indexes 4 and 5. With no current cell, OpenXRemove asks nothing and removes
// nothing, yet Edit opens the editor on column 0, index 4.
TEST_F(TablesTest, WithoutACurrentColumnEditEditsColumnZeroAndRemoveDoesNothing)
{
    Load();
    QTableWidget* table = ui()->tableXMethod;
    Put(table, "4");
    Put(table, "5");
    ui()->labelXaxis->setText("2");
    table->setCurrentCell(-1, -1);
    window_->OpenXRemove();
    EXPECT_TRUE(prompt_.Messages().isEmpty());
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_FALSE(window_->IsModified());

    int edited = -1;
    OnModal modal([&](QWidget* widget) {
        auto* editor = qobject_cast<EditMetion*>(widget);
        ASSERT_NE(editor, nullptr);
        edited = editor->form()->spinindexNumber->value();
        widget->close();
    });
    prompt_.AnswerMenu("Edit");
    emit table->customContextMenuRequested(QPoint(2, 2));
    EXPECT_EQ(edited, 4);
}

// Add New opens the editor titled "New M0 Option". The option is index 3 with cr 2 and a free pin
// row added by AddRow, which shows T0 in row 5.
TEST_F(TablesTest, AddNewRunsTheEditorAndUserEditsTurnCellsSet)
{
    Load();
    QTableWidget* table = ui()->tableXMethod;
    QString title;
    OnModal modal([&](QWidget* widget) {
        auto* editor = qobject_cast<EditMetion*>(widget);
        ASSERT_NE(editor, nullptr);
        title = editor->windowTitle();
        editor->form()->spinindexNumber->setValue(3);
        editor->form()->checkBoxcr->setChecked(true);
        editor->form()->spincr->setValue(2);
        QTest::mouseClick(editor->form()->pushButtonAddRow, Qt::LeftButton);
        QTest::mouseClick(editor->form()->buttonOK, Qt::LeftButton);
    });
    prompt_.AnswerMenu("Add New");
    emit table->customContextMenuRequested(QPoint(2, 2));
    EXPECT_EQ(title, "New M0 Option");
    ASSERT_EQ(table->columnCount(), 1);
    EXPECT_EQ(Text(table, 0, 0), "3");
    EXPECT_EQ(Text(table, 1, 0), "2");
    EXPECT_FALSE(IsNotSet(table, 1, 0));
    // Written by the editor with the cell slot off: still not set.
    EXPECT_TRUE(IsNotSet(table, 2, 0));
    EXPECT_EQ(Text(table, 5, 0), "T0");
    EXPECT_EQ(ui()->labelXaxis->text(), "1");
    EXPECT_TRUE(window_->IsModified());

    // The cell slot is back: a value typed into a not-set cell makes it set.
    table->item(2, 0)->setText("1");
    EXPECT_FALSE(IsNotSet(table, 2, 0));
}

// Column 0 holds index 1 and column 1 holds index 5 with pin T7. Double-clicking a cell of column
// 1 edits index 5, and g 2 lands in row 3 of that column while its pin row stays.
TEST_F(TablesTest, DoubleClickEditsTheClickedOption)
{
    Load();
    QTableWidget* table = ui()->tableYMethod;
    {
        const QSignalBlocker quiet(table);
        PutOption(table, "1", {"1", "", "", ""});
        PutOption(table, "5", {"", "", "", ""}, {{"T7", "Sense"}});
    }
    ASSERT_FALSE(window_->IsModified());
    int index = 0;
    OnModal modal([&](QWidget* widget) {
        auto* editor = qobject_cast<EditMetion*>(widget);
        ASSERT_NE(editor, nullptr);
        index = editor->form()->spinindexNumber->value();
        editor->form()->checkBoxg->setChecked(true);
        editor->form()->sping->setValue(2);
        QTest::mouseClick(editor->form()->buttonOK, Qt::LeftButton);
    });
    emit table->cellDoubleClicked(3, 1);
    EXPECT_EQ(index, 5);
    EXPECT_EQ(Text(table, 3, 1), "2");
    EXPECT_FALSE(IsNotSet(table, 3, 1));
    EXPECT_EQ(Text(table, 5, 1), "T7");
    EXPECT_EQ(Text(table, 3, 0), "0");
    EXPECT_TRUE(window_->IsModified());
}

// ---- pin tables

TEST_F(TablesTest, QuickFillFromThePinMenuFillsThatTable)
{
    // The Y pin table's menu offers only Quick Fill. The dialog opens for the Y tab, and filling
    // T3 and T4 from Y7 puts Y7 and Y8 in columns 3 and 4 of tablepinY, leaving tablepinX alone.
    Load();
    int axisTab = -1;
    OnModal modal([&](QWidget* widget) {
        auto* fill = qobject_cast<QuickFill*>(widget);
        ASSERT_NE(fill, nullptr);
        // axisTab is 1 when the dialog's type label matches the text of pin tab 1, the tab of the
        // table whose menu opened it.
        axisTab = fill->form()->labelType->text() == ui()->tabPin->tabText(1) ? 1 : 0;
        fill->form()->comboBoxPanel->setCurrentText("Y");
        fill->form()->spinTFirst->setValue(3);
        fill->form()->spinTSecond->setValue(4);
        fill->form()->spinXFirst->setValue(7);
        QTest::mouseClick(fill->form()->pushButtonSet, Qt::LeftButton);
    });
    prompt_.AnswerMenu("Quick Fill");
    emit ui()->tablepinY->customContextMenuRequested(QPoint(2, 2));
    EXPECT_EQ(LastMenu(), QStringList{"Quick Fill"});
    EXPECT_EQ(axisTab, 1);
    EXPECT_EQ(Text(ui()->tablepinY, 0, 3), "Y7");
    EXPECT_EQ(Text(ui()->tablepinY, 0, 4), "Y8");
    EXPECT_EQ(Text(ui()->tablepinX, 0, 3), "");
    // The two filled pins give an electrode count of 2.
    EXPECT_EQ(ui()->labelYnumber_of_electrode->text(), "2");
    EXPECT_TRUE(window_->IsModified());
}

// ---- local pattern page

struct CoefficientCase
{
    // Names the instance.
    const char* name;
    // The check box that switches the field between its own value and the default.
    QCheckBox* Ui::NimboConfigClass::*box;
    // The coefficient field the box controls.
    QLineEdit* Ui::NimboConfigClass::*edit;
    // The field the default is copied from: the lift field for the LS and LL boxes, the sense
    // field for S0 and SS.
    QLineEdit* Ui::NimboConfigClass::*source;
};

class CoefficientBoxTest : public TablesTest, public ::testing::WithParamInterface<CoefficientCase>
{
};

// Checking the box enables the field and marks the window modified. While it is checked, a new
// default does not reach the field. Unchecking disables the field and copies in the current
// default, so "5" becomes "21".
TEST_P(CoefficientBoxTest, UncheckingUsesTheDefaultCheckingEnablesTheField)
{
    Load();
    // widget_19 is enabled first because the large-lift fields follow the default only while it is
    // enabled (see LargeLiftDisabled below).
    ui()->widget_19->setEnabled(true);
    QCheckBox* box = ui()->*GetParam().box;
    QLineEdit* edit = ui()->*GetParam().edit;
    box->setChecked(true);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(window_->IsModified());
    edit->setText("5");
    (ui()->*GetParam().source)->setText("21");
    EXPECT_EQ(edit->text(), "5");
    box->setChecked(false);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(edit->text(), "21");
}

// Ten boxes: the three LS and five LL boxes take the lift default, while S0 and SS take the sense
// default.
INSTANTIATE_TEST_SUITE_P(
    Boxes, CoefficientBoxTest,
    ::testing::Values(
        CoefficientCase{"Ls0", &Ui::NimboConfigClass::checkBox0LS, &Ui::NimboConfigClass::lineEdit0LS,
                        &Ui::NimboConfigClass::lineEditm1_lift},
        CoefficientCase{"Ls1", &Ui::NimboConfigClass::checkBox1LS, &Ui::NimboConfigClass::lineEdit1LS,
                        &Ui::NimboConfigClass::lineEditm1_lift},
        CoefficientCase{"Ls2", &Ui::NimboConfigClass::checkBox2LS, &Ui::NimboConfigClass::lineEdit2LS,
                        &Ui::NimboConfigClass::lineEditm1_lift},
        CoefficientCase{"Ll0", &Ui::NimboConfigClass::checkBoxLL0, &Ui::NimboConfigClass::lineEditLL0,
                        &Ui::NimboConfigClass::lineEditm1_lift},
        CoefficientCase{"Ll1", &Ui::NimboConfigClass::checkBoxLL1, &Ui::NimboConfigClass::lineEditLL1,
                        &Ui::NimboConfigClass::lineEditm1_lift},
        CoefficientCase{"Ll2", &Ui::NimboConfigClass::checkBoxLL2, &Ui::NimboConfigClass::lineEditLL2,
                        &Ui::NimboConfigClass::lineEditm1_lift},
        CoefficientCase{"Ll3", &Ui::NimboConfigClass::checkBoxLL3, &Ui::NimboConfigClass::lineEditLL3,
                        &Ui::NimboConfigClass::lineEditm1_lift},
        CoefficientCase{"Ll4", &Ui::NimboConfigClass::checkBoxLL4, &Ui::NimboConfigClass::lineEditLL4,
                        &Ui::NimboConfigClass::lineEditm1_lift},
        CoefficientCase{"S0", &Ui::NimboConfigClass::checkBoxS0, &Ui::NimboConfigClass::lineEditS0,
                        &Ui::NimboConfigClass::lineEditm1_sense},
        CoefficientCase{"Ss", &Ui::NimboConfigClass::checkBoxSS, &Ui::NimboConfigClass::lineEditSS,
                        &Ui::NimboConfigClass::lineEditm1_sense}),
    [](const ::testing::TestParamInfo<CoefficientCase>& info) { return std::string(info.param.name); });

struct FollowCase
{
    const char* name;
    QCheckBox* Ui::NimboConfigClass::*box;
    QLineEdit* Ui::NimboConfigClass::*edit;
    QLineEdit* Ui::NimboConfigClass::*source;
    // Whether the box is checked when the default changes.
    bool checked;
    // The enabled state of widget_19 when the default changes.
    bool largeEnabled;
    // Whether the field should then show the new default "42" rather than "own".
    bool follows;
};

class DefaultFollowTest : public TablesTest, public ::testing::WithParamInterface<FollowCase>
{
};

// The box and the field's own text are set while widget_19 is enabled. widget_19 is then switched
// to the case's state before the default changes, and the field is checked for "42" or "own".
TEST_P(DefaultFollowTest, DefaultsReachOnlyEnabledUncheckedFields)
{
    Load();
    const FollowCase& c = GetParam();
    ui()->widget_19->setEnabled(true);
    (ui()->*c.box)->setChecked(c.checked);
    (ui()->*c.edit)->setText("own");
    ui()->widget_19->setEnabled(c.largeEnabled);
    (ui()->*c.source)->setText("42");
    EXPECT_EQ((ui()->*c.edit)->text(), c.follows ? "42" : "own");
}

// A checked box never follows. The small-lift field follows even with widget_19 disabled
// (SmallLift), while a large-lift field stops following when it is disabled (LargeLiftDisabled).
INSTANTIATE_TEST_SUITE_P(
    Fields, DefaultFollowTest,
    ::testing::Values(
        FollowCase{"SmallLift", &Ui::NimboConfigClass::checkBox1LS, &Ui::NimboConfigClass::lineEdit1LS,
                   &Ui::NimboConfigClass::lineEditm1_lift, false, false, true},
        FollowCase{"SmallLiftChecked", &Ui::NimboConfigClass::checkBox0LS, &Ui::NimboConfigClass::lineEdit0LS,
                   &Ui::NimboConfigClass::lineEditm1_lift, true, true, false},
        FollowCase{"LargeLift", &Ui::NimboConfigClass::checkBoxLL0, &Ui::NimboConfigClass::lineEditLL0,
                   &Ui::NimboConfigClass::lineEditm1_lift, false, true, true},
        FollowCase{"LargeLiftDisabled", &Ui::NimboConfigClass::checkBoxLL1,
                   &Ui::NimboConfigClass::lineEditLL1, &Ui::NimboConfigClass::lineEditm1_lift, false, false,
                   false},
        FollowCase{"LargeLiftChecked", &Ui::NimboConfigClass::checkBoxLL2, &Ui::NimboConfigClass::lineEditLL2,
                   &Ui::NimboConfigClass::lineEditm1_lift, true, true, false},
        FollowCase{"Sense", &Ui::NimboConfigClass::checkBoxS0, &Ui::NimboConfigClass::lineEditS0,
                   &Ui::NimboConfigClass::lineEditm1_sense, false, true, true},
        FollowCase{"SenseChecked", &Ui::NimboConfigClass::checkBoxSS, &Ui::NimboConfigClass::lineEditSS,
                   &Ui::NimboConfigClass::lineEditm1_sense, true, true, false}),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

// Remove with no rows changes nothing and leaves no mark. Add creates row 0, makes it current and
// selects it, and marks the window modified. Remove then takes it away.
TEST_F(TablesTest, PatternButtonsAddSelectAndRemoveRows)
{
    Load();
    QTableWidget* table = ui()->tableWidgetPattern;
    ui()->pushButtonRemove->click();
    EXPECT_FALSE(window_->IsModified());

    ui()->pushButtonAdd->click();
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->currentRow(), 0);
    EXPECT_TRUE(table->selectionModel()->isRowSelected(0, QModelIndex()));
    EXPECT_TRUE(window_->IsModified());

    ui()->pushButtonRemove->click();
    EXPECT_EQ(table->rowCount(), 0);

    // Rows but none current: nothing goes, nothing is marked.
    window_->OpenFile(window_->LastFile());
    // Reopening the file above clears the modified mark left by the earlier Add. setRowCount makes
    // two rows without items or a current cell.
    table->setRowCount(2);
    table->setCurrentCell(-1, -1);
    ui()->pushButtonRemove->click();
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_FALSE(window_->IsModified());
}

} // namespace
