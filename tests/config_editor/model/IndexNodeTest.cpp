/*
 * Tests index-table nodes. Each index element of an axis becomes a column of a form table, its
 * child values fill fixed rows, and Save writes the columns back. LoadAxis wraps an axis body in
 * m0_option and loads the full document. The tests then read cells, the absent mark, hidden rows
 * and the count label, and compare the saved m0_option text.
 */
#include "DocumentFixture.h"

#include "config_editor/model/FormCells.h"

#include <QTableWidget>

using namespace morvel_gui;

namespace {

class IndexNodeTest : public DocumentFixture
{
protected:
    // The axis defaults to m0_x_axis; passing another name, such as m0_y_water, fills a different
    // table.
    bool LoadAxis(const std::string& axisBody, const std::string& axis = "m0_x_axis")
    {
        return Load({{"m0_option", "<m0_option><" + axis + ">" + axisBody + "</" + axis + "></m0_option>"}});
    }
    static std::string FreePin(const std::string& pin, const std::string& function)
    {
        return "<free_pin><nimbo_pin>" + pin + "</nimbo_pin><pin_function>" + function +
               "</pin_function></free_pin>";
    }
    // A cell of tableXMethod.
    QTableWidgetItem* X(int row, int column) { return ui()->tableXMethod->item(row, column); }
};

// Row 0 holds index_number, row 3 holds g, and rows 5 and 6 hold the first free pin's pin and
// function. The pin cell is read-only. The second index has no free pin, so its row 5 cell is
// marked absent. Rows for only one free pin are shown, so row 7 onward stays hidden.
TEST_F(IndexNodeTest, ShowsIndexesAsColumnsWithTheAbsentMark)
{
    ASSERT_TRUE(LoadAxis("<index><index_number>3</index_number><cr></cr><g>2</g>" + FreePin("T1", "F1") +
                         "</index><index><index_number></index_number></index>"));
    QTableWidget* table = ui()->tableXMethod;
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(ui()->labelXaxis->text(), "2");
    EXPECT_EQ(X(0, 0)->text(), "3");
    EXPECT_FALSE(IsAbsentMarked(X(0, 0)));
    // An empty cr and an absent cs both show "0" on the mark.
    for (int row : {1, 2, 4}) {
        EXPECT_EQ(X(row, 0)->text(), "0");
        EXPECT_TRUE(IsAbsentMarked(X(row, 0)));
        EXPECT_EQ(X(row, 0)->background().style(), Qt::Dense6Pattern);
    }
    EXPECT_EQ(X(3, 0)->text(), "2");
    EXPECT_EQ(X(5, 0)->text(), "T1");
    EXPECT_EQ(X(6, 0)->text(), "F1");
    EXPECT_FALSE(X(5, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(IsAbsentMarked(X(5, 1)));
    EXPECT_FALSE(table->isRowHidden(5));
    EXPECT_FALSE(table->isRowHidden(6));
    EXPECT_TRUE(table->isRowHidden(7));

    // Absent-marked cells are left out of the save, so the empty cr is dropped, and the empty
    // index_number is written as 0.
    const std::string saved = ElementText(Save(), "m0_option");
    EXPECT_EQ(saved, "<m0_option>\n"
                     "    <m0_x_axis>\n"
                     "      <index>\n"
                     "        <index_number>3</index_number>\n"
                     "        <g>2</g>\n"
                     "        <free_pin>\n"
                     "          <nimbo_pin>T1</nimbo_pin>\n"
                     "          <pin_function>F1</pin_function>\n"
                     "        </free_pin>\n"
                     "      </index>\n"
                     "      <index>\n"
                     "        <index_number>0</index_number>\n"
                     "      </index>\n"
                     "    </m0_x_axis>\n"
                     "  </m0_option>");
}

// A white background marks the cell as edited, so it is saved even when empty. Row 1 is saved as
// cr 2, and the emptied row 2 as a self-closing cs.
TEST_F(IndexNodeTest, EditedCellIsSavedEvenWhenEmpty)
{
    ASSERT_TRUE(LoadAxis("<index><index_number>1</index_number></index>"));
    // The editor's cell-change handler repaints an edited cell white.
    X(1, 0)->setBackground(QBrush(Qt::white));
    X(1, 0)->setText("2");
    X(2, 0)->setBackground(QBrush(Qt::white));
    X(2, 0)->setText("");
    const std::string saved = Save();
    EXPECT_NE(saved.find("<index_number>1</index_number>\n        <cr>2</cr>\n        <cs />"),
              std::string::npos)
        << saved;
}

// The columns have two, zero and five free pins, so all ten free-pin rows (5 to 14) are shown.
// Columns without a pin in a row hold empty, absent-marked cells. Five pins raise no warning.
TEST_F(IndexNodeTest, FreePinRowsFollowTheWidestIndex)
{
    std::string five;
    for (int i = 0; i < 5; ++i)
        five += FreePin("T" + std::to_string(i), "F");
    ASSERT_TRUE(LoadAxis("<index><index_number>0</index_number>" + FreePin("T8", "A") + FreePin("T9", "B") +
                             "</index><index><index_number>1</index_number></index><index><index_number>2"
                             "</index_number>" +
                             five + "</index>",
                         "m0_y_water"));
    QTableWidget* table = ui()->tableYWater;
    EXPECT_EQ(table->columnCount(), 3);
    EXPECT_EQ(ui()->labelYwater->text(), "3");
    for (int row = 5; row < 15; ++row) {
        EXPECT_FALSE(table->isRowHidden(row)) << row;
        EXPECT_TRUE(table->item(row, 1)->text().isEmpty());
        EXPECT_TRUE(IsAbsentMarked(table->item(row, 1)));
    }
    EXPECT_TRUE(ValidationLogLines().empty());
}

// With six pins the table keeps 15 rows. Pins fill rows 5, 7, 9, 11 and 13, so row 13 holds the
// fifth pin, T4. One warning says the rest were dropped.
TEST_F(IndexNodeTest, SixthFreePinIsReported)
{
    std::string six;
    for (int i = 0; i < 6; ++i)
        six += FreePin("T" + std::to_string(i), "F");
    ASSERT_TRUE(LoadAxis("<index><index_number>0</index_number>" + six + "</index>"));
    EXPECT_EQ(ui()->tableXMethod->rowCount(), 15);
    EXPECT_EQ(ui()->tableXMethod->item(13, 0)->text(), "T4");
    EXPECT_EQ(ValidationLogLines(),
              std::vector<std::string>{
                  "Warning: m0_option\\m0_x_axis\\index\\free_pin has more than five elements; "
                  "only the first five are kept"});
}

// An axis with no index gives zero columns, a label of 0, all free-pin rows hidden and one
// warning. Nothing is written, so m0_option is absent from the save.
TEST_F(IndexNodeTest, AxisWithoutIndexIsNotWritten)
{
    ASSERT_TRUE(LoadAxis(""));
    EXPECT_EQ(ui()->tableXMethod->columnCount(), 0);
    EXPECT_EQ(ui()->labelXaxis->text(), "0");
    for (int row = 5; row < 15; ++row)
        EXPECT_TRUE(ui()->tableXMethod->isRowHidden(row));
    EXPECT_EQ(ValidationLogLines(),
              std::vector<std::string>{"Warning: m0_option\\m0_x_axis hasn't any available content!"});
    EXPECT_EQ(ElementText(Save(), "m0_option"), "");
}

// Only index children are read as columns, and unknown children inside an index are dropped.
// Foreign elements and stray text never reach the save.
TEST_F(IndexNodeTest, ForeignChildrenAreNotReadAsIndexesNorWrittenBack)
{
    ASSERT_TRUE(LoadAxis("<index><index_number>4</index_number><foo>1</foo></index><bar><index_number>9"
                         "</index_number></bar>stray"));
    EXPECT_EQ(ui()->tableXMethod->columnCount(), 1);
    const std::string saved = Save();
    EXPECT_EQ(saved.find("foo"), std::string::npos);
    EXPECT_EQ(saved.find("bar"), std::string::npos);
    EXPECT_EQ(saved.find("stray"), std::string::npos);
}

// Each index needs exactly one index_number. Without it the load fails and the count error appears
// in the status pane.
TEST_F(IndexNodeTest, MissingIndexNumberRefusesTheDocument)
{
    EXPECT_FALSE(LoadAxis("<index><cr>1</cr></index>"));
    EXPECT_TRUE(
        StatusText().contains("Error: m0_option\\m0_x_axis\\index\\index_number should exist 1 time!"));
}

// The document is built without m0_option and nimbo, then nimbo and the axis are inserted before
// eprom_param by hand, which puts m0_option out of the default order. Save writes m0_option after
// eprom_param and directly before local_pattern. Clearing the table's columns then removes the
// element completely.
TEST_F(IndexNodeTest, OptionsMoveBeforeLocalPatternAndEmptyTablesDropThem)
{
    const std::string axis = "<m0_option><m0_x_axis><index><index_number>1</index_number></index></m0_x_axis>"
                             "</m0_option>";
    ASSERT_TRUE(LoadText(DocumentText({{"m0_option", ""}, {"nimbo", ""}})
                             .insert(DocumentText({{"m0_option", ""}, {"nimbo", ""}}).find("  <eprom_param>"),
                                     "  "
                                     "<nimbo><type>R32</type><number_of_electrode>1</"
                                     "number_of_electrode><spi_bus>0</spi_bus></nimbo>\n" +
                                         axis + "\n")));
    std::string saved = Save();
    EXPECT_LT(saved.find("<eprom_param>"), saved.find("<m0_option>"));
    EXPECT_NE(saved.find("</m0_option>\n  <local_pattern>"), std::string::npos);

    ui()->tableXMethod->setColumnCount(0);
    saved = Save();
    EXPECT_EQ(saved.find("m0_option"), std::string::npos);
}

// A column filled by hand, with only row 0 unmarked, creates a new m0_y_axis element holding that
// index, although the loaded document had none.
TEST_F(IndexNodeTest, NewAxisTableCreatesItsElement)
{
    ASSERT_TRUE(Load());
    QTableWidget* table = ui()->tableYMethod;
    table->setColumnCount(1);
    for (int row = 0; row < 15; ++row) {
        auto* item = new QTableWidgetItem(row == 0 ? "7" : "");
        if (row > 0)
            MarkAbsent(item);
        table->setItem(row, 0, item);
    }
    const std::string saved = Save();
    EXPECT_NE(
        saved.find("<m0_option>\n    <m0_y_axis>\n      <index>\n        <index_number>7</index_number>"),
        std::string::npos);
}

// Button options use their own table and row layout. Here pl is row 2 and g is row 4, where the
// axis layout has g at row 3, and the absent row 1 is not written. The saved index sits directly
// under the buttons' m0_option.
TEST_F(IndexNodeTest, ButtonOptionsUseTheirOwnRows)
{
    ASSERT_TRUE(
        Load({{"buttons", "<buttons><type>R32</type><number_of_buttons>0</number_of_buttons><spi_bus>0"
                          "</spi_bus><m0_option><index><index_number>1</index_number><pl>1</pl><g>3</g>"
                          "</index></m0_option><default_threshold><thresh_press>50</thresh_press>"
                          "<thresh_release>45</thresh_release></default_threshold><default_m0_b_cmd>"
                          "<cr>0</cr></default_m0_b_cmd><default_sensitivity><sw_gain>0</sw_gain>"
                          "</default_sensitivity><eprom_param><option><name>EEP_BUTTON_SCAN</name>"
                          "<value>0</value></option></eprom_param><sense_pattern><length>2</length>"
                          "<pattern>RS</pattern></sense_pattern></buttons>"}}));
    QTableWidget* table = ui()->tableWidgetButtonOption;
    EXPECT_EQ(ui()->labelNumberOfOption->text(), "1");
    EXPECT_EQ(table->item(2, 0)->text(), "1");
    EXPECT_EQ(table->item(4, 0)->text(), "3");
    EXPECT_TRUE(IsAbsentMarked(table->item(1, 0)));
    const std::string saved = Save();
    EXPECT_NE(
        saved.find("<m0_option>\n      <index>\n        <index_number>1</index_number>\n        <pl>1</pl>\n"
                   "        <g>3</g>\n      </index>\n    </m0_option>"),
        std::string::npos);
}

} // namespace
