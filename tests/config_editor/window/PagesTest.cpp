// The EEPROM and button pages' menus, row moves and dialogs, and the view actions.
#include "config_editor/dialogs/ButtonOption.h"
#include "config_editor/dialogs/ButtonPin.h"
#include "config_editor/window/WindowFixture.h"
#include "ui_ButtonOption.h"
#include "ui_ButtonPin.h"

#include <QComboBox>
#include <QTest>

namespace {

// The background of a cell whose option is not given; it is compared whole, pattern included.
const QBrush NotSet(Qt::darkGray, Qt::Dense6Pattern);

// The stand-in document with three EEPROM rows: a number, a distortion and the IC solution.
class EepromDocument : public FakeDocument
{
public:
    // Runs the base read first and fails whenever it fails. It then replaces the EEPROM table with
    // three fixed rows, keeping only the IC value the base read put in row 0, or "0x00" when it
    // left no rows.
    bool Read(mxml_node_t* top, Ui::NimboConfigClass* ui) override
    {
        if (!FakeDocument::Read(top, ui))
            return false;
        QTableWidget* table = ui->tableWidgetEEPRom;
        const QString ic = table->rowCount() > 0 ? table->item(0, 1)->text() : QStringLiteral("0x00");
        table->setRowCount(3);
        table->setItem(0, 0, new QTableWidgetItem("EEP_TP_STRUCTURE"));
        table->setItem(0, 1, new QTableWidgetItem("12"));
        table->setItem(1, 0, new QTableWidgetItem("EEP_DISTORTION_X"));
        // Row 1 has no item in column 1; its value lives in the combo set as the cell widget,
        // which starts at LIGHT_DISTO_POS (index 2).
        table->setItem(1, 1, nullptr);
        auto* box = new QComboBox();
        box->addItems(
            {"NO_DISTO", "STRONG_DISTO_POS", "LIGHT_DISTO_POS", "STRONG_DISTO_NEG", "LIGHT_DISTO_NEG"});
        box->setCurrentIndex(2);
        table->setCellWidget(1, 1, box);
        table->setItem(2, 0, new QTableWidgetItem("EEP_IC_SOLUTION"));
        // The IC row comes last, so moving it tests its link to comboBoxICSolution.
        table->setItem(2, 1, new QTableWidgetItem(ic));
        return true;
    }
};

class PagesTest : public WindowTest
{
protected:
    // Loads a document whose EEPROM table holds three rows and whose buttons are given.
    void Load(const QString& buttons = QString())
    {
        // With the IC value 0x03, comboBoxICSolution shows R48. The buttons text goes ahead of a
        // fixed R48 button type.
        WriteConf("LastFile", Doc("a.xml", FakeDocument::Text("R48", "R48", "0x03",
                                                              buttons + "<button_type>R48</button_type>")));
        Build();
        // The factory is set between Build() and WaitFirstLoad(), so the first load already reads
        // through EepromDocument.
        window_->SetDocumentFactory([] { return std::unique_ptr<EditorDocument>(new EepromDocument()); });
        WaitFirstLoad();
        ASSERT_TRUE(window_->IsDocumentLoaded()) << Status().toStdString();
        // The load must leave no mark, so each later IsModified check sees only the action under
        // test.
        ASSERT_FALSE(window_->IsModified());
    }
    QTableWidget* eeprom() { return ui()->tableWidgetEEPRom; }
    QTableWidget* buttons() { return ui()->tableWidgetButtonConnection; }
    QStringList Names()
    {
        QStringList names;
        // Assumes every row has an item in column 0.
        for (int row = 0; row < eeprom()->rowCount(); ++row)
            names << eeprom()->item(row, 0)->text();
        return names;
    }
    QStringList Headers()
    {
        QStringList headers;
        for (int c = 0; c < buttons()->columnCount(); ++c)
            headers << buttons()->horizontalHeaderItem(c)->text();
        return headers;
    }
    // Null when the row's value cell holds no combo widget; only the distortion row has one after
    // a load.
    QComboBox* Distortion(int row) { return qobject_cast<QComboBox*>(eeprom()->cellWidget(row, 1)); }
    void Menu(QWidget* table, const QString& entry = QString())
    {
        // With no entry the menu is only recorded; with one, AnswerMenu scripts the choice before
        // the request.
        if (!entry.isEmpty())
            prompt_.AnswerMenu(entry);
        emit table->customContextMenuRequested(QPoint(2, 2));
    }
};

// ---- EEPROM page

TEST_F(PagesTest, EepromMenuOffersAddNewAndRemoveOnTheTable)
{
    Load();
    // Row 1 is current, so Remove is enabled.
    eeprom()->setCurrentCell(1, 0);
    Menu(eeprom());
    ASSERT_EQ(prompt_.Menus().size(), 1);
    const ScriptedPrompt::MenuSeen& menu = prompt_.Menus()[0];
    EXPECT_EQ(menu.entries, (QStringList{"Add New", "Remove"}));
    EXPECT_TRUE(menu.IsEnabled("Add New"));
    EXPECT_TRUE(menu.IsEnabled("Remove"));
    // The menu is parented to the table that asked for it.
    EXPECT_EQ(menu.parent, eeprom());
    // Without a current row there is nothing to remove.
    eeprom()->setCurrentCell(-1, -1);
    Menu(eeprom());
    EXPECT_FALSE(prompt_.Menus().last().IsEnabled("Remove"));
}

TEST_F(PagesTest, EepromAddNewWithoutADocumentShowsAnEmptyList)
{
    // The stand-in document registers no eprom_param.
    Load();
    int listed = -1;
    OnModal modal([&](QWidget* widget) {
        auto* list = widget->findChild<QTableWidget*>("tableWidget");
        ASSERT_NE(list, nullptr);
        // The dialog's list has no rows, since the loaded document offers no parameters; closing
        // the dialog adds nothing.
        listed = list->rowCount();
        widget->close();
    });
    Menu(eeprom(), "Add New");
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(eeprom()->rowCount(), 3);
    EXPECT_FALSE(window_->IsModified());
}

struct RemoveAnswer
{
    QMessageBox::StandardButton answer;
    QStringList names;
    bool modified;
};

class EepromRemoveTest : public PagesTest, public ::testing::WithParamInterface<RemoveAnswer>
{
};

TEST_P(EepromRemoveTest, RemoveAsksAboutTheCurrentRow)
{
    Load();
    eeprom()->setCurrentCell(0, 0);
    // The scripted button is the reply to the Warning question.
    prompt_.AnswerButton(GetParam().answer);
    Menu(eeprom(), "Remove");
    ASSERT_EQ(prompt_.Messages().size(), 1);
    EXPECT_EQ(prompt_.Messages()[0].title, "Warning");
    EXPECT_EQ(prompt_.Messages()[0].text, "Are you sure you want to remove this parameter?");
    // Yes removes the current row 0 and marks the document; No keeps all three rows and adds no
    // mark.
    EXPECT_EQ(Names(), GetParam().names);
    EXPECT_EQ(window_->IsModified(), GetParam().modified);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, EepromRemoveTest,
    ::testing::Values(
        RemoveAnswer{QMessageBox::Yes, {"EEP_DISTORTION_X", "EEP_IC_SOLUTION"}, true},
        RemoveAnswer{QMessageBox::No, {"EEP_TP_STRUCTURE", "EEP_DISTORTION_X", "EEP_IC_SOLUTION"}, false}));

TEST_F(PagesTest, EepromRemoveWithoutACurrentRowDoesNothing)
{
    Load();
    eeprom()->setCurrentCell(-1, -1);
    Menu(eeprom(), "Remove");
    EXPECT_TRUE(prompt_.Messages().isEmpty());
    EXPECT_EQ(eeprom()->rowCount(), 3);
    // Even with no rows at all, Remove asks nothing and changes nothing.
    eeprom()->setRowCount(0);
    Menu(eeprom(), "Remove");
    EXPECT_TRUE(prompt_.Messages().isEmpty());
    EXPECT_FALSE(window_->IsModified());
}

TEST_F(PagesTest, CtrlDownSwapsTheRowAndKeepsValuesAndDistortion)
{
    Load();
    // Column 1 is made current to show that the swap moves whole rows, not just the current cell's
    // item.
    eeprom()->setCurrentCell(0, 1);
    QTest::keyClick(eeprom(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Names(), (QStringList{"EEP_DISTORTION_X", "EEP_TP_STRUCTURE", "EEP_IC_SOLUTION"}));
    // The value "12" moves down with its name, and the combo moves up to row 0 keeping its choice.
    EXPECT_EQ(eeprom()->item(1, 1)->text(), "12");
    ASSERT_NE(Distortion(0), nullptr);
    EXPECT_EQ(Distortion(0)->currentText(), "LIGHT_DISTO_POS");
    // The current row and the single selected row both follow the moved row to 1.
    EXPECT_EQ(eeprom()->currentRow(), 1);
    EXPECT_EQ(eeprom()->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(eeprom()->selectionModel()->isRowSelected(1, QModelIndex()));
    EXPECT_TRUE(window_->IsModified());

    // And back up with the distortion row itself.
    eeprom()->setCurrentCell(0, 0);
    // Row 0 is now the distortion row; moving it down puts the combo back in row 1 and "12" back
    // in row 0.
    QTest::keyClick(eeprom(), Qt::Key_Down, Qt::ControlModifier);
    ASSERT_NE(Distortion(1), nullptr);
    EXPECT_EQ(Distortion(1)->currentText(), "LIGHT_DISTO_POS");
    EXPECT_EQ(eeprom()->item(0, 1)->text(), "12");
}

struct KeyCase
{
    // -1 means no current cell, and the column is then -1 as well.
    int row;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class EepromKeyTest : public PagesTest, public ::testing::WithParamInterface<KeyCase>
{
};

// The ends, a plain arrow and no current row move nothing; the key goes on to the table.
TEST_P(EepromKeyTest, KeysThatMoveNoRow)
{
    Load();
    eeprom()->setCurrentCell(GetParam().row, GetParam().row < 0 ? -1 : 0);
    QTest::keyClick(eeprom(), GetParam().key, GetParam().modifiers);
    EXPECT_EQ(Names(), (QStringList{"EEP_TP_STRUCTURE", "EEP_DISTORTION_X", "EEP_IC_SOLUTION"}));
    EXPECT_NE(Distortion(1), nullptr);
    EXPECT_FALSE(window_->IsModified());
}

// The cases are Ctrl+Up on the first row, Ctrl+Down on the last of three rows, a plain Down, and
// both Ctrl moves with no current row.
INSTANTIATE_TEST_SUITE_P(Keys, EepromKeyTest,
                         ::testing::Values(KeyCase{0, Qt::Key_Up, Qt::ControlModifier},
                                           KeyCase{2, Qt::Key_Down, Qt::ControlModifier},
                                           KeyCase{0, Qt::Key_Down, Qt::NoModifier},
                                           KeyCase{-1, Qt::Key_Down, Qt::ControlModifier},
                                           KeyCase{-1, Qt::Key_Up, Qt::ControlModifier}));

TEST_F(PagesTest, MovingTheIcSolutionRowKeepsItsLink)
{
    Load();
    ASSERT_EQ(ui()->comboBoxICSolution->currentText(), "R48");
    eeprom()->setCurrentCell(2, 0);
    // Moves the IC row from row 2 to row 1.
    QTest::keyClick(eeprom(), Qt::Key_Up, Qt::ControlModifier);
    ASSERT_EQ(Names(), (QStringList{"EEP_TP_STRUCTURE", "EEP_IC_SOLUTION", "EEP_DISTORTION_X"}));
    EXPECT_EQ(eeprom()->item(1, 1)->text(), "0x03");
    EXPECT_EQ(ui()->comboBoxICSolution->currentText(), "R48");
    EXPECT_TRUE(ui()->comboBoxICSolution->isEnabled());
    // The moved row still drives the IC solution, and the IC solution still writes the row.
    eeprom()->item(1, 1)->setText("0x01");
    // Text 0x01 in the moved row makes the combo show R32, and choosing index 1 in the combo
    // writes 0x02 back to the row.
    EXPECT_EQ(ui()->comboBoxICSolution->currentText(), "R32");
    ui()->comboBoxICSolution->setCurrentIndex(1);
    EXPECT_EQ(eeprom()->item(1, 1)->text(), "0x02");
}

// ---- button connections

TEST_F(PagesTest, ButtonConnectionMenuOffersEditAndRemoveOnlyWithColumns)
{
    Load();
    // With no columns yet, only Add New is enabled.
    Menu(buttons());
    EXPECT_EQ(prompt_.Menus().last().entries, (QStringList{"Add New", "Edit", "Remove"}));
    EXPECT_TRUE(prompt_.Menus().last().IsEnabled("Add New"));
    EXPECT_FALSE(prompt_.Menus().last().IsEnabled("Edit"));
    EXPECT_FALSE(prompt_.Menus().last().IsEnabled("Remove"));

    // One column and no current cell: Edit is enabled, but Remove needs a current cell.
    buttons()->setColumnCount(1);
    buttons()->setCurrentCell(-1, -1);
    Menu(buttons());
    EXPECT_TRUE(prompt_.Menus().last().IsEnabled("Add New"));
    EXPECT_TRUE(prompt_.Menus().last().IsEnabled("Edit"));
    EXPECT_FALSE(prompt_.Menus().last().IsEnabled("Remove"));

    buttons()->setCurrentCell(0, 0);
    Menu(buttons());
    EXPECT_TRUE(prompt_.Menus().last().IsEnabled("Remove"));
}

TEST_F(PagesTest, AddNewRunsTheConnectionDialogWithTheCellSlotOff)
{
    // There is one existing button, T3 with id B1, so the new button gets B2.
    Load("<button pin=\"T3\">B1</button>");
    OnModal modal([](QWidget* widget) {
        auto* dialog = qobject_cast<morvel_gui::ButtonPin*>(widget);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "New Button Connection");
        dialog->form()->spinBoxButtonPin->setValue(7);
        QTest::mouseClick(dialog->form()->pushButtonOK, Qt::LeftButton);
    });
    Menu(buttons(), "Add New");
    // The new pin's column is added after T3.
    EXPECT_EQ(Headers(), (QStringList{"T3", "T7"}));
    EXPECT_EQ(buttons()->item(0, 1)->text(), "B2");
    // Written while the table's own slot was off, the options stay not given.
    EXPECT_EQ(buttons()->item(1, 1)->background(), NotSet);
    EXPECT_EQ(ui()->labelButtonNumber->text(), "2");
    EXPECT_TRUE(window_->IsModified());
    // And the slot is back: a user's edit makes the cell set.
    buttons()->item(2, 1)->setText("41");
    EXPECT_EQ(buttons()->item(2, 1)->background().color(), QColor(Qt::white));
}

TEST_F(PagesTest, DoubleClickEditsTheClickedConnection)
{
    Load("<button pin=\"T3\">B1</button><button pin=\"T4\">B2</button>");
    QString title;
    int pin = -1;
    OnModal modal([&](QWidget* widget) {
        auto* dialog = qobject_cast<morvel_gui::ButtonPin*>(widget);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        pin = dialog->form()->spinBoxButtonPin->value();
        dialog->form()->spinBoxButtonPin->setValue(9);
        QTest::mouseClick(dialog->form()->pushButtonOK, Qt::LeftButton);
    });
    // Double-clicking column 1 edits that column: the dialog opens on its pin 4, and the 9 entered
    // becomes the new header.
    emit buttons()->cellDoubleClicked(0, 1);
    EXPECT_EQ(title, "Edit Button Connection");
    EXPECT_EQ(pin, 4);
    EXPECT_EQ(Headers(), (QStringList{"T3", "T9"}));
    EXPECT_TRUE(window_->IsModified());
}

TEST_F(PagesTest, EditWithoutACurrentColumnEditsColumnZero)
{
    Load("<button pin=\"T3\">B1</button><button pin=\"T4\">B2</button>");
    int pin = -1;
    OnModal modal([&](QWidget* widget) {
        auto* dialog = qobject_cast<morvel_gui::ButtonPin*>(widget);
        ASSERT_NE(dialog, nullptr);
        pin = dialog->form()->spinBoxButtonPin->value();
        widget->close();
    });
    buttons()->setCurrentCell(-1, -1);
    // With no current cell, Edit opens column 0 and shows pin 3; closing without OK changes
    // nothing.
    Menu(buttons(), "Edit");
    EXPECT_EQ(pin, 3);
    EXPECT_FALSE(window_->IsModified());
}

struct ButtonRemoval
{
    // -1 means no current cell. question is the button id that the prompt names, and it is empty
    // when no prompt is expected.
    int column;
    QMessageBox::StandardButton answer;
    QString question;
    QStringList headers;
    QString buttonCount;
    int optionColumns;
};

class ButtonRemoveTest : public PagesTest, public ::testing::WithParamInterface<ButtonRemoval>
{
};

TEST_P(ButtonRemoveTest, RemoveAsksAndRecountsButtonsAndOptions)
{
    // The count label is set to 2 for the B ids only. The cases show that removing B1 drops the
    // count and the option columns to 1, while removing Lift changes neither.
    Load("<button pin=\"T3\">B1</button><button pin=\"T4\">Lift</button><button pin=\"T5\">B2</button>");
    ui()->labelButtonNumber->setText("2");
    ui()->tableWidgetButtonOption->setColumnCount(2);
    ui()->labelNumberOfOption->setText("2");
    buttons()->setCurrentCell(-1, -1);
    if (GetParam().column >= 0)
        buttons()->setCurrentCell(0, GetParam().column);
    prompt_.AnswerButton(GetParam().answer);
    Menu(buttons(), "Remove");
    if (GetParam().question.isEmpty()) {
        EXPECT_TRUE(prompt_.Messages().isEmpty());
    } else {
        ASSERT_EQ(prompt_.Messages().size(), 1);
        // The question names the button id of the current column.
        EXPECT_EQ(prompt_.Messages()[0].text,
                  "Are you sure you want to remove the option setting for index_number " +
                      GetParam().question + " ?");
    }
    EXPECT_EQ(Headers(), GetParam().headers);
    EXPECT_EQ(ui()->labelButtonNumber->text(), GetParam().buttonCount);
    EXPECT_EQ(ui()->tableWidgetButtonOption->columnCount(), GetParam().optionColumns);
    EXPECT_EQ(ui()->labelNumberOfOption->text(), QString::number(GetParam().optionColumns));
    // Only an actual removal, which leaves two headers, marks the document.
    EXPECT_EQ(window_->IsModified(), GetParam().headers.size() == 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonRemoveTest,
    ::testing::Values(ButtonRemoval{0, QMessageBox::Yes, "B1", {"T4", "T5"}, "1", 1},
                      ButtonRemoval{1, QMessageBox::Yes, "Lift", {"T3", "T5"}, "2", 2},
                      ButtonRemoval{0, QMessageBox::No, "B1", {"T3", "T4", "T5"}, "2", 2},
                      ButtonRemoval{-1, QMessageBox::Yes, "", {"T3", "T4", "T5"}, "2", 2}));

// ---- button options

TEST_F(PagesTest, ButtonOptionMenuOffersEditAndRemoveOnlyWithColumns)
{
    // Same rule as the connection menu: Edit needs a column, and Remove needs a current cell.
    Load();
    QTableWidget* options = ui()->tableWidgetButtonOption;
    Menu(options);
    EXPECT_EQ(prompt_.Menus().last().entries, (QStringList{"Add New", "Edit", "Remove"}));
    EXPECT_FALSE(prompt_.Menus().last().IsEnabled("Edit"));
    EXPECT_FALSE(prompt_.Menus().last().IsEnabled("Remove"));
    options->setColumnCount(1);
    options->setCurrentCell(-1, -1);
    Menu(options);
    EXPECT_TRUE(prompt_.Menus().last().IsEnabled("Edit"));
    EXPECT_FALSE(prompt_.Menus().last().IsEnabled("Remove"));
    options->setCurrentCell(0, 0);
    Menu(options);
    EXPECT_TRUE(prompt_.Menus().last().IsEnabled("Remove"));
}

TEST_F(PagesTest, ButtonOptionAddNewAndDoubleClickRunTheOptionEditor)
{
    Load("<button pin=\"T3\">B1</button><button pin=\"T4\">B2</button>");
    QTableWidget* options = ui()->tableWidgetButtonOption;
    {
        OnModal modal([](QWidget* widget) {
            auto* editor = qobject_cast<morvel_gui::ButtonOption*>(widget);
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->windowTitle(), "New Button M0 Option");
            // Pressing OK with the editor's defaults writes index 1.
            QTest::mouseClick(editor->form()->pushButtonOK, Qt::LeftButton);
        });
        Menu(options, "Add New");
    }
    ASSERT_EQ(options->columnCount(), 1);
    EXPECT_EQ(options->item(0, 0)->text(), "1");
    EXPECT_EQ(ui()->labelNumberOfOption->text(), "1");
    // Written with the table's own slot off, the options not given stay so.
    EXPECT_EQ(options->item(1, 0)->background().color(), QColor(Qt::darkGray));
    EXPECT_TRUE(window_->IsModified());

    QString title;
    OnModal modal([&](QWidget* widget) {
        auto* editor = qobject_cast<morvel_gui::ButtonOption*>(widget);
        ASSERT_NE(editor, nullptr);
        title = editor->windowTitle();
        editor->form()->checkBoxCr->setChecked(true);
        editor->form()->spinBoxCr->setValue(2);
        QTest::mouseClick(editor->form()->pushButtonOK, Qt::LeftButton);
    });
    // Double-clicking row 1 of column 0 edits that column in place: cr 2 is written there, the
    // cell becomes set, and no column is added.
    emit options->cellDoubleClicked(1, 0);
    EXPECT_EQ(title, "Edit Button M0 Option");
    EXPECT_EQ(options->item(1, 0)->text(), "2");
    EXPECT_NE(options->item(1, 0)->background().color(), QColor(Qt::darkGray));
    EXPECT_EQ(options->columnCount(), 1);
}

struct OptionRemoval
{
    int column;
    QMessageBox::StandardButton answer;
    QString question;
    QStringList indexes;
};

class ButtonOptionRemoveTest : public PagesTest, public ::testing::WithParamInterface<OptionRemoval>
{
};

TEST_P(ButtonOptionRemoveTest, RemoveAsksAboutTheIndexAndRecounts)
{
    Load();
    QTableWidget* options = ui()->tableWidgetButtonOption;
    // Two options, with indexes 1 and 2, and a count label to match.
    options->setColumnCount(2);
    ui()->labelNumberOfOption->setText("2");
    {
        // Filled as the document shows it, not as an edit.
        const QSignalBlocker blocker(options);
        options->setItem(0, 0, new QTableWidgetItem("1"));
        options->setItem(0, 1, new QTableWidgetItem("2"));
    }
    options->setCurrentCell(-1, -1);
    if (GetParam().column >= 0)
        options->setCurrentCell(0, GetParam().column);
    prompt_.AnswerButton(GetParam().answer);
    // Removing column 1 with Ok asks about index 2 and leaves only "1"; Cancel keeps both; with no
    // current cell nothing is asked.
    Menu(options, "Remove");
    if (GetParam().question.isEmpty()) {
        EXPECT_TRUE(prompt_.Messages().isEmpty());
    } else {
        ASSERT_EQ(prompt_.Messages().size(), 1);
        EXPECT_EQ(prompt_.Messages()[0].text,
                  "Are you sure you want to remove the option setting for index_number " +
                      GetParam().question + " ?");
    }
    QStringList indexes;
    for (int c = 0; c < options->columnCount(); ++c)
        indexes << options->item(0, c)->text();
    EXPECT_EQ(indexes, GetParam().indexes);
    EXPECT_EQ(ui()->labelNumberOfOption->text(), QString::number(indexes.size()));
    // The count label follows the column count either way, and only a removal marks the document.
    EXPECT_EQ(window_->IsModified(), indexes.size() == 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonOptionRemoveTest,
                         ::testing::Values(OptionRemoval{1, QMessageBox::Ok, "2", {"1"}},
                                           OptionRemoval{1, QMessageBox::Cancel, "2", {"1", "2"}},
                                           OptionRemoval{-1, QMessageBox::Ok, "", {"1", "2"}}));

// ---- page list and view

TEST_F(PagesTest, PageListMenuSwitchesButtonSupport)
{
    Load();
    ASSERT_FALSE(ui()->actionButtonSupport->isChecked());
    // The page list's menu has the single entry Button Support, which toggles the form's action.
    Menu(ui()->listWidget, "Button Support");
    EXPECT_EQ(prompt_.Menus().last().entries, QStringList{"Button Support"});
    EXPECT_TRUE(ui()->actionButtonSupport->isChecked());
    // Turning support on shows rows 7 to 10 and moves the page list to row 7; turning it off hides
    // them and returns to row 0.
    for (int row = 7; row <= 10; ++row)
        EXPECT_FALSE(ui()->listWidget->isRowHidden(row));
    EXPECT_EQ(ui()->listWidget->currentRow(), 7);
    EXPECT_TRUE(window_->IsModified());
    // The action belongs to the form and outlives the menu.
    Menu(ui()->listWidget, "Button Support");
    EXPECT_FALSE(ui()->actionButtonSupport->isChecked());
    for (int row = 7; row <= 10; ++row)
        EXPECT_TRUE(ui()->listWidget->isRowHidden(row));
    EXPECT_EQ(ui()->listWidget->currentRow(), 0);
}

TEST_F(PagesTest, ToolbarActionAndToolbarFollowEachOther)
{
    Load();
    // The window is shown and exposed so that isVisible reports the toolbar's real state.
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    // Checking and then unchecking makes a change happen whatever state the action started in.
    ui()->actionToolbar->setChecked(true);
    ui()->actionToolbar->setChecked(false);
    EXPECT_FALSE(ui()->mainToolBar->isVisible());
    ui()->actionToolbar->setChecked(true);
    EXPECT_TRUE(ui()->mainToolBar->isVisible());
    // Closed by other means, the action follows.
    ui()->mainToolBar->hide();
    EXPECT_FALSE(ui()->actionToolbar->isChecked());
}

TEST_F(PagesTest, FontTakesTheChosenFontAndCancelKeepsIt)
{
    Load();
    QFont chosen = window_->font();
    // Five points larger, so the change shows whatever the default size is.
    chosen.setPointSize(chosen.pointSize() + 5);
    prompt_.AnswerFont(chosen);
    ui()->actionFont_Size->trigger();
    EXPECT_EQ(window_->font().pointSize(), chosen.pointSize());
    // The second dialog has no new answer scripted and leaves the font as it was; both dialogs are
    // counted.
    ui()->actionFont_Size->trigger();
    EXPECT_EQ(prompt_.FontDialogs(), 2);
    EXPECT_EQ(window_->font().pointSize(), chosen.pointSize());
}

TEST_F(PagesTest, EveryPageMenuComesUpExactlyOnce)
{
    Load();
    // Each of the four widgets must add exactly one menu per request, so none is connected twice.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{eeprom(), buttons(), ui()->listWidget, ui()->tableSetupCommand}) {
        const int before = prompt_.Menus().size();
        Menu(widget);
        EXPECT_EQ(prompt_.Menus().size(), before + 1) << widget->objectName().toStdString();
    }
}

} // namespace
