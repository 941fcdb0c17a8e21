/*
 * Tests how the IC-solution combo, the X and Y type combos, the button type and the EEPROM table's
 * value keep each other in step. Choosing an IC item sets both types, hides the pin columns a type
 * lacks, picks the SPI buses, fills the button types and the tab titles, and writes the EEPROM
 * value. A value typed into the EEPROM cell selects the matching item in turn. Narrowing a type
 * while pins or buttons lie outside it asks first, and a No answer leaves the type and the tables
 * as they were. Small free helpers read combo items, hidden columns and the EEPROM cell.
 */
#include "config_editor/window/TypeCodes.h"
#include "config_editor/window/WindowFixture.h"

namespace {

QStringList Items(QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Returns the hidden column indexes in ascending order, for comparison with a literal list.
QList<int> HiddenColumns(QTableWidget* table)
{
    QList<int> hidden;
    for (int column = 0; column < table->columnCount(); ++column) {
        if (table->isColumnHidden(column))
            hidden << column;
    }
    return hidden;
}

// Reads row 0, column 1 of the EEPROM table, the cell the IC-solution combo writes and watches. It
// needs a loaded document so that the item exists.
QString EepromValue(Ui::NimboConfigClass* ui)
{
    return ui->tableWidgetEEPRom->item(0, 1)->text();
}

// IC item 4 gives X R44 and Y W48, on SPI buses 0 and 1. Each type becomes a button type and a tab
// title. Going back to item 2 gives R48 on both, tabs titled R48-0 and R48-1, and the document's
// EEPROM value again.
TEST_F(WindowTest, ChoosingRw48SetsTypesColumnsBusesButtonsAndTheEepromValue)
{
    WriteConf("LastFile", Doc("a.xml", FakeDocument::Text("R48", "R48", "0x03")));
    Start();
    ASSERT_TRUE(window_->IsDocumentLoaded());
    ui()->comboBoxICSolution->setCurrentIndex(4);
    EXPECT_EQ(ui()->comboBoxXtype->currentText(), "R44");
    // R44 hides two columns at each end of the 48: 0, 1, 46 and 47.
    EXPECT_EQ(HiddenColumns(ui()->tablepinX), (QList<int>{0, 1, 46, 47}));
    EXPECT_EQ(ui()->comboBoxYtype->currentText(), "W48");
    EXPECT_TRUE(HiddenColumns(ui()->tablepinY).isEmpty());
    EXPECT_EQ(ui()->comboBoxXspi_bus->currentIndex(), 0);
    EXPECT_EQ(ui()->comboBoxYspi_bus->currentIndex(), 1);
    EXPECT_EQ(Items(ui()->comboBoxButtonTypes), (QStringList{"R44", "W48"}));
    EXPECT_EQ(ui()->tabPin->tabText(0), "R44");
    EXPECT_EQ(ui()->tabPin->tabText(1), "W48");
    EXPECT_EQ(EepromValue(ui()), "0x05");
    EXPECT_TRUE(window_->IsModified());

    ui()->comboBoxICSolution->setCurrentIndex(2);
    EXPECT_EQ(ui()->tabPin->tabText(0), "R48-0");
    EXPECT_EQ(ui()->tabPin->tabText(1), "R48-1");
    EXPECT_EQ(Items(ui()->comboBoxButtonTypes), QStringList{"R48"});
    EXPECT_TRUE(HiddenColumns(ui()->tablepinX).isEmpty());
    EXPECT_EQ(EepromValue(ui()), "0x03");
}

struct PinQuestion
{
    const char* name;
    QMessageBox::StandardButton answer;
};

class PinColumnQuestionTest : public WindowTest, public ::testing::WithParamInterface<PinQuestion>
{
};

// A pin in column 40 lies beyond R32's T0-31, so choosing R32 asks first. Yes hides columns 32 to
// 47 and keeps their cells. No keeps R48 and all columns.
TEST_P(PinColumnQuestionTest, AsksBeforeDroppingPinsInUse)
{
    // The fourth argument adds pin X3 in column 40 of the X pin table.
    WriteConf("LastFile", Doc("a.xml", FakeDocument::Text("R48", "R48", QString(),
                                                          "<pin table=\"x\" column=\"40\">X3</pin>\n")));
    Start();
    ASSERT_TRUE(window_->IsDocumentLoaded());
    prompt_.AnswerButton(GetParam().answer);
    ui()->comboBoxXtype->setCurrentIndex(ui()->comboBoxXtype->findText("R32"));
    ASSERT_EQ(prompt_.Messages().size(), 1);
    EXPECT_EQ(prompt_.Messages()[0].text,
              "Only T0-31 is available on R32. Are you sure to discard the setting on unavailable pins?");
    if (GetParam().answer == QMessageBox::Yes) {
        QList<int> expected;
        for (int column = 32; column < 48; ++column)
            expected << column;
        EXPECT_EQ(HiddenColumns(ui()->tablepinX), expected);
        EXPECT_EQ(ui()->comboBoxXtype->currentText(), "R32");
        // Hidden columns keep their cells until the save drops them.
        EXPECT_EQ(ui()->tablepinX->item(0, 40)->text(), "X3");
    } else {
        EXPECT_TRUE(HiddenColumns(ui()->tablepinX).isEmpty());
        EXPECT_EQ(ui()->comboBoxXtype->currentText(), "R48");
        EXPECT_EQ(ui()->tabPin->tabText(0), "R48-0");
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, PinColumnQuestionTest,
                         ::testing::Values(PinQuestion{"Yes", QMessageBox::Yes},
                                           PinQuestion{"No", QMessageBox::No}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no pins in use, each type change hides columns at once and asks nothing: R44 hides 0, 1, 46
// and 47, R32 hides the top 16, and R48 shows all columns again.
TEST_F(WindowTest, TypeChangesWithoutPinsInUseAskNothing)
{
    WriteConf("LastFile", Doc("a.xml", FakeDocument::Text("R48", "R48")));
    Start();
    ui()->comboBoxXtype->setCurrentIndex(ui()->comboBoxXtype->findText("R44"));
    EXPECT_EQ(HiddenColumns(ui()->tablepinX), (QList<int>{0, 1, 46, 47}));
    ui()->comboBoxXtype->setCurrentIndex(ui()->comboBoxXtype->findText("R32"));
    QList<int> high;
    for (int column = 32; column < 48; ++column)
        high << column;
    EXPECT_EQ(HiddenColumns(ui()->tablepinX), high);
    ui()->comboBoxXtype->setCurrentIndex(ui()->comboBoxXtype->findText("R48"));
    EXPECT_TRUE(HiddenColumns(ui()->tablepinX).isEmpty());
    EXPECT_TRUE(prompt_.Messages().isEmpty());
}

// An R32 document leaves 16 columns hidden. Opening an R48 document shows all of them again and
// fills column 45 from the file.
TEST_F(WindowTest, A48PinDocumentAfterA32PinOneShowsAllColumns)
{
    WriteConf("LastFile", Doc("a.xml", FakeDocument::Text("R32", "R32")));
    Start();
    EXPECT_EQ(HiddenColumns(ui()->tablepinX).size(), 16);
    ASSERT_TRUE(window_->OpenFile(Doc(
        "b.xml", FakeDocument::Text("R48", "R48", QString(), "<pin table=\"x\" column=\"45\">X1</pin>\n"))));
    EXPECT_TRUE(HiddenColumns(ui()->tablepinX).isEmpty());
    EXPECT_EQ(ui()->tablepinX->item(0, 45)->text(), "X1");
}

// ---- the EEP_IC_SOLUTION value and the IC-solution combo
struct IcValue
{
    // The text typed into the EEPROM cell.
    const char* value;
    const char* solution;
    // The combo index expected afterwards; -1 means no item is selected.
    int index;
    // Whether the IC combo stays enabled; the type combos are expected in the opposite state.
    bool solutionEnabled;
};

class IcSolutionValueTest : public WindowTest, public ::testing::WithParamInterface<IcValue>
{
};

// Typing a value into the EEPROM cell selects the IC combo item that matches it under the stored
// solution.
TEST_P(IcSolutionValueTest, SelectsTheItem)
{
    const IcValue& c = GetParam();
    WriteConf("Nimbo_Solution", c.solution);
    // A NimboD run gets S48 types and a NimboC run gets R48, so that the document loads under each
    // solution.
    const QString type = QString::fromLatin1(c.solution) == "NimboD" ? "S48" : "R48";
    const QString ic = QString::fromLatin1(c.solution) == "NimboD" ? "0x12" : "0x03";
    WriteConf("LastFile", Doc("a.xml", FakeDocument::Text(type, type, ic)));
    Start();
    ASSERT_TRUE(window_->IsDocumentLoaded());
    ui()->tableWidgetEEPRom->item(0, 1)->setText(QString::fromLatin1(c.value));
    EXPECT_EQ(ui()->comboBoxICSolution->currentIndex(), c.index);
    EXPECT_EQ(ui()->comboBoxICSolution->isEnabled(), c.solutionEnabled);
    EXPECT_EQ(ui()->comboBoxXtype->isEnabled(), !c.solutionEnabled);
    EXPECT_EQ(ui()->comboBoxYtype->isEnabled(), !c.solutionEnabled);
    // The row keeps what was typed.
    EXPECT_EQ(EepromValue(ui()), QString::fromLatin1(c.value));
}

// "0x12" selects nothing under NimboC but item 1 under NimboD. Partial texts such as "0x0" and
// "0x" select nothing. "0x00" selects nothing and also disables the IC combo, which enables the
// type combos.
INSTANTIATE_TEST_SUITE_P(
    Table, IcSolutionValueTest,
    ::testing::Values(IcValue{"0x00", "NimboC", -1, false}, IcValue{"0x01", "NimboC", 0, true},
                      IcValue{"0x05", "NimboC", 4, true}, IcValue{"0x12", "NimboC", -1, true},
                      IcValue{"0x09", "NimboC", -1, true}, IcValue{"0x0", "NimboC", -1, true},
                      IcValue{"0x", "NimboC", -1, true}, IcValue{"0x11", "NimboD", 0, true},
                      IcValue{"0x12", "NimboD", 1, true}, IcValue{"0x03", "NimboD", -1, true},
                      IcValue{"0x00", "NimboD", -1, false}));

// An index of -1 yields an empty EEPROM value. A type name without digits yields the number 0.
TEST(TypeCodes, EepromValueOfAnItem)
{
    EXPECT_EQ(type_codes::EepromValue("RW32", 3), "0x04");
    EXPECT_EQ(type_codes::EepromValue("S48", 1), "0x12");
    EXPECT_EQ(type_codes::EepromValue("R48", -1), "");
    EXPECT_EQ(type_codes::TypeNumber("W48"), 48);
    EXPECT_EQ(type_codes::TypeNumber("Rxx"), 0);
}

// ---- button pins and the button type
class ButtonPinTest : public WindowTest, public ::testing::WithParamInterface<bool>
{
};

// Buttons on T3 and T40 with button type R48. Choosing R32 warns about T40. Yes switches the type,
// colours T40's header (column 1) red, lists T40 as unavailable and marks the window modified. No
// puts R48 back and leaves no mark.
TEST_P(ButtonPinTest, PinsOutsideTheButtonTypeAreMarked)
{
    const bool yes = GetParam();
    WriteConf(
        "LastFile",
        Doc("a.xml", FakeDocument::Text("R48", "R48", QString(),
                                        " <buttons></buttons>\n<button pin=\"T3\">1</button>\n"
                                        "<button pin=\"T40\">2</button>\n<button_type>R48</button_type>\n")));
    Start();
    ASSERT_TRUE(window_->IsDocumentLoaded());
    ASSERT_FALSE(window_->IsModified());
    QTableWidget* table = ui()->tableWidgetButtonConnection;
    // The answer is queued before the combo changes because the question is asked during
    // setCurrentIndex.
    prompt_.AnswerButton(yes ? QMessageBox::Yes : QMessageBox::No);
    ui()->comboBoxButtonTypes->setCurrentIndex(ui()->comboBoxButtonTypes->findText("R32"));
    ASSERT_EQ(prompt_.Messages().size(), 1);
    EXPECT_EQ(prompt_.Messages()[0].text,
              "T40 are not available on R32 Please edit or remove them before you save! "
              "Do you want to proceed?");
    if (yes) {
        EXPECT_EQ(table->horizontalHeaderItem(1)->foreground().color(), QColor(255, 0, 0));
        EXPECT_EQ(table->horizontalHeaderItem(0)->foreground().color(), QColor(0, 0, 0));
        EXPECT_EQ(window_->UnavailableButtonPins(), QStringList{"T40"});
        EXPECT_EQ(ui()->tabButtonConnection->tabText(0), "R32");
        EXPECT_TRUE(window_->IsModified());
    } else {
        EXPECT_EQ(ui()->comboBoxButtonTypes->currentText(), "R48");
        EXPECT_TRUE(window_->UnavailableButtonPins().isEmpty());
        EXPECT_NE(table->horizontalHeaderItem(1)->foreground().color(), QColor(255, 0, 0));
        EXPECT_FALSE(window_->IsModified());
    }
}

// Runs the test with GetParam false, then true.
INSTANTIATE_TEST_SUITE_P(Answers, ButtonPinTest, ::testing::Bool());

// The X type is R32, so column 40 is hidden. Three of the six texts in columns 0 to 5 count as X
// electrodes, and X9 in the hidden column makes the total 4.
TEST_F(WindowTest, ElectrodeCountFindsAxisPins)
{
    WriteConf("LastFile", Doc("a.xml", FakeDocument::Text("R32", "R48")));
    Start();
    QTableWidget* table = ui()->tablepinX;
    const char* texts[] = {"X1", "y23", "aX12", "X", "Z12", ""};
    for (int i = 0; i < 6; ++i)
        table->item(0, i)->setText(QString::fromLatin1(texts[i]));
    table->item(0, 40)->setText("X9"); // hidden by R32, still counted
    EXPECT_EQ(ui()->labelXnumber_of_electrode->text(), "4");
}

} // namespace
