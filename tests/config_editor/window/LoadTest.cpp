/*
 * Drives the main window through document loads and checks what each outcome leaves behind. A
 * failed open (missing, malformed, oversized or refused file) must report its status message,
 * disable the pages and actions, reset the title and keep LastFile, while a document of exactly
 * 1048576 bytes must still load. A table of cases covers the type check that runs after a read.
 * Further tests show that edits add a single modified mark, that a reload clears it, and that a
 * '*' in the file name is not taken for the mark. Every test writes LastFile before Start(), so
 * the window's first load reads the document under test.
 */
#include "config_editor/model/ButtonTemplateMerger.h"
#include "config_editor/window/WindowFixture.h"

#include <QDir>
#include <QFile>

namespace {

// A well-formed document of exactly size bytes, padded with a comment.
QByteArray OfSize(int size)
{
    // FakeDocument::Text must end with this exact closing text, because its length is what gets
    // chopped off below.
    const QByteArray end = "</doc>\n";
    QByteArray text = FakeDocument::Text("R48", "R48");
    // Removing the 7 bytes of "</doc>\n" lets the padding comment sit inside the root element, so
    // the document stays well formed.
    text.chop(end.size());
    // sizeof counts the terminating null, so subtracting 1 leaves the 8 bytes of "<!--" plus
    // "-->\n". For example, with a 300-byte head and a size of 1048576, pad is 1048576 - 300 - 8 -
    // 7 = 1048261, and the parts add back to 1048576 exactly.
    const int pad = size - text.size() - int(sizeof("<!---->\n") - 1) - end.size();
    return text + "<!--" + QByteArray(pad, 'x') + "-->\n" + end;
}

// ---- documents that cannot be opened
struct LoadFailure
{
    const char* name;
    const char* message;
};

class LoadFailureTest : public WindowTest, public ::testing::WithParamInterface<LoadFailure>
{
};

TEST_P(LoadFailureTest, IsReportedAndLeavesNoDocument)
{
    // A good document is loaded first, so each case shows the failure unloading it rather than
    // merely finding nothing loaded.
    const QString good = Doc("good.xml", FakeDocument::Text("R48", "R48"));
    WriteConf("LastFile", good);
    Start();
    ASSERT_TRUE(window_->IsDocumentLoaded());

    const QString name = QString::fromLatin1(GetParam().name);
    QString path = app_.file("missing.xml");
    // missing.xml is never written, so the "missing" case keeps that path; each other case writes
    // its own bad file. "too big" is one byte over the size that DocumentOfExactlyTheLimitLoads
    // shows still loads.
    if (name == "not xml")
        path = Doc("bad.xml", "<?xml version=\"1.0\"?>\n<doc><open></doc>\n");
    else if (name == "too big")
        path = Doc("big.xml", OfSize(1048577));
    else if (name == "refused")
        path = Doc("refused.xml", FakeDocument::Text("R48", "R48", QString(), "<refuse/>\n"));

    EXPECT_FALSE(window_->OpenFile(path));
    EXPECT_TRUE(Status().contains(QString::fromLatin1(GetParam().message))) << Status().toStdString();
    EXPECT_FALSE(Status().contains("Open xml file successfully!"));
    EXPECT_EQ(window_->windowTitle(), window_->BaseTitle());
    EXPECT_FALSE(ui()->listWidget->isEnabled());
    // After a failed load the page list's current row ends up on its last row.
    EXPECT_EQ(ui()->listWidget->currentRow(), ui()->listWidget->count() - 1);
    for (QAction* action : {ui()->actionSave, ui()->actionSave_As, ui()->actionButtonSupport,
                            ui()->actionBrowser_In_Internet_Explorer, ui()->actionEdit, ui()->actionReload})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_TRUE(ui()->actionOpen->isEnabled());
    // A failed open leaves LastFile pointing at the good document that was loaded before it.
    EXPECT_EQ(Conf("LastFile").toString(), good);
    EXPECT_FALSE(window_->IsDocumentLoaded());
    // The pages are back to a new document's.
    EXPECT_EQ(ui()->labelxmlFileName->text(), "Morvel");
}

INSTANTIATE_TEST_SUITE_P(Documents, LoadFailureTest,
                         ::testing::Values(LoadFailure{"missing", "The file doesn't exist!"},
                                           LoadFailure{"not xml",
                                                       "The selected file is not an available xml file!"},
                                           LoadFailure{"too big", "The file is too big!"},
                                           LoadFailure{"refused", "Read xml file failed!"}),
                         [](const auto& info) {
                             // gtest only accepts letters, digits and underscores in test names,
                             // so spaces are dropped: "not xml" becomes "notxml" and "too big"
                             // becomes "toobig".
                             QString name = QString::fromLatin1(info.param.name);
                             return name.remove(' ').toStdString();
                         });

TEST_F(WindowTest, DocumentOfExactlyTheLimitLoads)
{
    const QByteArray text = OfSize(1048576);
    // Guards the arithmetic in OfSize, so a failure here cannot be mistaken for the size limit
    // itself.
    ASSERT_EQ(text.size(), 1048576);
    WriteConf("LastFile", Doc("limit.xml", text));
    Start();
    EXPECT_TRUE(window_->IsDocumentLoaded());
    EXPECT_TRUE(Status().endsWith("Open xml file successfully!"));
    for (QAction* action : {ui()->actionSave, ui()->actionSave_As, ui()->actionButtonSupport,
                            ui()->actionBrowser_In_Internet_Explorer, ui()->actionEdit, ui()->actionReload})
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_EQ(ui()->listWidget->currentRow(), 0);
}

TEST_F(WindowTest, EmptyPathChangesNothing)
{
    const QString path = Doc("a.xml", FakeDocument::Text("R48", "R48"));
    WriteConf("LastFile", path);
    Start();
    // An edit is made first, so the test can show that an empty path neither reloads (which would
    // drop the edit) nor clears the mark.
    ui()->lineEditproject->setText("edited");
    EXPECT_FALSE(window_->OpenFile(QString()));
    EXPECT_TRUE(window_->IsDocumentLoaded());
    EXPECT_TRUE(window_->IsModified());
    EXPECT_EQ(ui()->lineEditproject->text(), "edited");
    EXPECT_FALSE(window_->IsLoading());
    // The signal sets are back: one more edit keeps exactly one mark.
    ui()->lineEditcustomer->setText("x");
    // Counting the '*' characters catches both a missing mark and a mark added more than once by a
    // single edit.
    EXPECT_EQ(window_->windowTitle().count('*'), 1);
}

TEST_F(WindowTest, LoadRemovesTheOldWorkCopyAndFailsWhenNoneIsWritten)
{
    WriteConf("LastFile", Doc("a.xml", FakeDocument::Text("R48", "R48")));
    Start();
    ASSERT_TRUE(QFile::exists(ButtonTemplateMerger::WorkCopyPath()));
    // A folder in the work copy's place: the merge cannot write it.
    QFile::remove(ButtonTemplateMerger::WorkCopyPath());
    // mkpath puts a directory at the work copy's path, so the merge cannot write its file there
    // and the open reports a read failure.
    ASSERT_TRUE(QDir().mkpath(ButtonTemplateMerger::WorkCopyPath()));
    EXPECT_FALSE(window_->OpenFile(Doc("b.xml", FakeDocument::Text("R48", "R48"))));
    EXPECT_TRUE(Status().contains("Read xml file failed!"));
}

TEST_F(WindowTest, DocumentWithoutButtonsLoadsWithButtonSupportOff)
{
    WriteConf("LastFile",
              Doc("a.xml", FakeDocument::Text("R48", "R48", QString(), " <buttons></buttons>\n")));
    Start();
    EXPECT_TRUE(ui()->actionButtonSupport->isChecked());
    // Row 7 of the page list follows button support, as the hidden-row check after the second load
    // shows.
    EXPECT_FALSE(ui()->listWidget->isRowHidden(7));
    EXPECT_TRUE(window_->OpenFile(Doc("b.xml", FakeDocument::Text("R48", "R48"))));
    EXPECT_FALSE(ui()->actionButtonSupport->isChecked());
    EXPECT_TRUE(ui()->listWidget->isRowHidden(7));
    // Button support being switched off by a load does not count as an edit.
    EXPECT_FALSE(window_->IsModified());
}

// ---- the type check after a read
struct TypeCase
{
    const char* name;
    const char* x;
    const char* y;
    const char* ic; // EEP_IC_SOLUTION; empty: no IC solution (the type combos are used)
    bool buttons;   // a buttons block, with its type
    // Written into <button_type> only when buttons is true.
    const char* button;
    const char* message; // empty: the document passes
};

class TypeCheckTest : public WindowTest, public ::testing::WithParamInterface<TypeCase>
{
};

TEST_P(TypeCheckTest, Decides)
{
    const TypeCase& c = GetParam();
    QString extra;
    // %1 takes the button type, and the whole block is passed to FakeDocument::Text as extra
    // document text.
    if (c.buttons)
        extra = QStringLiteral(" <buttons></buttons>\n<button_type>%1</button_type>\n").arg(c.button);
    WriteConf("LastFile", Doc("a.xml", FakeDocument::Text(c.x, c.y, c.ic, extra)));
    Start();
    const QString message = QString::fromLatin1(c.message);
    EXPECT_EQ(window_->IsDocumentLoaded(), message.isEmpty());
    if (message.isEmpty()) {
        EXPECT_TRUE(prompt_.Messages().isEmpty());
        EXPECT_TRUE(Status().endsWith("Open xml file successfully!"));
    } else {
        // A failing check shows exactly one Error prompt whose text is the case's message.
        ASSERT_EQ(prompt_.Messages().size(), 1);
        EXPECT_EQ(prompt_.Messages()[0].title, "Error");
        EXPECT_EQ(prompt_.Messages()[0].text, message);
        EXPECT_TRUE(Status().endsWith("Read xml file failed!"));
        // The tree stays after a failed check, but nothing can be reached or saved.
        EXPECT_NE(window_->Document(), nullptr);
        EXPECT_FALSE(ui()->actionSave->isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypeCheckTest,
    ::testing::Values(
        TypeCase{"IcMatches", "R48", "R48", "0x03", false, "", ""},
        TypeCase{"IcRw48", "R44", "W48", "0x05", true, "W48", ""},
        TypeCase{
            "IcUnknown", "R48", "R48", "0x12", false, "",
            "In the xml file, the type of 'IC Solution' doesn't match the current enviroment. Please click "
            "'Preferences' to set it."},
        TypeCase{"IcRw32WithR32", "R32", "W32", "0x04", false, "",
                 "In the xml file, the <type> of <Nimbo> node's value is not correct."},
        TypeCase{
            "IcButtonTypeOff", "R48", "R48", "0x03", true, "R32",
            "In the xml file, the value of the <type> of <Nimbo> node or the <type> of <buttons> node is not "
            "correct."},
        TypeCase{"NoIcAxes", "R32", "W48", "", false, "", ""},
        TypeCase{"NoIcUnknownAxis", "R33", "R48", "0x00", false, "",
                 "The <type> of <Nimbo> node's value is not correct."},
        TypeCase{"NoIcUnknownButton", "R48", "R48", "", true, "S48",
                 "The value of the <type> of <Nimbo> node or the <type> of <buttons> node is not correct."}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the modified mark
TEST_F(WindowTest, EditsAddExactlyOneMarkAndALoadRemovesIt)
{
    const QString path = Doc("a.xml", FakeDocument::Text("R48", "R48"));
    WriteConf("LastFile", path);
    Start();
    // Three rounds show that each reload reconnects the edit signals without doubling them: every
    // round starts from a title with no mark and ends with exactly one.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(window_->windowTitle(), "Nimbo Config for NimboC-" + path);
        // A line edit, a spin box, a table cell and a text browser are all edited, and together
        // they must add a single '*'.
        ui()->lineEditproject->setText(QStringLiteral("p%1").arg(round));
        ui()->spinBoxmajor->setValue(round + 5);
        ui()->tablepinX->item(0, 3)->setText("X1");
        ui()->textBrowserOffset->setText("1 2 3");
        EXPECT_EQ(window_->windowTitle(), "Nimbo Config for NimboC-" + path + "*");
        EXPECT_TRUE(window_->OpenFile(path));
    }
}

TEST_F(WindowTest, StarInTheFileNameIsNoMark)
{
    // Because the name itself holds a '*', a title that contains '*' cannot by itself prove that
    // an edit happened.
    const QString path = Doc("a*b.xml", FakeDocument::Text("R48", "R48"));
    WriteConf("LastFile", path);
    Start();
    ASSERT_TRUE(window_->IsDocumentLoaded());
    EXPECT_FALSE(window_->IsModified());
    // Save of an unmodified document only reloads: nothing is written.
    const QByteArray before = app_.read("a*b.xml");
    window_->Save();
    EXPECT_EQ(app_.read("a*b.xml"), before);
    ui()->lineEditproject->setText("x");
    EXPECT_EQ(window_->windowTitle(), "Nimbo Config for NimboC-" + path + "*");
}

TEST_F(WindowTest, ComboIndexChangeWithEqualTextMarks)
{
    WriteConf("LastFile", Doc("a.xml", FakeDocument::Text("R48", "R48")));
    Start();
    QComboBox* box = ui()->comboBoxXspi_bus;
    // The new item has the same text as item 0, so selecting it changes only the index; the mark
    // must still be added.
    box->addItem(box->itemText(0));
    box->setCurrentIndex(box->count() - 1);
    EXPECT_TRUE(window_->IsModified());
}

} // namespace
