/*
 * Checks how the method patterns and coefficients of a local_pattern document reach the editor's
 * widgets after Load and come back out through Save. Small string builders assemble the sense and
 * lift sections, and each test loads them through DocumentFixture. The tests then read or edit
 * widgets through ui() and search the saved text for the expected elements. A parameterised suite
 * feeds in documents with wrong pattern counts and expects Load to fail with the matching status
 * message.
 */
#include "DocumentFixture.h"

#include <QTableWidget>

using namespace morvel_gui;

namespace {

std::string Method(const std::string& name, const std::string& patterns, const std::string& step = "1")
{
    // Every method gets a fixed length of 2, so only the step and the pattern list vary; the step
    // stays text so that a non-number can be fed in.
    return "<" + name + "><step>" + step + "</step><length>2</length>" + patterns + "</" + name + ">";
}

std::string Patterns(const std::vector<std::string>& coefficients)
{
    // Patterns are named P0, P1, ... by index, and an empty entry writes no coefficient element,
    // so {"", "5"} gives a bare P0 and a P1 with coefficient 5.
    std::string text;
    for (size_t i = 0; i < coefficients.size(); ++i) {
        text += "<pattern>P" + std::to_string(i);
        if (!coefficients[i].empty())
            text += "<coefficient>" + coefficients[i] + "</coefficient>";
        text += "</pattern>";
    }
    return text;
}

std::string LocalPattern(const std::string& sense, const std::string& lift,
                         const std::string& lift_coeff = "1")
{
    // The lift coefficient default is a parameter so that hex text can be tested; the sense
    // coefficient default is always 2.
    return "<local_pattern><sense>" + sense + "</sense><lift>" + lift +
           "</lift><setup_coefficient_default><m1_lift_coeff_default>" + lift_coeff +
           "</m1_lift_coeff_default><m1_sense_coeff_default>2</m1_sense_coeff_default></"
           "setup_coefficient_default>"
           "</local_pattern>";
}

class MethodNodeTest : public DocumentFixture
{
};

TEST_F(MethodNodeTest, ShowsAndCollectsCoefficients)
{
    ASSERT_TRUE(Load(
        {{"local_pattern",
          LocalPattern(Method("method_0", "<pattern>RS</pattern>") + Method("method_1", Patterns({"", "5"})),
                       Method("small", Patterns({"0x1A", "3", "0X1A"})), "0x10")}}));
    // The small method's P0 coefficient 0x1A is shown as decimal 26 with its box checked.
    EXPECT_EQ(ui()->lineEdit0LS->text(), "26");
    EXPECT_TRUE(ui()->checkBox0LS->isChecked());
    // P2's uppercase 0X1A is shown as written, not converted.
    EXPECT_EQ(ui()->lineEdit2LS->text(), "0X1A");
    // The P0 of method_1 has no coefficient, so its field stays empty and its box unchecked, while
    // the coefficient 5 of its P1 lands in lineEditSS.
    EXPECT_EQ(ui()->lineEditS0->text(), "");
    EXPECT_FALSE(ui()->checkBoxS0->isChecked());
    EXPECT_EQ(ui()->lineEditSS->text(), "5");
    // The lift default 0x10 reads as 16.
    EXPECT_EQ(ui()->lineEditm1_lift->text(), "16");
    // No large method: its widgets are disabled and empty.
    EXPECT_FALSE(ui()->widget_19->isEnabled());
    EXPECT_EQ(ui()->lineEditLL0->text(), "");

    // On save, unchecking a box drops that pattern's coefficient, and checking one writes the
    // field's text.
    ui()->checkBox1LS->setChecked(false);
    ui()->checkBoxS0->setChecked(true);
    ui()->lineEditS0->setText("5");
    const std::string saved = Save();
    EXPECT_NE(
        saved.find("<pattern>P0<coefficient>5</coefficient></pattern>\n        <pattern>P1<coefficient>5"),
        std::string::npos)
        << saved;
    // Small's P0 keeps the decimal 26 it was shown as, P1 loses its 3 because box 1 was unchecked,
    // and P2 keeps 0X1A.
    EXPECT_NE(saved.find("<pattern>P0<coefficient>26</coefficient></pattern>\n        <pattern>P1</pattern>\n"
                         "        <pattern>P2<coefficient>0X1A</coefficient></pattern>"),
              std::string::npos);
    EXPECT_NE(saved.find("<m1_lift_coeff_default>16</m1_lift_coeff_default>"), std::string::npos);
}

TEST_F(MethodNodeTest, LargeMethodFillsItsWidgets)
{
    ASSERT_TRUE(
        Load({{"local_pattern", LocalPattern(Method("method_0", "<pattern>RS</pattern>"),
                                             Method("small", Patterns({"", "", ""})) +
                                                 Method("large", Patterns({"1", "", "3", "", "5"})))}}));
    EXPECT_TRUE(ui()->widget_19->isEnabled());
    // With coefficients {1, "", 3, "", 5} the fifth goes to lineEditLL4, and the empty second
    // leaves checkBoxLL1 unchecked.
    EXPECT_EQ(ui()->lineEditLL4->text(), "5");
    EXPECT_FALSE(ui()->checkBoxLL1->isChecked());
}

TEST_F(MethodNodeTest, FreePatternsComeFromTheTable)
{
    ASSERT_TRUE(Load(
        {{"local_pattern", LocalPattern(Method("method_0", "<pattern>A</pattern><pattern>B</pattern>", "abc"),
                                        Method("small", Patterns({"", "", ""})))}}));
    // A step that is no number reads as 0, which the box bounds to its range.
    EXPECT_EQ(ui()->spinBoxStep->value(),
              qBound(ui()->spinBoxStep->minimum(), 0, ui()->spinBoxStep->maximum()));
    QTableWidget* table = ui()->tableWidgetPattern;
    // There is one row per pattern of method_0 (A and B), and the first row is selected.
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->currentRow(), 0);
    // The new third row has no item yet, which is why row 2 is filled with setItem instead of
    // item()->setText.
    table->setRowCount(3);
    table->item(0, 0)->setText("RS");
    table->item(1, 0)->setText("");
    table->setItem(2, 0, new QTableWidgetItem("LS"));
    ui()->spinBoxStep->setValue(4);
    const std::string saved = Save();
    // The blanked middle row is left out, so the saved patterns are RS then LS, and the step comes
    // from the spin box.
    EXPECT_NE(
        saved.find(
            "<method_0>\n        <step>4</step>\n        <length>2</length>\n        <pattern>RS</pattern>\n"
            "        <pattern>LS</pattern>\n      </method_0>"),
        std::string::npos)
        << saved;
}

struct PatternCountCase
{
    // name is used as the gtest case name by the generator below, localPattern is the whole
    // section handed to Load, and error is text the status must contain.
    const char* name;
    std::string localPattern;
    const char* error;
};

class PatternCounts : public MethodNodeTest, public ::testing::WithParamInterface<PatternCountCase>
{
};

TEST_P(PatternCounts, RefusesWrongNumbers)
{
    // Load must refuse each document, and the status must contain the count error; on failure the
    // whole status is printed.
    EXPECT_FALSE(Load({{"local_pattern", GetParam().localPattern}}));
    EXPECT_TRUE(StatusText().contains(GetParam().error)) << StatusText().toStdString();
}

// method_1 needs exactly two patterns, so one is refused; method_0 needs at least one; a lift
// section without a small method fails on lift\small. The generator names each case by its name
// field instead of its index.
INSTANTIATE_TEST_SUITE_P(
    Methods, PatternCounts,
    ::testing::Values(
        PatternCountCase{
            "Method1WithOne",
            LocalPattern(Method("method_0", "<pattern>A</pattern>") + Method("method_1", Patterns({""})),
                         Method("small", Patterns({"", "", ""}))),
            "Error: local_pattern\\sense\\method_1\\pattern should exist 2 time!"},
        PatternCountCase{"Method0WithNone",
                         LocalPattern(Method("method_0", ""), Method("small", Patterns({"", "", ""}))),
                         "Error: local_pattern\\sense\\method_0\\pattern should exist at least one time!"},
        PatternCountCase{"SmallMissing", LocalPattern(Method("method_0", "<pattern>A</pattern>"), ""),
                         "Error: local_pattern\\lift\\small should exist 1 time!"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
