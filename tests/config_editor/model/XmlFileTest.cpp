/*
 * Checks the XML file helpers: LoadXmlFile parses a file into an owning XmlTree and reports
 * failures through an error string and the validation log, while SaveXmlFile and SaveXmlString
 * write a tree back. StderrCapture points the standard error descriptor at a temporary file for
 * its lifetime, so tests can prove a failed parse prints nothing. The cases cover UTF-8 text, a
 * byte order mark with CRLF line ends, a declared unknown encoding, malformed and unclosed
 * documents and a missing file. They also cover inputs whose failed parse must not leak nodes, and
 * a failed save that leaves the old file unchanged.
 */
#include "ModelFixture.h"

#include "config_editor/model/ButtonTemplateMerger.h"
#include "config_editor/model/CommonNode.h"
#include "config_editor/model/ContentNode.h"
#include "config_editor/model/MultipleNode.h"

#include <QFile>
#include <cstdio>
#include <unistd.h>

using namespace morvel_gui;

namespace {

// Collects what is written to the standard error stream while it lives.
class StderrCapture
{
public:
    // saved_ keeps a copy of the real stderr descriptor; flushing first sends already buffered
    // text there before dup2 points descriptor 2 at the temporary file.
    StderrCapture() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO))
    {
        std::fflush(stderr);
        dup2(fileno(file_), STDERR_FILENO);
    }
    // Restoring first puts stderr back before the capture file is closed.
    ~StderrCapture()
    {
        Restore();
        std::fclose(file_);
    }
    // Restores stderr before reading, so the flush moves buffered text into the file and nothing
    // printed later is captured; a second call only rereads the file.
    std::string Text()
    {
        Restore();
        std::string text;
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;)
            text += static_cast<char>(c);
        return text;
    }

private:
    // Setting saved_ to -1 lets both Text and the destructor call this while dup2 and close run
    // only once.
    void Restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }
    // Temporary file that receives stderr while the capture is active.
    FILE* file_;
    // Duplicated original stderr descriptor, or -1 once restored.
    int saved_;
};

class XmlFileTest : public ModelFixture
{
};

// Non-ASCII UTF-8 bytes sit both in author and in extra, an element the schema below does not
// know, next to an escaped ampersand.
const std::string Utf8Document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<system_environment_configuration>\n"
                                 "  <author>J\xC3\xB6rg \xE4\xB8\xAD</author>\n"
                                 "  <extra>\xC3\xA9t\xC3\xA9 &amp; more</extra>\n"
                                 "</system_environment_configuration>\n";

TEST_F(XmlFileTest, NonAsciiTextSurvivesALoadAndAWrite)
{
    const QString path = appDir_.write("doc.xml", QByteArray::fromStdString(Utf8Document));
    std::string error;
    XmlTree doc = LoadXmlFile(path, &error);
    ASSERT_TRUE(doc) << error;

    Schema schema;
    schema.emplace("author", NodeAttribute(1, 1, 0, NodePtr(new SingleNode())));
    MultipleNode root(schema);
    // Only author is in the schema, yet the written text below still holds extra unchanged.
    ASSERT_TRUE(root.Read(FindElement(doc.get(), "system_environment_configuration"), nullptr));
    EXPECT_EQ(GetValueByPath("author"), "J\xC3\xB6rg \xE4\xB8\xAD");

    XmlTree out(mxmlNewXML("1.0"));
    root.Write(out.get());
    const QString saved = appDir_.file("saved.xml");
    ASSERT_TRUE(SaveXmlFile(out.get(), saved));
    const std::string text = appDir_.read("saved.xml").toStdString();
    // The UTF-8 bytes and the &amp; escape must come out byte for byte as they were read.
    EXPECT_EQ(WrittenText(text), "<system_environment_configuration>\n"
                                 "  <author>J\xC3\xB6rg \xE4\xB8\xAD</author>\n"
                                 "  <extra>\xC3\xA9t\xC3\xA9 &amp; more</extra>\n"
                                 "</system_environment_configuration>");
}

// With the log closed the parse message goes to the error string; with it open the same message
// becomes the single "Error:" log line, and stderr stays empty in both cases.
TEST_F(XmlFileTest, MalformedDocumentIsRefusedWithAMessageAndNothingPrinted)
{
    const QString path = appDir_.write("bad.xml", "<?xml version=\"1.0\"?>\n<a><b></a>\n");
    std::string error;
    StderrCapture capture;
    CloseValidationLog();
    XmlTree doc = LoadXmlFile(path, &error);
    EXPECT_FALSE(doc);
    EXPECT_NE(error.find("Mismatched close tag"), std::string::npos) << error;

    // While the validation log is open, the message lands there.
    ASSERT_TRUE(OpenValidationLog());
    EXPECT_FALSE(LoadXmlFile(path));
    EXPECT_EQ(capture.Text(), "");
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Error: Mismatched close tag", 0), 0u) << lines[0];
}

// An unclosed document and a missing file both fail with a non-empty error and print nothing.
TEST_F(XmlFileTest, UnclosedDocumentAndMissingFileAreRefused)
{
    std::string error;
    StderrCapture capture;
    EXPECT_FALSE(LoadXmlFile(appDir_.write("open.xml", "<a><b>text</b>"), &error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(LoadXmlFile(appDir_.file("none.xml"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(capture.Text(), "");
}

// A null tree and a missing folder both fail without touching keep.xml; a tree holding only a
// declaration then saves as the utf-8 declaration line alone.
TEST_F(XmlFileTest, FailedSaveKeepsTheOldFile)
{
    const QString path = appDir_.write("keep.xml", "old");
    XmlTree out(mxmlNewXML("1.0"));
    EXPECT_FALSE(SaveXmlFile(nullptr, path));
    EXPECT_FALSE(SaveXmlFile(out.get(), appDir_.file("no/such/folder/x.xml")));
    EXPECT_EQ(appDir_.read("keep.xml"), "old");
    ASSERT_TRUE(SaveXmlFile(out.get(), path));
    EXPECT_EQ(appDir_.read("keep.xml"), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
}

} // namespace

namespace {

// The file starts with a byte order mark and uses CRLF line ends, and the author element must
// still be found.
TEST_F(XmlFileTest, DocumentWithByteOrderMarkAndCrLfLoads)
{
    const QString path =
        appDir_.write("bom.xml", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<system_environment_configuration>"
                                 "\r\n  <author>a</author>\r\n</system_environment_configuration>\r\n");
    std::string error;
    XmlTree doc = LoadXmlFile(path, &error);
    ASSERT_TRUE(doc) << error;
    EXPECT_TRUE(FindElement(doc.get(), "author"));
}

} // namespace

namespace {

// The merged work copy holds a buttons section whose type reads W48, and the author bytes come
// through the byte order mark and CRLF line ends unchanged.
TEST_F(XmlFileTest, MergedWorkCopyLoadsWithTheDefaultButtons)
{
    const QString path = appDir_.write(
        "doc.xml", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                   "<system_environment_configuration>\r\n  <author>J\xC3\xB6rg</author>\r\n"
                   "  <eprom_param>\r\n  </eprom_param>\r\n</system_environment_configuration>\r\n");
    ButtonTemplateMerger merger;
    bool hasButtons = false;
    ASSERT_TRUE(merger.MergeButtonTemplate(path.toStdString(), &hasButtons));
    std::string error;
    XmlTree doc = LoadXmlFile(ButtonTemplateMerger::WorkCopyPath(), &error);
    ASSERT_TRUE(doc) << error;

    Schema buttons;
    buttons.emplace("type", NodeAttribute(1, 1, 0, NodePtr(new SingleNode())));
    Schema top;
    top.emplace("author", NodeAttribute(1, 1, 0, NodePtr(new SingleNode())));
    top.emplace("buttons", NodeAttribute(1, 1, 0, NodePtr(new MultipleNode(buttons))));
    MultipleNode root(top);
    ASSERT_TRUE(root.Read(FindElement(doc.get(), "system_environment_configuration"), nullptr));
    EXPECT_EQ(GetValueByPath("buttons\\type"), "W48");
    EXPECT_EQ(GetValueByPath("author"), "J\xC3\xB6rg");
}

} // namespace

namespace {

// An unknown declared encoding does not stop the load, and the author text comes back as the same
// UTF-8 bytes.
TEST_F(XmlFileTest, DeclaredEncodingDoesNotChangeHowTextIsRead)
{
    const QString path =
        appDir_.write("latin.xml", "<?xml version=\"1.0\" encoding=\"x-unknown\"?>\n"
                                   "<system_environment_configuration>\n  <author>J\xC3\xB6rg</author>\n"
                                   "</system_environment_configuration>\n");
    std::string error;
    XmlTree doc = LoadXmlFile(path, &error);
    ASSERT_TRUE(doc) << error;
    mxml_node_t* author = FindElement(doc.get(), "author");
    ASSERT_TRUE(author);
    EXPECT_STREQ(mxmlGetOpaque(mxmlGetFirstChild(author)), "J\xC3\xB6rg");
}

} // namespace

namespace {

// Mini-XML without a top node left these unowned; the sanitizer build reports any leak.
class XmlFileOwnership : public ModelFixture, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(XmlFileOwnership, NothingIsLeftWithoutAnOwner)
{
    // The log is closed so each failure is reported only in the error string.
    CloseValidationLog();
    std::string error;
    const QString path = appDir_.write("owned.xml", GetParam());
    XmlTree doc = LoadXmlFile(path, &error);
    EXPECT_FALSE(doc);
    EXPECT_FALSE(error.empty());
}

// Inputs: a broken declaration with a processing instruction inside mismatched tags, three
// top-level elements ending in a mismatch, and two top-level elements.
INSTANTIATE_TEST_SUITE_P(Inputs, XmlFileOwnership,
                         ::testing::Values("<m xv?lersion=\"1.0\"?>\n<a><?x y?></b>",
                                           "<a/>\n<b></b>\n<c><d></c>", "<a/>\n<b/>\n"));

// The declaration node is the tree's top: it has no parent, it is the parent of the document
// element, and saving it gives back the file text exactly.
TEST_F(XmlFileTest, DeclarationHoldsTheDocumentAndTheTextAfterIt)
{
    const QString path = appDir_.write("decl.xml", "<?xml version=\"1.0\"?>\n<a>x</a>\n");
    std::string error;
    XmlTree doc = LoadXmlFile(path, &error);
    ASSERT_TRUE(doc) << error;
    EXPECT_STREQ(mxmlGetElement(doc.get()), "?xml version=\"1.0\"?");
    EXPECT_FALSE(mxmlGetParent(doc.get()));
    EXPECT_EQ(mxmlGetParent(FindElement(doc.get(), "a")), doc.get());
    EXPECT_EQ(SaveXmlString(doc.get()), "<?xml version=\"1.0\"?>\n<a>x</a>\n");
}

} // namespace
