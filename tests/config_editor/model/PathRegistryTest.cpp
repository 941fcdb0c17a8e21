/*
 * Covers how element paths are formed, how the path registries file and look up nodes and values,
 * and how each message kind is worded in the validation log. It also checks how widget text
 * converts to and from document text. The path and registry tests read a parsed document with a
 * MultipleNode and then query GetValueByPath, GetNodeByPath and ContentRegistry. The log tests
 * call NimboNode::LogMessage directly and read the lines back through ModelFixture.
 */
#include "ModelFixture.h"

#include "config_editor/model/ContentNode.h"
#include "config_editor/model/ModelText.h"
#include "config_editor/model/MultipleNode.h"

using namespace morvel_gui;

namespace {

class PathRegistryTest : public ModelFixture
{
};

TEST_F(PathRegistryTest, DocumentElementPathBeginsWithTheDeclaration)
{
    XmlTree doc =
        ParseXml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<system_environment_configuration>"
                 "<revision><date><day>1</day></date></revision></system_environment_configuration>");
    // The document element's path starts with the declaration's text, without its angle brackets,
    // followed by the element's own name.
    EXPECT_EQ(NimboNode::ElementPath(FindElement(doc.get(), "system_environment_configuration")),
              "?xml version=\"1.0\" encoding=\"UTF-8\"?\\system_environment_configuration");
    // Below the document element, a path starts at the document element's child, here revision,
    // not at the root.
    EXPECT_EQ(NimboNode::ElementPath(FindElement(doc.get(), "day")), "revision\\date\\day");
    EXPECT_EQ(NimboNode::ElementPath(nullptr), "");

    Schema schema;
    schema.emplace("author", NodeAttribute(1, 1, 0, NodePtr(new SingleNode())));
    MultipleNode root(schema);
    // An error on a child of the document element therefore carries the declaration-prefixed path.
    EXPECT_FALSE(root.Read(FindElement(doc.get(), "system_environment_configuration"), nullptr));
    const std::vector<std::string> expected = {
        "Warning: revision is an unsupported parameter!",
        "Error: ?xml version=\"1.0\" encoding=\"UTF-8\"?\\"
        "system_environment_configuration\\author should exist 1 time!"};
    EXPECT_EQ(LogLines(), expected);
}

TEST_F(PathRegistryTest, FirstFiledNodeWins)
{
    Schema nimbo;
    nimbo.emplace("type", NodeAttribute(1, 1, 0, NodePtr(new SingleNode())));
    Schema top;
    top.emplace("nimbo", NodeAttribute(1, 0, 0, NodePtr(new MultipleNode(nimbo))));
    MultipleNode root(top);
    XmlTree doc = ParseXml("<system_environment_configuration><nimbo><type>R32</type></nimbo>"
                           "<nimbo><type>C44</type></nimbo></system_environment_configuration>");
    ASSERT_TRUE(root.Read(FindElement(doc.get(), "system_environment_configuration"), nullptr));

    // Both nimbo blocks are filed, but lookups by path return the first one.
    EXPECT_EQ(GetValueByPath("nimbo\\type"), "R32");
    EXPECT_EQ(GetNodeByPath("nimbo"), root.Children()[0]);
    // ContentRegistry keeps one entry per filed value, so the same path counts 2.
    EXPECT_EQ(ContentRegistry().count("nimbo\\type"), 2u);

    // Setting by path changes only the first block's node; the second still holds C44.
    SetValueByPath("nimbo\\type", "W48");
    EXPECT_EQ(GetValueByPath("nimbo\\type"), "W48");
    EXPECT_EQ(boost::static_pointer_cast<SingleNode>(
                  boost::static_pointer_cast<MultipleNode>(root.Children()[1])->Children()[0])
                  ->Value(),
              "C44");

    // A path that was never filed is ignored on set and reads back empty.
    SetValueByPath("nimbo\\missing", "1");
    EXPECT_EQ(GetValueByPath("nimbo\\missing"), "");
    EXPECT_FALSE(GetNodeByPath("nimbo\\type")); // content nodes are not in the container registry

    // ClearRegistries empties both the value registry and the container registry.
    ClearRegistries();
    EXPECT_EQ(GetValueByPath("nimbo\\type"), "");
    EXPECT_FALSE(GetNodeByPath("nimbo"));
}

struct KindCase
{
    int kind;
    const char* line; // empty: nothing written
};

class LogKinds : public ModelFixture, public ::testing::WithParamInterface<KindCase>
{
};

TEST_P(LogKinds, WritesTheKindsLine)
{
    // The third argument is the count that goes into kind 1's text; none of the other expected
    // lines contain it.
    NimboNode::LogMessage(GetParam().kind, "revision\\date\\day", 1);
    const std::vector<std::string> lines = LogLines();
    // Kinds 10 and 0 write no line at all.
    if (*GetParam().line)
        EXPECT_EQ(lines, std::vector<std::string>{GetParam().line});
    else
        EXPECT_TRUE(lines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Log, LogKinds,
    ::testing::Values(KindCase{1, "Error: revision\\date\\day should exist 1 time!"},
                      KindCase{2, "Warning: revision\\date\\day is an unsupported parameter!"},
                      KindCase{3, "Error: revision\\date\\day is found, but its content is unexpected!"},
                      KindCase{4, "Warning: revision\\date\\day hasn't any available content!"},
                      KindCase{5, "Error: revision\\date\\day is out of range!"},
                      KindCase{6, "Error: revision\\date\\day"}, KindCase{7, "Result: revision\\date\\day"},
                      KindCase{8, "Warning: revision\\date\\day"},
                      KindCase{9, "Warning: revision\\date\\day is empty"}, KindCase{10, ""},
                      KindCase{0, ""}));

TEST_F(PathRegistryTest, NegativeCountAndClosedLog)
{
    NimboNode::LogMessage(1, "a", -2);
    // A negative count is printed as given.
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Error: a should exist -2 time!"});
    // LogLines closed the log, so this message is not written and the file keeps only the earlier
    // line.
    NimboNode::LogMessage(6, "lost"); // the log is closed now
    EXPECT_EQ(ValidationLogLines(), std::vector<std::string>{"Error: a should exist -2 time!"});
}

TEST(ModelText, WidgetTextIsUtf8BothWays)
{
    const std::string text = "Gr\xC3\xBC\xC3\x9F \xE4\xB8\xAD";
    EXPECT_EQ(ToWidgetText(text), QString::fromUtf8("Grüß 中"));
    // Converting to widget text and back returns the same UTF-8 bytes.
    EXPECT_EQ(ToDocumentText(ToWidgetText(text)), text);
}

} // namespace
