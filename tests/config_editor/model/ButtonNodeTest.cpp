/*
 * Tests how the buttons block of a loaded document is shown in the editor and written back on
 * save. Buttons() builds a block whose connection elements sit right after spi_bus, and Button()
 * builds one connection. Each test loads such a block through the fixture, reads or edits the
 * widgets, then checks the saved text. The cases cover the header and default fields, the
 * per-connection table with absent-marked defaults, covered cells, the separate option table that
 * yields m0_option, the type combo, the support switch and a refused document.
 */
#include "DocumentFixture.h"

#include "config_editor/model/FormCells.h"

#include <QLabel>
#include <QTableWidget>

using namespace morvel_gui;

namespace {

// Connections and extra are spliced in after spi_bus and before default_threshold, so an empty
// argument gives a block with no connection. sw_gain is given as "abc" to exercise an unreadable
// number, and eprom_param holds one option.
std::string Buttons(const std::string& connections, const std::string& extra = "")
{
    return "<buttons><type>W32</type><number_of_buttons>2</number_of_buttons><spi_bus>1</spi_bus>" +
           connections + extra +
           "<default_threshold><thresh_press>60</thresh_press><thresh_release>40</thresh_release>"
           "</default_threshold><default_m0_b_cmd><cr>1</cr><oeb>0</oeb><gf>1</gf><pl>0</pl><cs>2</cs><nt>1</"
           "nt>"
           "<g>3</g></default_m0_b_cmd><default_sensitivity><sw_gain>abc</sw_gain></default_sensitivity>"
           "<eprom_param><option><name>EEP_BUTTON_SCAN</name><value>0</value></option></eprom_param>"
           "<sense_pattern><length>2</length><pattern>RS</pattern></sense_pattern></buttons>";
}

std::string Button(const std::string& pin, const std::string& id, const std::string& options = "")
{
    // An empty options string gives no option element at all, so Button("T3", "B0") yields only
    // nimbo_pin and button_id.
    return "<connection><nimbo_pin>" + pin + "</nimbo_pin><button_id>" + id + "</button_id>" +
           (options.empty() ? "" : "<option>" + options + "</option>") + "</connection>";
}

class ButtonNodeTest : public DocumentFixture
{
protected:
    // The connection table has one column per connection, headed by its nimbo_pin. Row 0 holds the
    // button id and rows 1 to 3 hold the per-button thresh_press, thresh_release and sw_gain, as
    // the checks below read them.
    QTableWidget* Table() { return ui()->tableWidgetButtonConnection; }
};

TEST_F(ButtonNodeTest, ShowsHeaderDefaultsAndConnections)
{
    ASSERT_TRUE(
        Load({{"buttons", Buttons(Button("T3", "B0") + Button("T4", "B1", "<sw_gain>7</sw_gain>"))}}));
    EXPECT_EQ(ui()->comboBoxButtonTypes->currentText(), "W32");
    EXPECT_EQ(ui()->comboBoxButtonSpi->currentText(), "1");
    EXPECT_EQ(ui()->labelButtonNumber->text(), "2");
    EXPECT_EQ(ui()->spinBoxthresh_press->value(), 60);
    EXPECT_EQ(ui()->spinBoxthresh_release->value(), 40);
    EXPECT_EQ(ui()->spinBoxcs->value(), 2);
    EXPECT_EQ(ui()->spinBoxg->value(), 3);
    // An unreadable number shows 0.
    EXPECT_EQ(ui()->spinBoxsw_gain->value(), 0);
    EXPECT_EQ(ui()->tableWidgetButtonEeprom->rowCount(), 1);
    ASSERT_EQ(Table()->columnCount(), 2);
    // Column 1 is the second connection, T4.
    EXPECT_EQ(Table()->horizontalHeaderItem(1)->text(), "T4");
    // Unset thresholds show the defaults on the absent mark.
    EXPECT_EQ(Table()->item(1, 0)->text(), "50");
    EXPECT_EQ(Table()->item(2, 0)->text(), "45");
    EXPECT_EQ(Table()->item(3, 0)->text(), "0");
    // T3 has no option, so its cells are absent-marked. T4 sets only sw_gain, so its thresh_press
    // at (1,1) stays absent while (3,1) holds a real value.
    EXPECT_TRUE(IsAbsentMarked(Table()->item(1, 0)));
    EXPECT_EQ(Table()->item(3, 1)->text(), "7");
    EXPECT_FALSE(IsAbsentMarked(Table()->item(3, 1)));
    EXPECT_TRUE(IsAbsentMarked(Table()->item(1, 1)));

    // Absent-marked cells are not written: T3's connection is saved without an option element, and
    // T4's option carries only sw_gain. The saved block is indented two spaces per level below
    // buttons.
    const std::string saved = ElementText(Save(), "buttons");
    EXPECT_NE(
        saved.find("<spi_bus>1</spi_bus>\n"
                   "    <connection>\n      <nimbo_pin>T3</nimbo_pin>\n      <button_id>B0</button_id>\n"
                   "    </connection>\n"
                   "    <connection>\n      <nimbo_pin>T4</nimbo_pin>\n      <button_id>B1</button_id>\n"
                   "      <option>\n        <sw_gain>7</sw_gain>\n      </option>\n    </connection>\n"
                   "    <default_threshold>"),
        std::string::npos)
        << saved;
    // The unreadable "abc" default is written back as 0, the value the spin box showed.
    EXPECT_NE(saved.find("<sw_gain>0</sw_gain>\n    </default_sensitivity>"), std::string::npos);
}

TEST_F(ButtonNodeTest, CoveredButtonsAreSavedWithoutOptions)
{
    ASSERT_TRUE(Load({{"buttons", Buttons(Button("T1", "Lift", "<thresh_press>70</thresh_press>") +
                                          Button("T2", "Unused"))}}));
    // For both connections, ids Lift and Unused, every option cell in rows 1 to 3 is covered by a
    // dimgray label instead of being an editable item.
    for (int column : {0, 1}) {
        for (int row = 1; row < 4; ++row) {
            auto* cover = qobject_cast<QLabel*>(Table()->cellWidget(row, column));
            ASSERT_TRUE(cover);
            EXPECT_EQ(cover->styleSheet(), "background-color:dimgray;");
        }
    }
    // The thresh_press of 70 loaded for T1 is not saved, since its cells are covered.
    EXPECT_EQ(Save().find("<option>\n        <thresh_press>"), std::string::npos);
}

TEST_F(ButtonNodeTest, OptionTableDecidesOverM0Option)
{
    ASSERT_TRUE(Load({{"buttons", Buttons("")}}));
    QTableWidget* options = ui()->tableWidgetButtonOption;
    // The option table is filled by hand: one column and 15 rows, with only row 0 set to 2 and the
    // other rows absent-marked.
    options->setColumnCount(1);
    for (int row = 0; row < 15; ++row)
        options->setItem(row, 0, new QTableWidgetItem(row == 0 ? "2" : ""));
    for (int row = 1; row < 15; ++row)
        MarkAbsent(options->item(row, 0));
    // New buttons in a block without connections go right after spi_bus.
    Table()->setColumnCount(1);
    Table()->setHorizontalHeaderItem(0, new QTableWidgetItem("T9"));
    Table()->setItem(0, 0, new QTableWidgetItem("B9"));
    // After this save, the hand-added T9 connection precedes an m0_option whose index carries
    // index_number 2. That m0_option sits between the connections and default_threshold.
    std::string saved = Save();
    EXPECT_NE(saved.find("<spi_bus>1</spi_bus>\n    <connection>\n      <nimbo_pin>T9</nimbo_pin>"),
              std::string::npos);
    EXPECT_NE(
        saved.find("</connection>\n    <m0_option>\n      <index>\n        <index_number>2</index_number>\n"
                   "      </index>\n    </m0_option>\n    <default_threshold>"),
        std::string::npos)
        << saved;

    // With no columns in the option table, no m0_option is written, even though the connection is
    // still there.
    options->setColumnCount(0);
    saved = Save();
    EXPECT_EQ(saved.find("m0_option"), std::string::npos);
}

TEST_F(ButtonNodeTest, UnknownTypeKeepsTheStoredType)
{
    ASSERT_TRUE(Load({{"buttons", Buttons("")}}));
    // Index -1 leaves the combo with no current text, and the save keeps W32 from the loaded
    // document instead.
    ui()->comboBoxButtonTypes->setCurrentIndex(-1);
    EXPECT_NE(Save().find("<type>W32</type>"), std::string::npos);
}

TEST_F(ButtonNodeTest, ButtonsAreDroppedWhenSupportIsOff)
{
    ASSERT_TRUE(Load({{"buttons", Buttons("")}}));
    // Unchecking the button support action removes the whole buttons element from the saved
    // document.
    ui()->actionButtonSupport->setChecked(false);
    EXPECT_EQ(Save().find("<buttons>"), std::string::npos);
}

TEST_F(ButtonNodeTest, MissingDefaultThresholdRefusesTheDocument)
{
    std::string buttons = Buttons("");
    // The offsets span the whole default_threshold element, closing tag included, so erase removes
    // it entirely.
    const size_t start = buttons.find("<default_threshold>");
    const size_t end = buttons.find("</default_threshold>") + std::string("</default_threshold>").size();
    buttons.erase(start, end - start);
    EXPECT_FALSE(Load({{"buttons", buttons}}));
    // The message holds a single backslash; the C++ literal doubles it.
    EXPECT_TRUE(StatusText().contains("Error: buttons\\default_threshold should exist 1 time!"));
}

} // namespace
