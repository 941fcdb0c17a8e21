/*
 * Exercises the generic node tree. MultipleNode containers read an mxml element against a Schema
 * of child names, count how often each child appears, log problems to the validation log and file
 * values and containers into the path registries; Write turns the tree back into indented XML.
 * Each test builds a schema and parses a small document through ModelFixture. It then calls Read
 * with a null second argument and checks the return value, the children, the registries or the log
 * lines. Unknown elements, free text, comments and other mxml node types get their own cases.
 */
#include "ModelFixture.h"

#include "config_editor/model/CommonNode.h"
#include "config_editor/model/ContentNode.h"
#include "config_editor/model/MultipleNode.h"

using namespace morvel_gui;

namespace {

NodePtr Leaf()
{
    // A fresh SingleNode serves as the prototype for the leaf entries of the schemas below.
    return NodePtr(new SingleNode());
}

// revision: a exactly once, b at least once, c not counted, d exactly twice.
boost::shared_ptr<MultipleNode> CountedContainer()
{
    // Read together with the CountRules cases, the first NodeAttribute argument switches counting
    // on and the second gives the exact count, with 0 standing for at least one; the third
    // argument is always 0 here.
    Schema schema;
    schema.emplace("a", NodeAttribute(1, 1, 0, Leaf()));
    schema.emplace("b", NodeAttribute(1, 0, 0, Leaf()));
    schema.emplace("c", NodeAttribute(0, 0, 0, Leaf()));
    schema.emplace("d", NodeAttribute(1, 2, 0, Leaf()));
    return boost::shared_ptr<MultipleNode>(new MultipleNode(schema));
}

// The document text after its declaration, as a save writes it.
std::string Written(const NodePtr& node)
{
    // The node writes itself under the declaration node, so its element becomes the top element of
    // the text.
    XmlTree doc(mxmlNewXML("1.0"));
    node->Write(doc.get());
    return WrittenText(SaveXmlString(doc.get()));
}

struct CountCase
{
    // name is the gtest case name, body the inner text of revision, accepted the expected Read
    // result, and log the exact lines the validation log must hold.
    const char* name;
    const char* body;
    bool accepted;
    std::vector<std::string> log;
};

class CountRules : public ModelFixture, public ::testing::WithParamInterface<CountCase>
{
};

TEST_P(CountRules, ChecksCountsAndReportsOnlyTheFirstFailure)
{
    const CountCase& c = GetParam();
    XmlTree doc = Document(std::string("<revision>") + c.body + "</revision>");
    ASSERT_TRUE(doc);
    auto node = CountedContainer();
    // LogLines closes the log before reading it, so it must come after Read.
    EXPECT_EQ(node->Read(FindElement(doc.get(), "revision"), nullptr), c.accepted);
    EXPECT_EQ(LogLines(), c.log);
}

// Three b and two c elements are both accepted, since at least once has no upper bound and c is
// never counted. With only c present, a, b and d all fail, yet only the a error is logged.
// Whitespace alone counts as no content: a warning comes first, then the first count error.
INSTANTIATE_TEST_SUITE_P(
    Schema, CountRules,
    ::testing::Values(
        CountCase{"AllPresent", "<a>1</a><b>1</b><d>1</d><d>2</d>", true, {}},
        CountCase{"RepeatedAndUncounted",
                  "<a>1</a><b>1</b><b>2</b><b>3</b><c>1</c><c>2</c><d>1</d><d>2</d>",
                  true,
                  {}},
        CountCase{"RequiredMissing",
                  "<b>1</b><d>1</d><d>2</d>",
                  false,
                  {"Error: revision\\a should exist 1 time!"}},
        CountCase{"RequiredTwice",
                  "<a>1</a><a>2</a><b>1</b><d>1</d><d>2</d>",
                  false,
                  {"Error: revision\\a should exist 1 time!"}},
        CountCase{"AtLeastOneMissing",
                  "<a>1</a><d>1</d><d>2</d>",
                  false,
                  {"Error: revision\\b should exist at least one time!"}},
        CountCase{"ExactCountShort",
                  "<a>1</a><b>1</b><d>1</d>",
                  false,
                  {"Error: revision\\d should exist 2 time!"}},
        CountCase{"OnlyFirstFailureReported", "<c>1</c>", false, {"Error: revision\\a should exist 1 time!"}},
        CountCase{
            "EmptyContainer",
            "\n  \t",
            false,
            {"Warning: revision hasn't any available content!", "Error: revision\\a should exist 1 time!"}}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

class NodeFramework : public ModelFixture
{
};

TEST_F(NodeFramework, NestedCountFailureNamesTheFullPath)
{
    Schema dateSchema;
    dateSchema.emplace("day", NodeAttribute(1, 1, 0, Leaf()));
    Schema revisionSchema;
    // The nested date container carries its own schema, so the count rule for day is checked
    // during the outer Read.
    revisionSchema.emplace("date", NodeAttribute(1, 1, 0, NodePtr(new MultipleNode(dateSchema))));
    MultipleNode revision(revisionSchema);

    XmlTree doc = Document("<revision><date><day>1</day><day>2</day></date></revision>");
    EXPECT_FALSE(revision.Read(FindElement(doc.get(), "revision"), nullptr));
    // The failure is logged with the path from revision down to day, and the outer Read fails too.
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Error: revision\\date\\day should exist 1 time!"});
    // A failed Read leaves the container without children.
    EXPECT_TRUE(revision.Children().empty());
}

TEST_F(NodeFramework, ReadsClonesAndFilesChildrenByPath)
{
    Schema schema;
    schema.emplace("author", NodeAttribute(1, 1, 0, Leaf()));
    schema.emplace("date", NodeAttribute(0, 0, 0, NodePtr(new MultipleNode())));
    auto prototype = boost::shared_ptr<MultipleNode>(new MultipleNode(schema));
    // Reading happens on the clone; the prototype's own schema counters must stay untouched.
    NodePtr node = prototype->Clone();

    XmlTree doc = Document("<revision><author>Jo</author><date/></revision>");
    ASSERT_TRUE(node->Read(FindElement(doc.get(), "revision"), nullptr));
    // After Read, the leaf's value can be reached by its backslash path and the container by its
    // own path.
    EXPECT_EQ(GetValueByPath("revision\\author"), "Jo");
    EXPECT_TRUE(GetNodeByPath("revision\\date"));
    EXPECT_EQ(prototype->SchemaMap().at("author").found, 0); // the prototype is never counted
    auto& read = static_cast<MultipleNode&>(*node);
    // The clone counts author once, since found holds how many times the child was met.
    EXPECT_EQ(read.SchemaMap().at("author").found, 1);
    ASSERT_NE(read.FindChild("date"), read.Children().end());
    EXPECT_EQ(read.FindChild("nothing"), read.Children().end());
    // The empty date container gets the no-content warning under its full path.
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Warning: revision\\date hasn't any available content!"});
}

TEST_F(NodeFramework, UnknownElementIsKeptWholeThroughAWrite)
{
    const std::string foo = "<foo>\n    <!-- keep me -->\n    <x>1</x>  text <y/>\n  </foo>";
    // The output differs from the input only in the empty y element, which mxml writes as <y />.
    const std::string written = "<foo>\n    <!-- keep me -->\n    <x>1</x>  text <y />\n  </foo>";
    Schema schema;
    schema.emplace("author", NodeAttribute(1, 1, 0, Leaf()));
    schema.emplace("major", NodeAttribute(1, 1, 0, Leaf()));
    MultipleNode revision(schema);

    // The comment between author and foo is dropped, while the comment inside foo is kept because
    // foo is stored whole.
    XmlTree doc = Document("<revision>\n    <author>Jo</author>\n    <!-- dropped -->\n    " + foo +
                           "\n    <major>1</major>\n  </revision>");
    ASSERT_TRUE(revision.Read(FindElement(doc.get(), "revision"), nullptr));
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Warning: revision\\foo is an unsupported parameter!"});

    XmlTree out(mxmlNewXML("1.0"));
    mxml_node_t* top = mxmlNewElement(out.get(), "system_environment_configuration");
    revision.Write(top);
    // The whitespace between the children, read with the document, is written back unchanged
    // around them.
    EXPECT_EQ(WrittenText(SaveXmlString(out.get())),
              "<system_environment_configuration><revision>\n    <author>Jo</author>\n    " + written +
                  "\n    <major>1</major>\n  </revision></system_environment_configuration>");
}

TEST_F(NodeFramework, BlankTextIsSkippedSilently)
{
    MultipleNode revision;
    XmlTree doc = Document("<revision>\n \t \xC3\xA9<x/>\xE2\x82\xAC </revision>");
    // The unknown element x is the only child kept; blank runs and high-byte runs leave no trace.
    ASSERT_TRUE(revision.Read(FindElement(doc.get(), "revision"), nullptr));
    EXPECT_EQ(revision.Children().size(), 1u);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Warning: revision\\x is an unsupported parameter!"});
}

TEST_F(NodeFramework, FreeTextIsKeptWhereAllowedAndWarnedElsewhere)
{
    Schema schema;
    schema.emplace("name", NodeAttribute(0, 0, 0, Leaf()));
    MultipleNode project(schema);
    // Only project may hold text; revision reads the same content with free text not allowed.
    project.SetTextAllowed(true);
    MultipleNode revision(schema);

    XmlTree doc = Document("<project>Demo<name>n</name></project><revision>Demo<name>n</name></revision>");
    ASSERT_TRUE(project.Read(FindElement(doc.get(), "project"), nullptr));
    ASSERT_TRUE(revision.Read(FindElement(doc.get(), "revision"), nullptr));
    // Where text is allowed it becomes the container's value at its path. Elsewhere it is kept as
    // an extra child, giving revision two children, and is reported as an unsupported parameter
    // named by the text itself.
    EXPECT_EQ(GetValueByPath("project"), "Demo");
    EXPECT_EQ(GetValueByPath("revision"), "");
    EXPECT_EQ(revision.Children().size(), 2u);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Warning: revision\\Demo is an unsupported parameter!"});
}

TEST_F(NodeFramework, WriteIndentsByDepthAndKeepsInlineTextInPlace)
{
    Schema leafSchema;
    leafSchema.emplace("major", NodeAttribute(0, 0, 0, Leaf()));
    leafSchema.emplace("name", NodeAttribute(0, 0, 0, Leaf()));
    Schema dateSchema;
    dateSchema.emplace("day", NodeAttribute(0, 0, 0, Leaf()));
    leafSchema.emplace("date", NodeAttribute(0, 0, 0, NodePtr(new MultipleNode(dateSchema))));
    auto project = boost::shared_ptr<MultipleNode>(new MultipleNode(leafSchema));
    project->SetTextAllowed(true);
    Schema top;
    top.emplace("revision", NodeAttribute(0, 0, 0, NodePtr(new MultipleNode(leafSchema))));
    top.emplace("project", NodeAttribute(0, 0, 0, project));
    top.emplace("empty", NodeAttribute(0, 0, 0, NodePtr(new MultipleNode())));
    MultipleNode root(top);

    // The input has no whitespace, so every line break and indent in the expected text comes from
    // Write.
    XmlTree doc =
        ParseXml("<?xml version=\"1.0\"?><system_environment_configuration>"
                 "<revision><major>1</major><date><day>2</day></date></revision>"
                 "<project><name>n</name>Demo</project><empty/></system_environment_configuration>");
    ASSERT_TRUE(root.Read(FindElement(doc.get(), "system_environment_configuration"), nullptr));
    // Each level of depth adds two spaces, and project's text Demo stays directly after name. The
    // empty container still writes its open and close tags on lines of their own.
    EXPECT_EQ(Written(NodePtr(new MultipleNode(root))), "<system_environment_configuration>\n"
                                                        "  <revision>\n"
                                                        "    <major>1</major>\n"
                                                        "    <date>\n"
                                                        "      <day>2</day>\n"
                                                        "    </date>\n"
                                                        "  </revision>\n"
                                                        "  <project>\n"
                                                        "    <name>n</name>Demo\n"
                                                        "  </project>\n"
                                                        "  <empty>\n"
                                                        "  </empty>\n"
                                                        "</system_environment_configuration>");
}

TEST_F(NodeFramework, OtherNodeTypesAreReported)
{
    // The tree is built by hand so that revision and foo each hold an integer node, a type the
    // readers report instead of reading.
    XmlTree doc(mxmlNewElement(MXML_NO_PARENT, "revision"));
    mxmlNewInteger(doc.get(), 7);
    mxml_node_t* foo = mxmlNewElement(doc.get(), "foo");
    mxmlNewInteger(foo, 8);

    MultipleNode revision;
    EXPECT_TRUE(revision.Read(doc.get(), nullptr)); // the integer is passed over, foo is kept
    CommonNode unknown;
    EXPECT_FALSE(unknown.Read(foo, nullptr));
    // The first line comes from the integer under revision. The second comes from foo while
    // revision reads it, which is before the unsupported-parameter warning. The last comes from
    // the direct CommonNode Read.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"Error: Multiple:MXML_UNKNOW_TYPE Detected.",
                                                    "Error: CommonNode:MXML_UNKNOW_TYPE Detected.",
                                                    "Warning: revision\\foo is an unsupported parameter!",
                                                    "Error: CommonNode:MXML_UNKNOW_TYPE Detected."}));
}

TEST_F(NodeFramework, CommentNamesSpanLines)
{
    // A comment name must start with "!--" and end with "--", and it may hold line breaks in
    // between.
    EXPECT_TRUE(IsCommentName("!-- one --"));
    EXPECT_TRUE(IsCommentName("!-- two\nlines --"));
    EXPECT_FALSE(IsCommentName("!-- open"));
    EXPECT_FALSE(IsCommentName("x!-- a --"));
}

TEST_F(NodeFramework, ContainerBuiltByNameWritesItsChildrenAddedLater)
{
    // The name given to the constructor becomes the element name, and children pushed straight
    // into Children are written even without a schema.
    MultipleNode option("option");
    option.Children().push_back(NodePtr(new SingleNode("name", "EEP_X")));
    option.Children().push_back(NodePtr(new SingleNode("value", "")));
    // An empty SingleNode value is written as a self-closing element.
    EXPECT_EQ(Written(NodePtr(new MultipleNode(option))),
              "<option>\n  <name>EEP_X</name>\n  <value />\n</option>");
}

} // namespace
