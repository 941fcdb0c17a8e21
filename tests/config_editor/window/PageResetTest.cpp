/*
 * Checks the pages that a new, empty document shows, and how the setup-command grid, the option
 * tables and the context menus follow later edits and loads. The reset tests point LastFile at a
 * file that is never written, so the failed load leaves the pages as the reset set them. In the
 * option tables a dark gray Dense6Pattern background marks a value that is not set and white marks
 * one that is, and the tests check that only user edits turn a cell white. The menu tests count
 * prompt_.Menus() to show that one request produces one menu, however often the document is
 * reloaded.
 */
#include "config_editor/window/WindowFixture.h"

#include <QApplication>
#include <QDate>
#include <QTest>

namespace {

TEST_F(WindowTest, ResetShowsAnEmptyDocumentForTheSolution)
{
    WriteConf("LastFile", app_.file("missing.xml"));
    Start();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(window_->windowTitle(), "Nimbo Config for NimboC");
    EXPECT_EQ(ui()->labelxmlFileName->text(), "Morvel");
    EXPECT_EQ(ui()->lineEditproject->text(), "Morvel");
    EXPECT_EQ(ui()->lineEditcustomer->text(), "Morvel");
    EXPECT_EQ(ui()->lineEditauthor->text(), "Morvel");
    EXPECT_EQ(ui()->lineEditedited_by->text(), "Morvel");
    // The reset writes today's day, month and year as plain numbers with no zero padding.
    EXPECT_EQ(ui()->labelday->text(), QString::number(today.day()));
    EXPECT_EQ(ui()->labelmonth->text(), QString::number(today.month()));
    EXPECT_EQ(ui()->labelyear->text(), QString::number(today.year()));
    EXPECT_EQ(ui()->spinBoxmajor->value(), 1);
    EXPECT_EQ(ui()->spinBoxminor->value(), 0);
    for (QTableWidget* table : {ui()->tablepinX, ui()->tablepinY}) {
        // Both pin tables reset to 48 visible columns headed T0 to T47, each with an item in row
        // 6.
        ASSERT_EQ(table->columnCount(), 48);
        for (int column = 0; column < 48; ++column) {
            EXPECT_FALSE(table->isColumnHidden(column));
            EXPECT_EQ(table->horizontalHeaderItem(column)->text(), QStringLiteral("T%1").arg(column));
            ASSERT_NE(table->item(6, column), nullptr);
        }
    }
    EXPECT_EQ(ui()->comboBoxXtype->currentText(), "R48");
    // All 5 IC solution entries are present, but none is selected.
    EXPECT_EQ(ui()->comboBoxICSolution->currentIndex(), -1);
    EXPECT_EQ(ui()->comboBoxICSolution->count(), 5);
    // Both pin tabs are named after the R48 type, with the suffixes -0 and -1.
    EXPECT_EQ(ui()->tabPin->tabText(0), "R48-0");
    EXPECT_EQ(ui()->tabPin->tabText(1), "R48-1");
    EXPECT_EQ(ui()->comboBoxButtonTypes->currentText(), "R48");
    EXPECT_EQ(ui()->tableWidgetButtonConnection->columnCount(), 0);
    EXPECT_TRUE(ui()->tableXWater->isEnabled());
    EXPECT_TRUE(window_->HasSetupCommandMenu());
    EXPECT_EQ(ui()->lineEditLL2->text(), "16");
    // LL2 shows 16 but cannot be edited, while m1_lift stays editable.
    EXPECT_FALSE(ui()->lineEditLL2->isEnabled());
    EXPECT_TRUE(ui()->lineEditm1_lift->isEnabled());
}

TEST_F(WindowTest, SetupCommandGridHoldsCombosAndPlaceholders)
{
    WriteConf("LastFile", app_.file("missing.xml"));
    Start();
    QTableWidget* grid = ui()->tableSetupCommand;
    // The item count for each row's combos; every combo in the same row has the same count.
    const int valueCounts[] = {4, 2, 2, 2, 4, 2, 4};
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
            // Combos sit in columns 0, 1 and 4 and in all of rows 1 and 6. For example, row 2
            // column 2 holds a placeholder label, while row 1 column 2 holds a combo with 2 items.
            const bool combo = column == 0 || column == 1 || column == 4 || row == 1 || row == 6;
            QWidget* cell = grid->cellWidget(row, column);
            ASSERT_NE(cell, nullptr);
            if (combo) {
                auto* box = qobject_cast<QComboBox*>(cell);
                ASSERT_NE(box, nullptr) << row << "," << column;
                EXPECT_EQ(box->count(), valueCounts[row]);
                EXPECT_EQ(box->currentIndex(), 0);
            } else {
                auto* label = qobject_cast<QLabel*>(cell);
                ASSERT_NE(label, nullptr);
                // Placeholders are labels drawn in dim gray.
                EXPECT_EQ(label->styleSheet(), "background-color:dimgray;");
            }
        }
    }
}

TEST_F(WindowTest, XCommandIsFollowedByTheWaterCommandUntilItIsShown)
{
    WriteConf("LastFile", Doc("a.xml", FakeDocument::Text("R48", "R48")));
    Start();
    // The water column starts hidden, and it is while it stays hidden that the X command drives
    // it.
    ASSERT_FALSE(window_->IsWaterCommandShown());
    auto* x = qobject_cast<QComboBox*>(ui()->tableSetupCommand->cellWidget(0, 0));
    auto* water = qobject_cast<QComboBox*>(ui()->tableSetupCommand->cellWidget(0, 4));
    // Option tables as a document shows them: one not-set cr cell and one set one.
    for (QTableWidget* table : {ui()->tableXMethod, ui()->tableXWater})
        window_->WithCellSlotSuspended(table, [table] {
            // The cells are filled with the cell slot suspended, so these writes are not taken as
            // user edits, which would turn them white.
            table->setColumnCount(2);
            auto* notSet = new QTableWidgetItem("0");
            notSet->setBackground(QBrush(Qt::darkGray, Qt::Dense6Pattern));
            table->setItem(1, 0, notSet);
            auto* set = new QTableWidgetItem("1");
            set->setBackground(QBrush(Qt::white));
            table->setItem(1, 1, set);
        });
    // Choosing index 2 shows "2" in the water combo. The not-set cr cells take that value, while
    // the set cell in column 1 keeps its "1".
    x->setCurrentIndex(2);
    EXPECT_EQ(water->currentText(), "2");
    EXPECT_EQ(ui()->tableXMethod->item(1, 0)->text(), "2");
    EXPECT_EQ(ui()->tableXMethod->item(1, 1)->text(), "1");
    EXPECT_EQ(ui()->tableXWater->item(1, 0)->text(), "2");
    // Inherited values leave the cells not set.
    EXPECT_EQ(ui()->tableXMethod->item(1, 0)->background().color(), QColor(Qt::darkGray));
    EXPECT_EQ(ui()->tableXWater->item(1, 0)->background().color(), QColor(Qt::darkGray));
    EXPECT_TRUE(window_->IsModified());

    // Once the water command is shown it keeps its own value, so moving X to index 3 leaves it at
    // "2".
    window_->OpenWaterAdd();
    x->setCurrentIndex(3);
    EXPECT_EQ(water->currentText(), "2");
}

TEST_F(WindowTest, OptionCellEditedByTheUserIsSet)
{
    WriteConf("LastFile", Doc("a.xml", FakeDocument::Text("R48", "R48")));
    Start();
    for (QTableWidget* table : {ui()->tableXMethod, ui()->tableYMethod, ui()->tableXWater, ui()->tableYWater,
                                ui()->tableWidgetButtonOption, ui()->tableWidgetButtonConnection}) {
        table->setColumnCount(1);
        auto* item = new QTableWidgetItem("0");
        item->setBackground(QBrush(Qt::darkGray, Qt::Dense6Pattern));
        table->setItem(1, 0, item);
        // With the slot on, a text change counts as a user edit and turns the cell white; the same
        // holds in all six tables.
        item->setText("3");
        EXPECT_EQ(item->background().color(), QColor(Qt::white)) << table->objectName().toStdString();
    }
}

TEST_F(WindowTest, PatternRowsFollowTheNextDocument)
{
    WriteConf("LastFile", Doc("a.xml", FakeDocument::Text("R48", "R48")));
    Start();
    // Document A checks a row; the next load unchecks it and shows B's coefficient.
    ui()->checkBox1LS->setChecked(true);
    ui()->lineEdit1LS->setEnabled(true);
    ui()->lineEdit1LS->setText("40");
    ASSERT_TRUE(window_->OpenFile(Doc("b.xml", FakeDocument::Text("R48", "R48"))));
    EXPECT_FALSE(ui()->checkBox1LS->isChecked());
    EXPECT_FALSE(ui()->lineEdit1LS->isEnabled());
    // The load also copies m1_lift's value into the unchecked row's edit box.
    EXPECT_EQ(ui()->lineEdit1LS->text(), ui()->lineEditm1_lift->text());
}

TEST_F(WindowTest, SetupCommandMenuFollowsTheSolutionAndExistsOnce)
{
    const QString path = Doc("a.xml", FakeDocument::Text("R48", "R48"));
    WriteConf("LastFile", path);
    Start();
    // Reloads must not stack menu connections: after three of them a single request still records
    // exactly one menu.
    for (int reload = 0; reload < 3; ++reload)
        window_->OpenFile(path);
    emit ui()->tableSetupCommand->customContextMenuRequested(QPoint(1, 1));
    EXPECT_EQ(prompt_.Menus().size(), 1);

    // Under NimboD the water tables are disabled and the grid has no menu, so the request below
    // adds nothing.
    WriteConf("Nimbo_Solution", "NimboD");
    window_->OpenFile(path);
    EXPECT_FALSE(ui()->tableXWater->isEnabled());
    EXPECT_FALSE(ui()->tableYWater->isEnabled());
    EXPECT_FALSE(window_->HasSetupCommandMenu());
    emit ui()->tableSetupCommand->customContextMenuRequested(QPoint(1, 1));
    EXPECT_EQ(prompt_.Menus().size(), 1);

    WriteConf("Nimbo_Solution", "NimboC");
    // Back on NimboC, two reloads restore the menu once, so the next request adds exactly one
    // more.
    window_->OpenFile(path);
    window_->OpenFile(path);
    emit ui()->tableSetupCommand->customContextMenuRequested(QPoint(1, 1));
    EXPECT_EQ(prompt_.Menus().size(), 2);
}

TEST_F(WindowTest, SetupCommandMenuAddsAndRemovesTheWaterCommand)
{
    WriteConf("LastFile", Doc("a.xml", FakeDocument::Text("R48", "R48")));
    Start();
    ASSERT_TRUE(ui()->tableSetupCommand->isColumnHidden(4));
    // AnswerMenu scripts the entry that the next menu returns.
    prompt_.AnswerMenu("Add m0_water_cmd");
    emit ui()->tableSetupCommand->customContextMenuRequested(QPoint(1, 1));
    const ScriptedPrompt::MenuSeen added = prompt_.Menus().last();
    EXPECT_EQ(added.entries, (QStringList{"Add m0_water_cmd", "Remove m0_water_cmd"}));
    EXPECT_TRUE(added.IsEnabled("Add m0_water_cmd"));
    // While column 4 is hidden only Add is enabled.
    EXPECT_FALSE(added.IsEnabled("Remove m0_water_cmd"));
    EXPECT_FALSE(ui()->tableSetupCommand->isColumnHidden(4));
    EXPECT_TRUE(window_->IsWaterCommandShown());
    EXPECT_TRUE(window_->IsModified());

    prompt_.AnswerMenu("Remove m0_water_cmd");
    emit ui()->tableSetupCommand->customContextMenuRequested(QPoint(1, 1));
    // With the column shown the menu disables Add, and choosing Remove hides column 4 again.
    EXPECT_FALSE(prompt_.Menus().last().IsEnabled("Add m0_water_cmd"));
    EXPECT_TRUE(ui()->tableSetupCommand->isColumnHidden(4));
    EXPECT_TRUE(window_->IsWaterCommandShown());
}

} // namespace
