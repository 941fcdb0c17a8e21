/*
 * Tests how single-value and pattern nodes read an XML element's content, what they write back,
 * and what they log. Each test parses a small document through the fixture's Document and hands
 * the found element to a node's Read. It then compares the node's value, the text from Written,
 * and LogLines. The parameterised suites go through the shapes of pattern content row by row, and
 * then the set and clear calls on its coefficient. The last test reads two patterns into a
 * MultipleNode built from a schema prototype and checks how their coefficients are found by path
 * and owned per clone.
 */
#include "ModelFixture.h"

#include "config_editor/model/ContentNode.h"
#include "config_editor/model/MultipleNode.h"
#include "config_editor/model/PatternNode.h"

using namespace morvel_gui;

namespace {

// Writes the node under a fresh document and returns WrittenText of the saved string; the
// expectations compare only the node's own element, with no XML declaration.
std::string Written(NimboNode& node)
{
    XmlTree doc(mxmlNewXML("1.0"));
    node.Write(doc.get());
    return WrittenText(SaveXmlString(doc.get()));
}

class ContentNodes : public ModelFixture
{
};

// Leading and trailing spaces and the tab survive both Read and Write unchanged, and a clean read
// logs nothing.
TEST_F(ContentNodes, LeafKeepsItsTextExactly)
{
    XmlTree doc = Document("<author>  Jo Bloggs \t</author>");
    SingleNode author;
    ASSERT_TRUE(author.Read(FindElement(doc.get(), "author"), nullptr));
    EXPECT_EQ(author.Value(), "  Jo Bloggs \t");
    EXPECT_EQ(Written(author), "<author>  Jo Bloggs \t</author>");
    EXPECT_TRUE(LogLines().empty());
}

// An empty element still reads successfully. The value is empty, the write collapses to a
// self-closing tag, and exactly one warning names the element.
TEST_F(ContentNodes, EmptyLeafIsAcceptedWithAWarning)
{
    XmlTree doc = Document("<author></author>");
    SingleNode author;
    ASSERT_TRUE(author.Read(FindElement(doc.get(), "author"), nullptr));
    EXPECT_EQ(author.Value(), "");
    EXPECT_EQ(Written(author), "<author />");
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Warning: author is empty"});
}

// A lone comment and mixed text plus a child element both count as unexpected content. Each failed
// read logs its own error, in the order the reads run.
TEST_F(ContentNodes, LeafWithOtherContentIsRefused)
{
    XmlTree doc = Document("<author><!-- who --></author><customer>a<b/></customer>");
    SingleNode author;
    SingleNode customer;
    EXPECT_FALSE(author.Read(FindElement(doc.get(), "author"), nullptr));
    EXPECT_FALSE(customer.Read(FindElement(doc.get(), "customer"), nullptr));
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{"Error: author is found, but its content is unexpected!",
                                        "Error: customer is found, but its content is unexpected!"}));
}

// One row of the pattern suite: content is the raw markup placed inside pattern. checked matters
// only when read is true, written only when checked is true, and log is the complete list of
// expected log lines.
struct PatternCase
{
    const char* name;
    const char* content;
    bool read;
    bool checked;
    const char* written; // when read and checked
    std::vector<std::string> log;
};

class PatternShapes : public ModelFixture, public ::testing::WithParamInterface<PatternCase>
{
};

// The pattern sits under local_pattern, sense and method_0, so logged paths show the full
// backslash-separated chain. The node under test is a clone of a prototype.
TEST_P(PatternShapes, AcceptsTheThreeShapesOnly)
{
    const PatternCase& c = GetParam();
    XmlTree doc = Document(std::string("<local_pattern><sense><method_0><pattern>") + c.content +
                           "</pattern></method_0></sense></local_pattern>");
    ASSERT_TRUE(doc);
    PatternNode prototype;
    NodePtr node = prototype.Clone();
    const bool read = node->Read(FindElement(doc.get(), "pattern"), nullptr);
    EXPECT_EQ(read, c.read);
    // Check and Write run only after a successful read; a row whose Read fails is judged by its
    // log alone.
    if (read) {
        EXPECT_EQ(node->Check(), c.checked);
        if (c.checked) {
            EXPECT_EQ(Written(*node), c.written);
        }
    }
    EXPECT_EQ(LogLines(), c.log);
}

// The error that every refused shape logs, with the path from the document root.
const std::string PatternError =
    "Error: local_pattern\\sense\\method_0\\pattern is found, but its content is unexpected!";

// Accepted shapes are text alone, text then one coefficient, or one coefficient then text. The
// whitespace before a leading coefficient is not written back. Refused shapes are a coefficient
// with no text or only blank text, two coefficients, and empty or blank content. A malformed
// coefficient logs its own error before the pattern's error. A child with another name still
// reads, but Check then fails with the coefficient count error.
INSTANTIATE_TEST_SUITE_P(
    Pattern, PatternShapes,
    ::testing::Values(
        PatternCase{"TextAlone", "RS", true, true, "<pattern>RS</pattern>", {}},
        PatternCase{"TextThenCoefficient",
                    "RS<coefficient>3</coefficient>",
                    true,
                    true,
                    "<pattern>RS<coefficient>3</coefficient></pattern>",
                    {}},
        PatternCase{"CoefficientThenText",
                    "\n <coefficient>3</coefficient>RS",
                    true,
                    true,
                    "<pattern><coefficient>3</coefficient>RS</pattern>",
                    {}},
        PatternCase{"CoefficientAlone", "<coefficient>3</coefficient>", false, false, "", {PatternError}},
        PatternCase{
            "CoefficientThenBlank", "<coefficient>3</coefficient>  \n ", false, false, "", {PatternError}},
        PatternCase{"TwoCoefficients",
                    "<coefficient>3</coefficient><coefficient>4</coefficient>",
                    false,
                    false,
                    "",
                    {PatternError}},
        PatternCase{"Empty", "", false, false, "", {PatternError}},
        PatternCase{"BlankOnly", "  \n ", false, false, "", {PatternError}},
        PatternCase{
            "MalformedCoefficient",
            "RS<coefficient><x/></coefficient>",
            false,
            false,
            "",
            {"Error: local_pattern\\sense\\method_0\\pattern\\coefficient is found, but its content is "
             "unexpected!",
             PatternError}},
        PatternCase{"OtherElementName",
                    "RS<factor>3</factor>",
                    true,
                    false,
                    "",
                    {"Error: pattern\\coefficient (found pattern\\factor) should exist 1 time!"}}),
    [](const ::testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.name); });

// One row of the coefficient suite: the content read in, then the expected written text after
// SetCoefficient("3") and again after ClearCoefficient.
struct CoefficientCase
{
    const char* name;
    const char* content;
    const char* afterSet;
    const char* afterClear;
};

class PatternCoefficient : public ModelFixture, public ::testing::WithParamInterface<CoefficientCase>
{
};

// SetCoefficient replaces an existing coefficient where it was read, before or after the text, or
// appends one after the text when none existed. ClearCoefficient then removes it in every row.
TEST_P(PatternCoefficient, SetAndClearChangeWhatIsWritten)
{
    const CoefficientCase& c = GetParam();
    XmlTree doc = Document(std::string("<pattern>") + c.content + "</pattern>");
    PatternNode pattern;
    ASSERT_TRUE(pattern.Read(FindElement(doc.get(), "pattern"), nullptr));
    pattern.SetCoefficient("3");
    EXPECT_EQ(Written(pattern), c.afterSet);
    pattern.ClearCoefficient();
    EXPECT_EQ(Written(pattern), c.afterClear);
}

INSTANTIATE_TEST_SUITE_P(
    Pattern, PatternCoefficient,
    ::testing::Values(CoefficientCase{"TextOnly", "RS", "<pattern>RS<coefficient>3</coefficient></pattern>",
                                      "<pattern>RS</pattern>"},
                      CoefficientCase{"CoefficientFirst", "<coefficient>8</coefficient>RS",
                                      "<pattern><coefficient>3</coefficient>RS</pattern>",
                                      "<pattern>RS</pattern>"},
                      CoefficientCase{"CoefficientAfter", "RS<coefficient>8</coefficient>",
                                      "<pattern>RS<coefficient>3</coefficient></pattern>",
                                      "<pattern>RS</pattern>"}),
    [](const ::testing::TestParamInfo<CoefficientCase>& info) { return std::string(info.param.name); });

// The schema maps pattern to a PatternNode prototype, and NodeAttribute takes its numbers as
// given. The two pattern elements under method_0 become two children.
TEST_F(ContentNodes, CoefficientIsFiledAndClonesDoNotShareIt)
{
    Schema schema;
    schema.emplace("pattern", NodeAttribute(1, 0, 0, NodePtr(new PatternNode())));
    MultipleNode method(schema);
    XmlTree doc =
        Document("<local_pattern><sense><method_0><pattern>RS<coefficient>4</coefficient></pattern>"
                 "<pattern>SS<coefficient>9</coefficient></pattern></method_0></sense></local_pattern>");
    ASSERT_TRUE(method.Read(FindElement(doc.get(), "method_0"), nullptr));
    // The path lookup gives the first pattern read: coefficient 4 and text RS.
    EXPECT_EQ(GetValueByPath("local_pattern\\sense\\method_0\\pattern\\coefficient"), "4");
    EXPECT_EQ(GetValueByPath("local_pattern\\sense\\method_0\\pattern"), "RS");

    auto first = boost::static_pointer_cast<PatternNode>(method.Children()[0]);
    auto second = boost::static_pointer_cast<PatternNode>(method.Children()[1]);
    // Each clone owns its own embedded coefficient node. Setting the first to 5 leaves the second
    // at 9, while the registered coefficient path now reports 5.
    EXPECT_NE(first->Embedded(), second->Embedded());
    first->SetCoefficient("5");
    EXPECT_EQ(second->Embedded()->Value(), "9");
    EXPECT_EQ(GetValueByPath("local_pattern\\sense\\method_0\\pattern\\coefficient"), "5");
}

} // namespace
