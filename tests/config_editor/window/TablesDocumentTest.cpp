// Changes made in the tables and their dialogs reach the saved document and come back on reload.
#include "config_editor/dialogs/EditMetion.h"
#include "config_editor/dialogs/QuickFill.h"
#include "config_editor/support/OptionTables.h"
#include "config_editor/window/WindowFixture.h"
#include "ui_EditMetion.h"
#include "ui_QuickFill.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace option_tables;

namespace {

// Reads a file from the NIMBO_WINDOW_TEST_DATA folder. If the file cannot be opened, a non-fatal
// failure naming it is recorded and readAll on the unopened file gives empty bytes.
QByteArray Data(const char* name)
{
    QFile file(QStringLiteral(NIMBO_WINDOW_TEST_DATA "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Two m0_x_axis options: index 1 with cr 1, and index 2 with no commands. Load inserts them, so
// the X method table starts with two columns.
const QByteArray XOptions = "  <m0_option>\n"
                            "    <m0_x_axis>\n"
                            "      <index>\n"
                            "        <index_number>1</index_number>\n"
                            "        <cr>1</cr>\n"
                            "      </index>\n"
                            "      <index>\n"
                            "        <index_number>2</index_number>\n"
                            "      </index>\n"
                            "    </m0_x_axis>\n"
                            "  </m0_option>\n";

// Runs on the Panel.xml test data instead of FakeDocument text. The constructor stores a
// tool-chain folder that holds MORVEL_eeprom.c, and the NimboC solution, before any window is
// built.
class TablesDocumentTest : public WindowTest
{
protected:
    TablesDocumentTest()
    {
        // Cleared here so that Start reads the written panel.xml as it stands.
        fakeDocument_ = false;
        app_.write("toolchain/MORVEL_eeprom.c", Data("MORVEL_eeprom.c"));
        WriteConf("Morvel_Environment", app_.file("toolchain"));
        WriteConf("Nimbo_Solution", "NimboC");
    }
    void Load(const QByteArray& options = QByteArray())
    {
        QByteArray text = Data("Panel.xml");
        // QByteArray::replace puts the options in front of every "  <local_pattern>" with its
        // two-space indent. With the empty default nothing changes.
        text.replace("  <local_pattern>", options + "  <local_pattern>");
        // The same name SaveAndRead reads back, so a save overwrites this file.
        WriteConf("LastFile", Doc("panel.xml", text));
        Start();
        // On failure the window's status text is printed, which is where load errors show.
        ASSERT_TRUE(window_->IsDocumentLoaded()) << Status().toStdString();
    }
    // Saves (which reloads) and returns the saved text without white space.
    QString SaveAndRead()
    {
        EXPECT_TRUE(window_->IsModified());
        window_->Save();
        EXPECT_TRUE(window_->IsDocumentLoaded()) << Status().toStdString();
        EXPECT_FALSE(window_->IsModified());
        // Removing every whitespace character lets the checks ignore the writer's indentation:
        // "<index>\n  <index_number>3" becomes "<index><index_number>3".
        return QString::fromUtf8(app_.read("panel.xml")).remove(QRegularExpression("\\s"));
    }
};

// An option added from the editor with index 3 and cr 2 is saved. It carries the free pin row that
// AddRow creates (T0, Lift) and survives the reload.
TEST_F(TablesDocumentTest, NewOptionFromTheEditorIsSaved)
{
    Load();
    OnModal modal([&](QWidget* widget) {
        auto* editor = qobject_cast<EditMetion*>(widget);
        ASSERT_NE(editor, nullptr);
        editor->form()->spinindexNumber->setValue(3);
        editor->form()->checkBoxcr->setChecked(true);
        editor->form()->spincr->setValue(2);
        QTest::mouseClick(editor->form()->pushButtonAddRow, Qt::LeftButton);
        QTest::mouseClick(editor->form()->buttonOK, Qt::LeftButton);
    });
    prompt_.AnswerMenu("Add New");
    // Emitting the signal stands for a right click; prompt_ answers the menu with "Add New".
    emit ui()->tableXMethod->customContextMenuRequested(QPoint(2, 2));
    const QString saved = SaveAndRead();
    EXPECT_TRUE(
        saved.contains("<m0_x_axis><index><index_number>3</index_number><cr>2</cr><free_pin>"
                       "<nimbo_pin>T0</nimbo_pin><pin_function>Lift</pin_function></free_pin></index>"))
        << saved.toStdString();
    QTableWidget* table = ui()->tableXMethod;
    ASSERT_EQ(table->columnCount(), 1);
    EXPECT_EQ(ui()->labelXaxis->text(), "1");
    // After the reload the cr row (row 1) holds 2 and is set, while the cs row (row 2) holds a
    // value but is marked not set.
    EXPECT_EQ(Text(table, 1, 0), "2");
    EXPECT_FALSE(IsNotSet(table, 1, 0));
    EXPECT_TRUE(IsNotSet(table, 2, 0));
}

// Double-clicking column 0 edits index 1 to add g 2. Column 1 (index 2) is then made current and
// removed with Ok, so only index 1 is saved.
TEST_F(TablesDocumentTest, EditedAndRemovedOptionsAreSaved)
{
    Load(XOptions);
    QTableWidget* table = ui()->tableXMethod;
    ASSERT_EQ(table->columnCount(), 2);
    OnModal modal([&](QWidget* widget) {
        auto* editor = qobject_cast<EditMetion*>(widget);
        ASSERT_NE(editor, nullptr);
        editor->form()->checkBoxg->setChecked(true);
        editor->form()->sping->setValue(2);
        QTest::mouseClick(editor->form()->buttonOK, Qt::LeftButton);
    });
    emit table->cellDoubleClicked(0, 0);
    table->setCurrentCell(0, 1);
    prompt_.AnswerMenu("Remove");
    prompt_.AnswerButton(QMessageBox::Ok);
    emit table->customContextMenuRequested(QPoint(2, 2));
    const QString saved = SaveAndRead();
    EXPECT_TRUE(saved.contains("<m0_x_axis><index><index_number>1</index_number><cr>1</cr><g>2</g></index>"
                               "</m0_x_axis>"))
        << saved.toStdString();
    EXPECT_EQ(table->columnCount(), 1);
    EXPECT_EQ(ui()->labelXaxis->text(), "1");
}

// Quick Fill on the X pin table maps T10 and T11 onto X5 and X6. The pin columns follow the T
// numbers, so column 11 holds X6 after the reload.
TEST_F(TablesDocumentTest, QuickFillConnectionsAreSaved)
{
    Load();
    OnModal modal([&](QWidget* widget) {
        auto* fill = qobject_cast<QuickFill*>(widget);
        ASSERT_NE(fill, nullptr);
        fill->form()->spinTFirst->setValue(10);
        fill->form()->spinTSecond->setValue(11);
        fill->form()->spinXFirst->setValue(5);
        QTest::mouseClick(fill->form()->pushButtonSet, Qt::LeftButton);
    });
    prompt_.AnswerMenu("Quick Fill");
    emit ui()->tablepinX->customContextMenuRequested(QPoint(2, 2));
    const QString saved = SaveAndRead();
    EXPECT_TRUE(saved.contains("<nimbo_pin>T10</nimbo_pin><panel_pin>X5</panel_pin>")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("<nimbo_pin>T11</nimbo_pin><panel_pin>X6</panel_pin>"));
    EXPECT_EQ(Text(ui()->tablepinX, 0, 11), "X6");
    EXPECT_EQ(ui()->labelXnumber_of_electrode->text(), "4");
}

// Checking the 1LS box with 9 saves a coefficient inside pattern B. The new pattern row (SR) is
// saved after the existing RS, so the table reloads with two rows.
TEST_F(TablesDocumentTest, CoefficientsAndPatternRowsAreSaved)
{
    Load();
    ui()->checkBox1LS->setChecked(true);
    ui()->lineEdit1LS->setText("9");
    ui()->pushButtonAdd->click();
    QTableWidget* patterns = ui()->tableWidgetPattern;
    patterns->setItem(patterns->currentRow(), 0, new QTableWidgetItem("SR"));
    const QString saved = SaveAndRead();
    EXPECT_TRUE(saved.contains("<pattern>B<coefficient>9</coefficient></pattern>")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("<pattern>RS</pattern><pattern>SR</pattern>"));
    EXPECT_TRUE(ui()->checkBox1LS->isChecked());
    EXPECT_TRUE(ui()->lineEdit1LS->isEnabled());
    EXPECT_EQ(ui()->lineEdit1LS->text(), "9");
    EXPECT_FALSE(ui()->lineEdit0LS->isEnabled());
    EXPECT_EQ(patterns->rowCount(), 2);
}

// The X axis sets only cr 0 for index 1. The Y axis and the X water option set nothing, so their
// command rows come from the document's command defaults.
TEST_F(TablesDocumentTest, UnsetOptionCellsShowTheDefaultCommandAfterALoad)
{
    const QByteArray options = "  <m0_option>\n"
                               "    <m0_x_axis>\n"
                               "      <index><index_number>1</index_number><cr>0</cr></index>\n"
                               "    </m0_x_axis>\n"
                               "    <m0_y_axis>\n"
                               "      <index><index_number>1</index_number></index>\n"
                               "    </m0_y_axis>\n"
                               "    <m0_x_water>\n"
                               "      <index><index_number>1</index_number></index>\n"
                               "    </m0_x_water>\n"
                               "  </m0_option>\n";
    Load(options);
    // The document's m0_x_cmd is cr 1, cs 2, g 3 and its m0_y_cmd cr 2, cs 1, g 2; without an
    // m0_water_cmd the water command follows the X command.
    struct Row
    {
        QTableWidget* table;
        QStringList texts;
    };
    // Rows 1 to 3 hold cr, cs and g. For X, row 1 shows its own 0 while rows 2 and 3 show the
    // defaults 2 and 3. Y shows 2, 1, 2. X water copies the X command: 1, 2, 3.
    for (const Row& row : {Row{ui()->tableXMethod, {"0", "2", "3"}}, Row{ui()->tableYMethod, {"2", "1", "2"}},
                           Row{ui()->tableXWater, {"1", "2", "3"}}}) {
        ASSERT_EQ(row.table->columnCount(), 1) << row.table->objectName().toStdString();
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(row.table->item(r, 0)->text(), row.texts[r - 1])
                << row.table->objectName().toStdString() << " row " << r;
    }
    EXPECT_TRUE(IsNotSet(ui()->tableXMethod, 2, 0));
    EXPECT_FALSE(IsNotSet(ui()->tableXMethod, 1, 0));
    // Filling in default commands during a load does not count as an edit.
    EXPECT_FALSE(window_->IsModified());
}

} // namespace
