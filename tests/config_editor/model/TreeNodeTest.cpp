/*
 * Checks the tree node that reads a whole document into the editor and saves it back, and the
 * status page and validation log it reports to. StatusLine and AppendStatusLine turn log lines
 * into coloured, escaped status text. Read validates the document, rewrites the log on each call,
 * and fails on a missing document element or a log it cannot use. Save writes the declaration and
 * the indented document, and a failed save must leave an existing file as it was.
 */
#include "DocumentFixture.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <unistd.h>

#include "config_editor/model/ValidationLog.h"

using namespace morvel_gui;

namespace {

class TreeNodeTest : public DocumentFixture
{
};

// "Error:" lines are wrapped in red and "Warning:" lines in orange; a warning that also holds
// "Error" gets both wrappers with orange outside, text is HTML-escaped so < becomes &lt; and &
// becomes &amp;, and any other line comes back unchanged.
TEST(StatusLines, ColoursAndEscapes)
{
    EXPECT_EQ(StatusLine("Error: a should exist 1 time!"),
              "<FONT COLOR=red>Error: a should exist 1 time!</FONT>");
    EXPECT_EQ(StatusLine("Warning: revision\\foo is an unsupported parameter!"),
              "<FONT COLOR=orange>Warning: revision\\foo is an unsupported parameter!</FONT>");
    EXPECT_EQ(StatusLine("Warning: Error text"),
              "<FONT COLOR=orange><FONT COLOR=red>Warning: Error text</FONT></FONT>");
    EXPECT_EQ(StatusLine("Warning: <b>x</b> & y"),
              "<FONT COLOR=orange>Warning: &lt;b&gt;x&lt;/b&gt; &amp; y</FONT>");
    EXPECT_EQ(StatusLine("plain"), "plain");
}

TEST_F(TreeNodeTest, UncolouredLinesShowTheirTextToo)
{
    // Both lines hold markup characters that must reach the page as literal text, not as tags.
    AppendStatusLine(ui()->textEditStatus, "Error: <b>x</b>");
    AppendStatusLine(ui()->textEditStatus, "Result: a < b & <i>c</i>");
    EXPECT_EQ(StatusText(), "Error: <b>x</b>\nResult: a < b & <i>c</i>");
    // The plain line does not take the colour of the line before it.
    const QTextDocument* document = ui()->textEditStatus->document();
    EXPECT_EQ(document->firstBlock().begin().fragment().charFormat().foreground().color(), QColor(Qt::red));
    for (auto it = document->lastBlock().begin(); !it.atEnd(); ++it)
        EXPECT_NE(it.fragment().charFormat().foreground().color(), QColor(Qt::red));
}

// The escaped markup inside the revision is unescaped when read, and the warning must show it
// literally rather than render an image tag.
TEST_F(TreeNodeTest, DocumentTextInTheLogIsShownAsText)
{
    ASSERT_TRUE(
        Load({{"revision", "<revision><major>1</major><minor>2</minor><date><day>1</day><month>2</month>"
                           "<year>2020</year></date><edited_by>E</edited_by>&lt;img src=x&gt;</revision>"}}));
    EXPECT_TRUE(StatusText().contains("Warning: revision\\<img src=x> is an unsupported parameter!"))
        << StatusText().toStdString();
}

// The extra top-level foo gives one orange (#ffa500) warning; the second Load of the plain fixture
// document must leave the log empty, so each read starts the log afresh instead of appending.
TEST_F(TreeNodeTest, EachReadWritesTheLogAnew)
{
    ASSERT_TRUE(Load({{"header_file_name", "<header_file_name>h.h</header_file_name><foo>1</foo>"}}));
    EXPECT_EQ(ValidationLogLines(), std::vector<std::string>{"Warning: foo is an unsupported parameter!"});
    EXPECT_TRUE(ui()->textEditStatus->toHtml().contains("color:#ffa500"));
    ui()->textEditStatus->clear();
    ASSERT_TRUE(Load());
    EXPECT_TRUE(ValidationLogLines().empty());
    EXPECT_TRUE(StatusText().isEmpty());
}

// Reading a declaration without a document element logs a no-content warning for the declaration
// and then a count error for system_environment_configuration, and Read returns false.
TEST_F(TreeNodeTest, MissingDocumentElementIsRefused)
{
    // Mini-XML takes a declaration alone; the editor's well-formedness check would stop it earlier.
    XmlTree xml = ParseXml("<?xml version=\"1.0\"?>\n");
    ASSERT_TRUE(xml);
    TreeNode tree;
    EXPECT_FALSE(tree.Read(xml.get(), ui()));
    EXPECT_EQ(ValidationLogLines(),
              (std::vector<std::string>{
                  "Warning: ?xml version=\"1.0\"? hasn't any available content!",
                  "Error: ?xml version=\"1.0\"?\\system_environment_configuration should exist 1 "
                  "time!"}));
}

TEST_F(TreeNodeTest, UnreadableLogRefusesTheDocument)
{
    // A folder in the way of log.txt: the log can be neither written nor read back.
    CloseValidationLog();
    // With the log closed, a folder named log.txt takes the file's place, and Load then shows only
    // the generic refusal message.
    QFile::remove(appDir_.file("log.txt"));
    ASSERT_TRUE(QDir(appDir_.path()).mkdir("log.txt"));
    EXPECT_FALSE(Load());
    EXPECT_EQ(StatusText(), "The selected file is not an available xml file!") << StatusText().toStdString();
}

// The first line is the utf-8 declaration and each level is indented by two spaces; the last 56
// characters cover the closing tags and the final two line breaks.
TEST_F(TreeNodeTest, SaveWritesTheDeclarationAndIndentedDocument)
{
    ASSERT_TRUE(Load());
    const std::string saved = Save();
    EXPECT_EQ(saved.substr(0, saved.find('\n')), "<?xml version=\"1.0\" encoding=\"utf-8\"?>") << saved;
    EXPECT_NE(
        saved.find(
            "\n<system_environment_configuration>\n  <author>A</author>\n  <revision>\n    <major>1</major>\n"
            "    <minor>2</minor>\n    <date>\n      <day>1</day>\n"),
        std::string::npos)
        << saved;
    // Mini-XML ends the file with one more line break of its own.
    EXPECT_EQ(saved.substr(saved.size() - 56), "  </local_pattern>\n</system_environment_configuration>\n\n");
}

// The unknown element after the document element, comment included, is written back unindented
// right after the closing tag.
TEST_F(TreeNodeTest, UnknownTopLevelElementIsKept)
{
    // A second top-level element is no well-formed XML, but Mini-XML's tree holds it.
    xml_ = ParseXml(DocumentText() + "<extra><!-- note --><x>1</x></extra>\n");
    ASSERT_TRUE(xml_);
    // Reading into the fixture's own xml_ and tree_ lets the fixture's Save write this document.
    tree_.reset(new TreeNode());
    ASSERT_TRUE(tree_->Read(xml_.get(), ui()));
    const std::string saved = Save();
    EXPECT_NE(saved.find("</system_environment_configuration>\n<extra><!-- note --><x>1</x></extra>\n"),
              std::string::npos)
        << saved;
}

TEST_F(TreeNodeTest, FailedSaveKeepsTheOldFile)
{
    ASSERT_TRUE(Load());
    // Collect copies the widgets into the tree once, and the same tree is then saved to several
    // places that cannot be written.
    tree_->Collect(ui());
    EXPECT_FALSE(tree_->Save(appDir_.file("missing/folder/doc.xml")));
    // A file in the way of the temporary file's folder: nothing can be written there.
    appDir_.write("plain", "x");
    EXPECT_FALSE(tree_->Save(appDir_.file("plain/doc.xml")));
    const QString folder = appDir_.file("locked");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/doc.xml";
    appDir_.write("locked/doc.xml", "old contents");
    // The folder keeps read and search permission but loses write permission, so a new file cannot
    // be created in it beside doc.xml.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool saved = tree_->Save(path);
    // Write permission is given back before the checks, so a failing check does not leave the
    // folder locked.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Root writes into a read-only folder all the same; then the save must be whole.
    if (geteuid() != 0) {
        EXPECT_FALSE(saved);
    }
    const QByteArray contents = appDir_.read("locked/doc.xml");
    // Either way, the file holds the whole new document or the old contents, never a part of the
    // new one.
    if (saved) {
        EXPECT_TRUE(contents.contains("</system_environment_configuration>"));
    }
    else
        EXPECT_EQ(contents, "old contents");
}

} // namespace
