/*
 * Checks how the root node fills the general page's widgets from a loaded document and writes them
 * back on save. The cases cover the project and revision fields, the "X" shown for empty values,
 * combo boxes whose stored value has no matching item, line edits that show a shortened text, and
 * the offset text browser. A parameterised suite loads documents that break an element count rule.
 * It checks that the reason reaches the status page in red and that the page stays unfilled. Each
 * test loads through the fixture, reads or edits widgets, then inspects the XML string that Save
 * returns.
 */
#include "DocumentFixture.h"

#include "config_editor/model/PathRegistry.h"

using namespace morvel_gui;

namespace {

class RootNodeTest : public DocumentFixture
{
};

TEST_F(RootNodeTest, FillsTheGeneralPage)
{
    // Only the project and revision sections are given here, so the author "A", the supplier name
    // "X" and m1_sense "2" that are checked below come from the fixture's other sections.
    ASSERT_TRUE(Load(
        {{"project", "<project>Phone<customer>ACME</customer><tuned_fw_version>91</tuned_fw_version>"
                     "<number_of_fingers>5F</number_of_fingers><project_property>Fixed</project_property>"
                     "<cust_proj_name>N</cust_proj_name></project>"},
         {"revision", "<revision><major>3</major><minor>x</minor><date><day>9</day><month>8</month>"
                      "<year>2021</year></date><edited_by>Ed</edited_by></revision>"}}));
    EXPECT_EQ(ui()->lineEditproject->text(), "Phone");
    EXPECT_EQ(ui()->lineEditcustomer->text(), "ACME");
    EXPECT_EQ(ui()->lineEditTPSupplierName->text(), "X");
    EXPECT_EQ(ui()->comboBoxFWVersion->currentText(), "91");
    // The stored "5F" shows as the item "5", and the save below writes index 0 as "2F", so the
    // finger items carry no trailing F and "2" is the first of them.
    EXPECT_EQ(ui()->comboBoxFingerNumber->currentText(), "5");
    EXPECT_EQ(ui()->comboBoxProductProperty->currentText(), "Fixed");
    EXPECT_EQ(ui()->lineEditProjectNickname->text(), "N");
    EXPECT_EQ(ui()->lineEditauthor->text(), "A");
    EXPECT_EQ(ui()->spinBoxmajor->value(), 3);
    // A minor of "x" is not a number, so the spin box shows 0, and that 0 is what the save writes
    // back.
    EXPECT_EQ(ui()->spinBoxminor->value(), 0);
    EXPECT_EQ(ui()->labelday->text(), "9");
    EXPECT_EQ(ui()->labelyear->text(), "2021");
    EXPECT_EQ(ui()->lineEditedited_by->text(), "Ed");
    EXPECT_EQ(ui()->lineEditm1_sense->text(), "2");

    // Save reads the widgets back, so both edits, including the label's new text, must appear in
    // the written document.
    ui()->comboBoxFingerNumber->setCurrentIndex(0);
    ui()->labelday->setText("14");
    const std::string saved = Save();
    EXPECT_NE(saved.find("<number_of_fingers>2F</number_of_fingers>"), std::string::npos);
    EXPECT_NE(saved.find("<day>14</day>"), std::string::npos);
    EXPECT_NE(saved.find("<minor>0</minor>"), std::string::npos);
}

// An empty customer or sensor_maker element shows "X" and is saved as "X", and so is the empty
// project text on screen; the saved project still has no text of its own and only the two children
// it was read with.
TEST_F(RootNodeTest, EmptyProjectFieldsShowXAndAbsentOnesAreNotCreated)
{
    ASSERT_TRUE(Load({{"project", "<project><customer></customer><sensor_maker></sensor_maker></project>"}}));
    EXPECT_EQ(ui()->lineEditproject->text(), "X");
    EXPECT_EQ(ui()->lineEditcustomer->text(), "X");
    EXPECT_EQ(ui()->lineEditSensorMaker->text(), "X");
    const std::string saved = Save();
    // The expected text uses two spaces of indent per level, with project one level below the
    // document element.
    EXPECT_EQ(ElementText(saved, "project"),
              "<project>\n    <customer>X</customer>\n    <sensor_maker>X</sensor_maker>\n"
              "  </project>");
}

// With "77" and "9F" matching no combo item, both boxes stay at index -1, and the save writes the
// stored values back instead of an empty or default one.
TEST_F(RootNodeTest, ComboWithoutItemKeepsTheStoredValue)
{
    ASSERT_TRUE(Load({{"project", "<project>P<customer>C</customer><tuned_fw_version>77</tuned_fw_version>"
                                  "<number_of_fingers>9F</number_of_fingers></project>"}}));
    EXPECT_EQ(ui()->comboBoxFWVersion->currentIndex(), -1);
    EXPECT_EQ(ui()->comboBoxFingerNumber->currentIndex(), -1);
    const std::string saved = Save();
    EXPECT_NE(saved.find("<tuned_fw_version>77</tuned_fw_version>"), std::string::npos);
    EXPECT_NE(saved.find("<number_of_fingers>9F</number_of_fingers>"), std::string::npos);
}

// The customer field shows its text cut to 11 characters, yet untouched it saves the full stored
// text, while the edited sensor maker saves what was typed.
TEST_F(RootNodeTest, TextLongerThanItsLineEditSurvivesASave)
{
    ASSERT_TRUE(Load({{"project", "<project>P<customer>Northwind Devices</customer>"
                                  "<sensor_maker>Ilex Films</sensor_maker></project>"}}));
    EXPECT_EQ(ui()->lineEditcustomer->text(), "Northwind D");
    ui()->lineEditSensorMaker->setText("Ilex");
    const std::string saved = Save();
    EXPECT_NE(saved.find("<customer>Northwind Devices</customer>"), std::string::npos);
    EXPECT_NE(saved.find("<sensor_maker>Ilex</sensor_maker>"), std::string::npos);
}

// The fixture's default document has no offset element, so typed text creates one at the end with
// an option named EEP_OFFSETS_M0_M1, and the line break is kept in the value.
TEST_F(RootNodeTest, TypedOffsetCreatesTheElement)
{
    ASSERT_TRUE(Load());
    ui()->textBrowserOffset->setPlainText("1 2 3\n4 5 6");
    const std::string saved = Save();
    EXPECT_NE(
        saved.find("  <offset>\n    <option>\n      <name>EEP_OFFSETS_M0_M1</name>\n      <value>1 2 3\n4 5 6"
                   "</value>\n    </option>\n  </offset>\n</system_environment_configuration>"),
        std::string::npos)
        << saved;
}

// The first option has no value, so the browser shows O2's value, unescaped and displayed as plain
// text rather than as rendered markup; clearing the browser empties only that value.
TEST_F(RootNodeTest, OffsetShowsTheFirstValueAsPlainText)
{
    ASSERT_TRUE(
        Load({{"offset", "<offset><option><name>EEP_OFFSETS_M0_M1</name></option><option><name>O2</name>"
                         "<value>&lt;b&gt;bold&lt;/b&gt;</value></option><option><name>O3</name>"
                         "<value>keep</value></option></offset>"}}));
    EXPECT_EQ(ui()->textBrowserOffset->toPlainText(), "<b>bold</b>");
    ui()->textBrowserOffset->clear();
    const std::string saved = Save();
    // The offset element stays, with the shown value emptied and the others untouched.
    EXPECT_EQ(ElementText(saved, "offset"),
              "<offset>\n    <option>\n      <name>EEP_OFFSETS_M0_M1</name>\n    </option>\n"
              "    <option>\n      <name>O2</name>\n      <value />\n    </option>\n"
              "    <option>\n      <name>O3</name>\n      <value>keep</value>\n"
              "    </option>\n  </offset>");
}

// One refused document: the instance name, the sections given to Load, and text the status page
// must contain.
struct CountCase
{
    const char* name;
    std::map<std::string, std::string> sections;
    const char* error;
};

class DocumentCounts : public RootNodeTest, public ::testing::WithParamInterface<CountCase>
{
};

// The red check relies on the status HTML spelling red as #ff0000.
TEST_P(DocumentCounts, RefusedDocumentSaysWhyInTheStatusPage)
{
    EXPECT_FALSE(Load(GetParam().sections));
    const QString html = ui()->textEditStatus->toHtml();
    EXPECT_TRUE(StatusText().contains(GetParam().error)) << StatusText().toStdString();
    EXPECT_TRUE(html.contains("color:#ff0000")) << html.toStdString();
    // The general page is not filled from a refused document.
    EXPECT_TRUE(ui()->lineEditauthor->text().isEmpty());
}

// Each case breaks one count rule: a project without customer, a second author, an empty nimbo
// section, a date without day, and an empty setup_command_default section; an empty section text
// leaves that element out, and each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(
    Rules, DocumentCounts,
    ::testing::Values(
        CountCase{
            "NoCustomer", {{"project", "<project>P</project>"}}, "project\\customer should exist 1 time!"},
        CountCase{
            "TwoAuthors",
            {{"author", "<author>A</author><author>B</author>"}},
            "Error: ?xml version=\"1.0\"?\\system_environment_configuration\\author should exist 1 time!"},
        CountCase{"NoNimbo",
                  {{"nimbo", ""}},
                  "system_environment_configuration\\nimbo should exist at least one time!"},
        CountCase{"NoDay",
                  {{"revision", "<revision><major>1</major><minor>2</minor><date><month>2</month>"
                                "<year>2020</year></date><edited_by>E</edited_by></revision>"}},
                  "Error: revision\\date\\day should exist 1 time!"},
        CountCase{"NoSetupCommand",
                  {{"setup_command_default", ""}},
                  "system_environment_configuration\\setup_command_default should exist 1 time!"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
