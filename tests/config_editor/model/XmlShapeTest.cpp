/*
 * Checks the shape limits that LoadXmlFile enforces on nesting depth, attributes per element,
 * attribute value length and overall size. Nested, Attributes and LongValue build documents
 * exactly at and just past each limit. Each refusal must set the refused flag, start the error
 * with its reason and leave that error as the single "Error:" log line. A direct scan test shows
 * that comments, CDATA sections and the declaration do not count toward the limits.
 */
#include "ModelFixture.h"

#include "config_editor/model/XmlFile.h"
#include "config_editor/model/XmlShape.h"

using namespace morvel_gui;

namespace {

QByteArray Nested(int depth)
{
    QByteArray text = "<?xml version=\"1.0\"?>\n";
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text + "\n";
}

QByteArray Attributes(int count)
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<a";
    for (int i = 0; i < count; ++i)
        text += " n" + QByteArray::number(i) + "=\"v\"";
    return text + "/>\n";
}

QByteArray LongValue(int bytes)
{
    return "<?xml version=\"1.0\"?>\n<a n=\"" + QByteArray(bytes, 'x') + "\"/>\n";
}

struct ShapeCase
{
    const char* name;
    // Builds the test document from size.
    QByteArray (*make)(int);
    int size;
    const char* refusal; // empty: the document loads
};

class XmlShapeTest : public ModelFixture, public ::testing::WithParamInterface<ShapeCase>
{
};

TEST_P(XmlShapeTest, LoadsWithinTheLimitsAndRefusesBeyondWithALogLine)
{
    const ShapeCase& c = GetParam();
    CloseValidationLog();
    const QString path = appDir_.write("shape.xml", c.make(c.size));
    std::string error;
    // refused starts true, so a document that loads must have its flag cleared.
    bool refused = true;
    XmlTree doc = LoadXmlFile(path, &error, &refused);
    const std::string refusal = c.refusal;
    EXPECT_EQ(bool(doc), refusal.empty()) << error;
    EXPECT_EQ(refused, !refusal.empty());
    if (refusal.empty())
        return;
    // rfind at position 0 checks that the error starts with the reason, whatever follows it.
    EXPECT_EQ(error.rfind(refusal, 0), 0u) << error;
    const std::vector<std::string> lines = ValidationLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Error: " + error);
}

// The several-megabyte value is refused on document size, not on value length.
INSTANTIATE_TEST_SUITE_P(
    Shapes, XmlShapeTest,
    ::testing::Values(
        ShapeCase{"DepthAtLimit", Nested, MaxXmlDepth, ""},
        ShapeCase{"DepthBeyond", Nested, MaxXmlDepth + 1, "Elements are nested too deeply"},
        ShapeCase{"DepthOfFiftyThousand", Nested, 50000, "Elements are nested too deeply"},
        ShapeCase{"AttributesAtLimit", Attributes, MaxXmlAttributes, ""},
        ShapeCase{"AttributesBeyond", Attributes, MaxXmlAttributes + 1, "An element has too many attributes"},
        ShapeCase{"ValueAtLimit", LongValue, MaxXmlAttributeBytes, ""},
        ShapeCase{"ValueBeyond", LongValue, MaxXmlAttributeBytes + 1, "An attribute value is too long"},
        ShapeCase{"ValueOfSeveralMegabytes", LongValue, 3 * 1048576, "The document is larger than"}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(XmlShapeScan, MarkupThatIsNotAStartTagIsNotCounted)
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<!-- <a b=\"1\" c=\"2\"> -->\n<![CDATA[<a><a><a>]]>\n<a>";
    for (int i = 0; i < 100; ++i)
        text += "<b x='1'/><!-- = = = -->";
    text += "</a>\n";
    EXPECT_EQ(XmlShapeError(text), "");
    EXPECT_EQ(XmlShapeError(Nested(MaxXmlDepth + 1)), "Elements are nested too deeply on line 2.");
}

} // namespace
