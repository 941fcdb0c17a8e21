/*
 * Checks how nimbo blocks move between the document and the pin editor. Load places each
 * connection's panel pin in the table column given by the number in its nimbo_pin, and fills the
 * type, spi bus and electrode widgets. Save rebuilds the nimbo elements from those widgets. The
 * first block uses the X widgets and every later block the Y widgets. Builders assemble the nimbo
 * and connection text, FilledColumns reads back the first table row, and the log and saved text
 * show what was refused, overwritten or left out.
 */
#include "DocumentFixture.h"

#include "config_editor/model/NimboPinNode.h"
#include "config_editor/model/PathRegistry.h"

#include <QTableWidget>

using namespace morvel_gui;

namespace {

std::string Nimbo(const std::string& type, const std::string& connections, const std::string& spi = "0")
{
    // Every block built here gets 3 electrodes; only the type, the spi bus and the connections
    // vary.
    return "<nimbo><type>" + type + "</type><number_of_electrode>3</number_of_electrode><spi_bus>" + spi +
           "</spi_bus>" + connections + "</nimbo>";
}

std::string Connection(const std::string& pin, const std::string& panel, const std::string& options = "")
{
    // The option element is written only when options text is given.
    return "<connection><nimbo_pin>" + pin + "</nimbo_pin><panel_pin>" + panel + "</panel_pin>" +
           (options.empty() ? "" : "<option>" + options + "</option>") + "</connection>";
}

// The columns of the X pin table whose panel-pin cell holds text, as "column=text".
std::vector<std::string> FilledColumns(QTableWidget* table)
{
    std::vector<std::string> filled;
    // Cells that were never created come back as null and are skipped, as are empty ones.
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem* item = table->item(0, column);
        if (item && !item->text().isEmpty())
            filled.push_back(std::to_string(column) + "=" + item->text().toStdString());
    }
    return filled;
}

class PinNodeTest : public DocumentFixture
{
};

struct PinCase
{
    const char* name;
    // name is the gtest case name, pin the nimbo_pin text, filled the expected "column=text" list,
    // and reported whether the no-column warning is expected.
    const char* pin;
    std::vector<std::string> filled;
    bool reported;
};

class PinTexts : public PinNodeTest, public ::testing::WithParamInterface<PinCase>
{
};

TEST_P(PinTexts, PlacesThePinByItsNumberOrReportsIt)
{
    const PinCase& c = GetParam();
    ASSERT_TRUE(Load({{"nimbo", Nimbo("R32", Connection(c.pin, "X7"))}}));
    EXPECT_EQ(FilledColumns(ui()->tablepinX), c.filled);
    const std::string warning = std::string("Warning: nimbo\\connection\\nimbo_pin ") + c.pin +
                                " has no column in the pin table and is left out";
    const std::vector<std::string> log = ValidationLogLines();
    // The warning must appear exactly once when reported and not at all otherwise.
    EXPECT_EQ(std::count(log.begin(), log.end(), warning), c.reported ? 1 : 0);
}

// The first character is passed over and the rest is taken as the column number, so T5 and X5 both
// land in column 5. A lone letter, column 60, -1, a non-number or a twenty-digit number each give
// the warning and fill nothing.
INSTANTIATE_TEST_SUITE_P(
    Pins, PinTexts,
    ::testing::Values(PinCase{"T5", "T5", {"5=X7"}, false}, PinCase{"X5", "X5", {"5=X7"}, false},
                      PinCase{"OneCharacter", "T", {}, true}, PinCase{"OutsideTable", "T60", {}, true},
                      PinCase{"Negative", "T-1", {}, true}, PinCase{"NotANumber", "Tx", {}, true},
                      PinCase{"Huge", "T99999999999999999999", {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PinNodeTest, FirstBlockUsesXWidgetsLaterBlocksY)
{
    ASSERT_TRUE(Load({{"nimbo", Nimbo("R32", Connection("T1", "X1")) + Nimbo("W48", Connection("T2", "Y2")) +
                                    Nimbo("R44", Connection("T3", "Y3"), "1")}}));
    EXPECT_EQ(ui()->comboBoxXtype->currentText(), "R32");
    EXPECT_EQ(FilledColumns(ui()->tablepinX), std::vector<std::string>{"1=X1"});
    // The third block is shown over the second.
    EXPECT_EQ(ui()->comboBoxYtype->currentText(), "R44");
    EXPECT_EQ(ui()->comboBoxYspi_bus->currentText(), "1");
    EXPECT_EQ(FilledColumns(ui()->tablepinY), (std::vector<std::string>{"2=Y2", "3=Y3"}));
    EXPECT_EQ(ui()->labelXnumber_of_electrode->text(), "3");

    const std::string saved = Save();
    // Second and third block both take what the Y widgets hold.
    const size_t second = saved.find("<type>R44</type>");
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(saved.find("<type>R44</type>", second + 1), std::string::npos);
    EXPECT_NE(saved.find("<type>R32</type>"), std::string::npos);
}

TEST_F(PinNodeTest, EmptyTypeLeavesThePinTableUnfilled)
{
    // With no type, the connections are not shown in the table.
    ASSERT_TRUE(Load({{"nimbo", Nimbo("", Connection("T1", "X1"))}}));
    EXPECT_TRUE(FilledColumns(ui()->tablepinX).empty());
}

TEST_F(PinNodeTest, UnknownTypeLeavesNoSelectionAndSaveKeepsTheStoredType)
{
    // Index 1 is set before Load so that the test can see Load leave it alone.
    ui()->comboBoxXspi_bus->setCurrentIndex(1);
    ASSERT_TRUE(Load({{"nimbo", Nimbo("Q99", Connection("T1", "X1"), "7")}}));
    EXPECT_EQ(ui()->comboBoxXtype->currentIndex(), -1);
    // An spi_bus that is no item leaves the box as it was.
    EXPECT_EQ(ui()->comboBoxXspi_bus->currentIndex(), 1);
    const std::string saved = Save();
    // The type box has no selection, yet the stored type Q99 is saved.
    EXPECT_NE(saved.find("<type>Q99</type>"), std::string::npos);
}

TEST_F(PinNodeTest, RebuildsConnectionsFromTheTable)
{
    ASSERT_TRUE(
        Load({{"nimbo", "<nimbo><connection><nimbo_pin>T4</nimbo_pin><panel_pin>X4</panel_pin><option>"
                        "<m0_y_water_function>9</m0_y_water_function><m0_x_lift>1</m0_x_lift></option>"
                        "</connection><type>R32</type><number_of_electrode>3</number_of_electrode>"
                        "<spi_bus>0</spi_bus>" +
                            Connection("T2", "X2") + "</nimbo>"}}));
    QTableWidget* table = ui()->tablepinX;
    // Option text without a panel pin gives no connection.
    table->item(3, 7)->setText("5");
    ui()->comboBoxXtype->setCurrentIndex(ui()->comboBoxXtype->findText("W32"));
    ui()->labelXnumber_of_electrode->setText("12");
    const std::string saved = Save();
    // The saved block puts type, electrode count and spi bus first, then the connections in column
    // order, T2 before T4. T4's options are kept, but in a different order from the input.
    EXPECT_EQ(ElementText(saved, "nimbo"), "<nimbo>\n"
                                           "    <type>W32</type>\n"
                                           "    <number_of_electrode>12</number_of_electrode>\n"
                                           "    <spi_bus>0</spi_bus>\n"
                                           "    <connection>\n"
                                           "      <nimbo_pin>T2</nimbo_pin>\n"
                                           "      <panel_pin>X2</panel_pin>\n"
                                           "    </connection>\n"
                                           "    <connection>\n"
                                           "      <nimbo_pin>T4</nimbo_pin>\n"
                                           "      <panel_pin>X4</panel_pin>\n"
                                           "      <option>\n"
                                           "        <m0_x_lift>1</m0_x_lift>\n"
                                           "        <m0_y_water_function>9</m0_y_water_function>\n"
                                           "      </option>\n"
                                           "    </connection>\n"
                                           "  </nimbo>");
}

TEST_F(PinNodeTest, TwoConnectionsForOnePinBothRecordedLaterWins)
{
    ASSERT_TRUE(Load({{"nimbo", Nimbo("R32", Connection("T3", "X1") + Connection("T3", "X2"))}}));
    const auto node = boost::dynamic_pointer_cast<NimboPinNode>(GetNodeByPath("nimbo"));
    ASSERT_TRUE(node);
    // Both connection records are kept on the node, but the table shows the later panel pin X2,
    // and only one T3 connection is saved.
    EXPECT_EQ(node->ConnectionRecords().size(), 2u);
    EXPECT_EQ(FilledColumns(ui()->tablepinX), std::vector<std::string>{"3=X2"});
    const std::string saved = Save();
    EXPECT_EQ(saved.find("<nimbo_pin>T3</nimbo_pin>"), saved.rfind("<nimbo_pin>T3</nimbo_pin>"));
}

TEST_F(PinNodeTest, HiddenColumnsAreLeftOutOfTheSave)
{
    ASSERT_TRUE(Load({{"nimbo", Nimbo("R32", Connection("T1", "X1") + Connection("T30", "X30"))}}));
    // After columns 20 to 47 are hidden, Save is expected to clear their cells in rows 0 to 6 and
    // to leave their connections out.
    for (int column = 20; column < 48; ++column)
        ui()->tablepinX->setColumnHidden(column, true);
    const std::string saved = Save();
    for (int column = 20; column < 48; ++column) {
        for (int row = 0; row < 7; ++row)
            EXPECT_TRUE(ui()->tablepinX->item(row, column)->text().isEmpty());
    }
    EXPECT_NE(saved.find("<panel_pin>X1</panel_pin>"), std::string::npos);
    EXPECT_EQ(saved.find("<panel_pin>X30</panel_pin>"), std::string::npos);
}

TEST_F(PinNodeTest, MissingPanelPinRefusesTheDocument)
{
    // A connection without panel_pin fails the count check, so Load refuses the document.
    EXPECT_FALSE(Load({{"nimbo", Nimbo("R32", "<connection><nimbo_pin>T1</nimbo_pin></connection>")}}));
    EXPECT_TRUE(StatusText().contains("Error: nimbo\\connection\\panel_pin should exist 1 time!"));
}

} // namespace
