/*
 * Tests the editor window's ways of saving a document and of handing it on: Save, Save As, the
 * save-first questions of Reload, Open, Close and the external tools, failed writes, and removing
 * invalid buttons on save. Each test builds on WindowTest. Doc writes files under app_, WriteConf
 * sets keys such as LastFile, and Start creates the window, which opens LastFile. prompt_ records
 * every message box and file dialog and returns the answers queued on it, so answers must be
 * queued before the call that asks. SaveTest adds LoadAndEdit, which reaches a modified document,
 * and BreakFolder, which makes the next write to that document fail.
 */
#include "config_editor/window/UrlOpener.h"
#include "config_editor/window/WindowFixture.h"

#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds the date tag the editor stamps on a save as day.month.year, with no zero padding, so a
// one-digit day or month appears as a single digit.
QString Today()
{
    const QDate today = QDate::currentDate();
    return QStringLiteral("<date>%1.%2.%3</date>").arg(today.day()).arg(today.month()).arg(today.year());
}

// path_ is set by LoadAndEdit or directly by a test before Start, and every expectation on file
// paths and message texts goes through it.
class SaveTest : public WindowTest
{
protected:
    // Loads a document (in a folder of its own) and edits it.
    void LoadAndEdit(const QString& extra = QString(), const QString& name = QStringLiteral("docs/a.xml"))
    {
        // The document sits in docs/ rather than at the top of app_, so BreakFolder can take the
        // folder away without touching anything else the window uses.
        path_ = Doc(name, FakeDocument::Text("R48", "R48", QString(), extra));
        WriteConf("LastFile", path_);
        Start();
        ASSERT_TRUE(window_->IsDocumentLoaded());
        // Any field change marks the document modified, and the assertion below makes sure this
        // one did before a test relies on the mark.
        ui()->lineEditproject->setText("Edited");
        ASSERT_TRUE(window_->IsModified());
    }
    // Makes the document's folder unusable for writing: a file takes its place.
    void BreakFolder()
    {
        // Renaming keeps the loaded file's content under moved/, and a plain file named docs then
        // occupies the folder's path, so any write to docs/a.xml fails with Not a directory.
        ASSERT_TRUE(QDir(app_.path()).rename("docs", "moved"));
        Doc("docs", "not a folder");
    }
    // The error box after BreakFolder: the text, and why on a line of its own.
    QString BrokenFolderBox(const QString& text) const
    {
        // The expected box text is the caller's own first line followed by the file and the
        // system's reason, which is the form the window reports a failed write in.
        return text + "\nThe file " + path_ + " cannot be written (Not a directory).";
    }
    QString path_;
};

TEST_F(SaveTest, SaveCollectsStampsWritesAndReloads)
{
    LoadAndEdit();
    window_->Save();
    const QString saved = QString::fromUtf8(app_.read("docs/a.xml"));
    EXPECT_TRUE(saved.contains("<project>Edited</project>"));
    EXPECT_TRUE(saved.contains(Today()));
    EXPECT_FALSE(window_->IsModified());
    // Exactly one success line is expected here, although the document was opened at Start and
    // opened again after the write.
    EXPECT_EQ(window_->windowTitle(), "Nimbo Config for NimboC-" + path_);
    EXPECT_EQ(ui()->lineEditproject->text(), "Edited");
    EXPECT_EQ(Status().count("Open xml file successfully!"), 1);
}

class SaveByRootTest : public SaveTest, public ::testing::WithParamInterface<mode_t>
{
};

// Its mode too, a read-only one (which root may write) included.
TEST_P(SaveByRootTest, LeavesAnotherUsersDocumentTheirs)
{
    // chown to another user's id below needs the superuser, so without it the test is skipped
    // rather than failed.
    const mode_t mode = GetParam();
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser saves another user's document";
    // The document model's own writer, not the stand-in's.
    fakeDocument_ = false;
    // The real document model is used, so the test gives it what it reads: a tool-chain folder
    // holding MORVEL_eeprom.c and a real panel document.
    QFile source(QStringLiteral(NIMBO_WINDOW_TEST_DATA "/MORVEL_eeprom.c"));
    QFile panel(QStringLiteral(NIMBO_WINDOW_TEST_DATA "/PanelWithButtons.xml"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly) && panel.open(QIODevice::ReadOnly));
    app_.write("toolchain/MORVEL_eeprom.c", source.readAll());
    WriteConf("Morvel_Environment", app_.file("toolchain"));
    WriteConf("Nimbo_Solution", "NimboC");
    path_ = Doc("docs/a.xml", panel.readAll());
    const QByteArray name = QFile::encodeName(path_);
    // The file goes to uid and gid 65534 and then gets the parameter's mode. With 0444 not even
    // the owner may write, so only root's override lets the save through.
    ASSERT_EQ(::chown(name.constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(name.constData(), mode), 0);
    WriteConf("LastFile", path_);
    Start();
    ASSERT_TRUE(window_->IsDocumentLoaded()) << Status().toStdString();
    ui()->lineEditproject->setText("Edited");
    ASSERT_TRUE(window_->IsModified());

    window_->Save();

    EXPECT_TRUE(QString::fromUtf8(app_.read("docs/a.xml")).contains("Edited"));
    struct stat after
    {
    };
    // Masking with 07777 drops the file-type bits and keeps the permission and special bits, so a
    // file saved with mode 0640 compares equal to the parameter 0640.
    ASSERT_EQ(::stat(name.constData(), &after), 0);
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65534u);
    EXPECT_EQ(after.st_mode & 07777, mode);
}

// Test names print the mode in octal, so the parameters 0640 and 0444 give Mode0640 and Mode0444.
INSTANTIATE_TEST_SUITE_P(Modes, SaveByRootTest, ::testing::Values(0640, 0444), [](const auto& info) {
    return "Mode0" + QString::number(info.param, 8).toStdString();
});

// 251 letters plus ".xml" make 255 bytes, the whole length a name may have.
TEST_F(SaveTest, ADocumentWithANameOfTheLongestLengthIsSaved)
{
    // NAME_MAX bytes, the longest a file system takes.
    LoadAndEdit(QString(), "docs/" + QString(251, QLatin1Char('n')) + ".xml");
    window_->Save();
    EXPECT_TRUE(prompt_.Messages().isEmpty());
    EXPECT_TRUE(QString::fromUtf8(app_.read("docs/" + QString(251, QLatin1Char('n')) + ".xml"))
                    .contains("<project>Edited</project>"));
    EXPECT_FALSE(window_->IsModified());
}

// Save As onto a link whose target does not exist yet writes (or copies to) the target, keeps
// the link and opens the document under the link's name.
class SaveAsOntoADanglingLinkTest : public SaveTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(SaveAsOntoADanglingLinkTest, WritesItsTargetAndKeepsTheLink)
{
    // When true, the modified document is written into the link's target. When false, the
    // unchanged file is copied to the target byte for byte.
    const bool edited = GetParam();
    if (edited) {
        LoadAndEdit();
    } else {
        path_ = Doc("docs/a.xml", FakeDocument::Text("R48", "R48"));
        WriteConf("LastFile", path_);
        Start();
    }
    const QByteArray before = app_.read("docs/a.xml");
    ASSERT_TRUE(QDir(app_.path()).mkpath("docs/real"));
    const QString link = app_.file("docs/b.xml");
    // A relative link target is resolved against the link's own folder, so b.xml points at
    // docs/real/b.xml. That file does not exist yet, but its folder does.
    ASSERT_EQ(::symlink("real/b.xml", QFile::encodeName(link).constData()), 0);
    prompt_.AnswerFile(link);
    window_->SaveAs();
    EXPECT_TRUE(prompt_.Messages().isEmpty());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    if (edited) {
        EXPECT_TRUE(QString::fromUtf8(app_.read("docs/real/b.xml")).contains("<project>Edited</project>"));
    } else {
        EXPECT_EQ(app_.read("docs/real/b.xml"), before);
    }
    // LastFile keeps the link's path, not the resolved target.
    EXPECT_EQ(Conf("LastFile").toString(), link);
    EXPECT_FALSE(window_->IsModified());
}

INSTANTIATE_TEST_SUITE_P(Documents, SaveAsOntoADanglingLinkTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Edited" : "Unchanged"; });

TEST_F(SaveTest, SaveWithoutChangesOnlyReloads)
{
    path_ = Doc("docs/a.xml", FakeDocument::Text("R48", "R48"));
    WriteConf("LastFile", path_);
    Start();
    const QByteArray before = app_.read("docs/a.xml");
    // Clearing the status first means the success line checked below can only come from the reload
    // that Save performs.
    ui()->textEditStatus->clear();
    window_->Save();
    EXPECT_EQ(app_.read("docs/a.xml"), before);
    EXPECT_TRUE(Status().contains("Open xml file successfully!"));
    EXPECT_TRUE(prompt_.Messages().isEmpty());
}

TEST_F(SaveTest, SaveAsWritesTheNewNameAndOpensIt)
{
    LoadAndEdit();
    const QByteArray before = app_.read("docs/a.xml");
    const QString target = app_.file("docs/b.xml");
    prompt_.AnswerFile(target);
    window_->SaveAs();
    // Exactly one file dialog was shown, and it carried this caption.
    EXPECT_EQ(prompt_.FileCaptions(), QStringList{"Save As Document"});
    EXPECT_EQ(app_.read("docs/a.xml"), before);
    EXPECT_TRUE(QString::fromUtf8(app_.read("docs/b.xml")).contains("<project>Edited</project>"));
    EXPECT_EQ(Conf("LastFile").toString(), target);
    EXPECT_EQ(window_->windowTitle(), "Nimbo Config for NimboC-" + target);
}

TEST_F(SaveTest, SaveAsOfAnUnchangedDocumentCopiesIt)
{
    path_ = Doc("docs/a.xml", FakeDocument::Text("R48", "R48"));
    WriteConf("LastFile", path_);
    Start();
    const QByteArray before = app_.read("docs/a.xml");
    // b.xml already exists with other bytes, so the copy has to overwrite it.
    Doc("docs/b.xml", "old content");
    prompt_.AnswerFile(app_.file("docs/b.xml"));
    window_->SaveAs();
    EXPECT_EQ(app_.read("docs/b.xml"), before);
    EXPECT_EQ(Conf("LastFile").toString(), app_.file("docs/b.xml"));

    // Onto itself: the file stays as it is and is opened again.
    prompt_.AnswerFile(app_.file("docs/b.xml"));
    ui()->textEditStatus->clear();
    window_->SaveAs();
    EXPECT_EQ(app_.read("docs/b.xml"), before);
    EXPECT_TRUE(window_->IsDocumentLoaded());
    EXPECT_TRUE(Status().contains("Open xml file successfully!"));
}

TEST_F(SaveTest, CancelledSaveAsDoesNothing)
{
    LoadAndEdit();
    // No file answer is queued, so the Save As dialog ends with no choice and nothing else
    // happens.
    window_->SaveAs();
    EXPECT_TRUE(window_->IsModified());
    EXPECT_EQ(Conf("LastFile").toString(), path_);
}

TEST_F(SaveTest, FailedWriteShowsTheErrorAndKeepsTheMark)
{
    LoadAndEdit();
    BreakFolder();
    window_->Save();
    ASSERT_EQ(prompt_.Messages().size(), 1);
    EXPECT_EQ(prompt_.Messages()[0].title, "Error");
    // The box carries the save's own text plus the system's reason, and the modified mark,
    // LastFile and the edit all stay.
    EXPECT_EQ(prompt_.Messages()[0].text, BrokenFolderBox("Save the xml file failed!"));
    EXPECT_TRUE(window_->IsModified());
    EXPECT_EQ(Conf("LastFile").toString(), path_);
    EXPECT_EQ(ui()->lineEditproject->text(), "Edited");
}

TEST_F(SaveTest, ReloadAnsweredSaveOnAnUnwritableFileKeepsTheMark)
{
    LoadAndEdit();
    BreakFolder();
    prompt_.AnswerButton(QMessageBox::Save);
    window_->Reload();
    // The first box is Reload's save-first question and the second is the failed write. The reload
    // does not go ahead, so the edit stays marked.
    ASSERT_EQ(prompt_.Messages().size(), 2);
    EXPECT_EQ(prompt_.Messages()[0].text,
              path_ + " has been modified. Do you want to save it before proceed?");
    EXPECT_EQ(prompt_.Messages()[1].text, BrokenFolderBox("Save the xml file failed!"));
    EXPECT_TRUE(window_->IsModified());
}

TEST_F(SaveTest, ClosingAfterAFailedSaveKeepsTheWindowAndTheEdits)
{
    LoadAndEdit();
    window_->show();
    BreakFolder();
    prompt_.AnswerButton(QMessageBox::Save);
    // close() returns false because the close is refused after the failed save, and the window
    // stays visible with its edits.
    EXPECT_FALSE(window_->close());
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(window_->IsModified());
    EXPECT_EQ(ui()->lineEditproject->text(), "Edited");
}

TEST_F(SaveTest, ReloadDiscardDropsTheChangesAndCancelKeepsThem)
{
    LoadAndEdit();
    prompt_.AnswerButton(QMessageBox::Cancel);
    window_->Reload();
    EXPECT_TRUE(window_->IsModified());
    prompt_.AnswerButton(QMessageBox::Discard);
    window_->Reload();
    EXPECT_FALSE(window_->IsModified());
    // Discard reads the file again, which puts back the project name the fake document carries.
    EXPECT_EQ(ui()->lineEditproject->text(), "Morvel");
}

TEST_F(SaveTest, OpenAnsweredSaveThenCancelledWritesAndStays)
{
    LoadAndEdit();
    prompt_.AnswerButton(QMessageBox::Save);
    // The save succeeds, then the Open dialog is shown (its caption is recorded) and, with no file
    // queued, is cancelled. The window keeps its document and its modified mark.
    window_->Open();
    EXPECT_TRUE(QString::fromUtf8(app_.read("docs/a.xml")).contains("<project>Edited</project>"));
    EXPECT_TRUE(window_->IsModified());
    EXPECT_TRUE(window_->IsDocumentLoaded());
    EXPECT_EQ(prompt_.FileCaptions(), QStringList{"Open Document"});
}

TEST_F(SaveTest, OpenAnsweredSaveThatFailsAsksForNoFileAndKeepsTheEdits)
{
    LoadAndEdit();
    BreakFolder();
    prompt_.AnswerButton(QMessageBox::Save);
    prompt_.AnswerFile(Doc("other.xml", FakeDocument::Text("R48", "R48")));
    window_->Open();
    ASSERT_EQ(prompt_.Messages().size(), 2);
    // A failed save stops Open before its file dialog, so the queued file is never asked for. The
    // failure text is Open's own, not Save's.
    EXPECT_EQ(prompt_.Messages()[1].text, BrokenFolderBox("Save fail..."));
    EXPECT_TRUE(prompt_.FileCaptions().isEmpty());
    EXPECT_TRUE(window_->IsModified());
    EXPECT_EQ(Conf("LastFile").toString(), path_);
    EXPECT_EQ(ui()->lineEditproject->text(), "Edited");
}

class InvalidButtonTest : public SaveTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(InvalidButtonTest, SaveOffersToRemoveThem)
{
    const bool yes = GetParam();
    // The document holds buttons on pins T3, T40 and T41 with type R48. Switching to R32 leaves
    // T40 and T41 with no pin, and that switch asks a question of its own.
    LoadAndEdit(" <buttons></buttons>\n<button pin=\"T3\">1</button>\n<button pin=\"T40\">2</button>\n"
                "<button pin=\"T41\">Lift</button>\n<button_type>R48</button_type>\n");
    // This answers the question raised by changing the combo box. It is the first of the two
    // recorded messages.
    prompt_.AnswerButton(QMessageBox::Yes);
    ui()->comboBoxButtonTypes->setCurrentIndex(ui()->comboBoxButtonTypes->findText("R32"));
    ASSERT_EQ(window_->UnavailableButtonPins(), (QStringList{"T40", "T41"}));
    ASSERT_EQ(ui()->labelButtonNumber->text(), "3");

    // Yes drops the two unavailable pins from the saved file and No keeps them. Either way the
    // document is saved and loses its modified mark.
    prompt_.AnswerButton(yes ? QMessageBox::Yes : QMessageBox::No);
    window_->Save();
    ASSERT_EQ(prompt_.Messages().size(), 2);
    EXPECT_EQ(prompt_.Messages()[1].text,
              "Invalid button setting will be removed automatically. Do you want to proceed?");
    const QString saved = QString::fromUtf8(app_.read("docs/a.xml"));
    EXPECT_TRUE(saved.contains("pin=\"T3\""));
    EXPECT_EQ(saved.contains("pin=\"T40\""), !yes);
    EXPECT_EQ(saved.contains("pin=\"T41\""), !yes);
    EXPECT_FALSE(window_->IsModified());
}

INSTANTIATE_TEST_SUITE_P(Answers, InvalidButtonTest, ::testing::Bool());

TEST_F(SaveTest, RemovingInvalidButtonsCountsOnlyRealButtons)
{
    LoadAndEdit(" <buttons></buttons>\n<button pin=\"T3\">1</button>\n<button pin=\"T40\">2</button>\n"
                "<button pin=\"T41\">Lift</button>\n<button_type>R48</button_type>\n");
    prompt_.AnswerButton(QMessageBox::Yes);
    ui()->comboBoxButtonTypes->setCurrentIndex(ui()->comboBoxButtonTypes->findText("R32"));
    prompt_.AnswerButton(QMessageBox::Yes);
    // Called directly, with its confirmation already queued, so the removal runs without a save.
    window_->RemoveInvalidButtonSettings();
    EXPECT_EQ(ui()->labelButtonNumber->text(), "2");
    EXPECT_EQ(ui()->tableWidgetButtonConnection->columnCount(), 1);
    EXPECT_EQ(ui()->listWidget->currentRow(), 7);
}

TEST_F(SaveTest, TablesWithoutACurrentCellStayWithout)
{
    LoadAndEdit();
    ASSERT_EQ(ui()->tableWidgetEEPRom->currentItem(), nullptr);
    // With no current item there is nothing to reset, and a table that has a current cell keeps
    // its column.
    window_->ResetCurrentCells();
    EXPECT_EQ(ui()->tableWidgetEEPRom->currentItem(), nullptr);
    ui()->tablepinX->setCurrentCell(0, 5);
    window_->ResetCurrentCells();
    EXPECT_EQ(ui()->tablepinX->currentColumn(), 5);
}

// ---- the external text editor and browser
class ExternalToolTest : public SaveTest
{
protected:
    ExternalToolTest()
    {
        // The hook records each URL and reports success instead of asking the desktop. It captures
        // this, so the destructor installs an empty hook before the fixture is gone.
        url_opener::Install([this](const QUrl& url) {
            opened_.append(url);
            return true;
        });
    }
    ~ExternalToolTest() override { url_opener::Install({}); }
    QList<QUrl> opened_;
};

TEST_F(ExternalToolTest, EditorAndBrowserGetTheAbsolutePath)
{
    path_ = Doc("docs/a.xml", FakeDocument::Text("R48", "R48"));
    // Stored relative to the current folder; the desktop gets the absolute path.
    const QString relative = QDir::current().relativeFilePath(path_);
    WriteConf("LastFile", relative);
    Start();
    ASSERT_TRUE(window_->IsDocumentLoaded());
    ui()->actionEdit->trigger();
    ui()->actionBrowser_In_Internet_Explorer->trigger();
    ASSERT_EQ(opened_.size(), 2);
    for (const QUrl& url : opened_)
        EXPECT_EQ(url, QUrl::fromLocalFile(QFileInfo(path_).absoluteFilePath()));
}

TEST_F(ExternalToolTest, ADesktopWithoutAProgramIsReportedWithTheFile)
{
    // A false return stands for a desktop with no program for the file. Each action then shows one
    // error box naming the file.
    url_opener::Install([](const QUrl&) { return false; });
    path_ = Doc("docs/a.xml", FakeDocument::Text("R48", "R48"));
    WriteConf("LastFile", path_);
    Start();
    ASSERT_TRUE(window_->IsDocumentLoaded());
    ui()->actionEdit->trigger();
    ui()->actionBrowser_In_Internet_Explorer->trigger();
    ASSERT_EQ(prompt_.Messages().size(), 2);
    EXPECT_EQ(prompt_.Messages()[0].title, "Error");
    EXPECT_EQ(prompt_.Messages()[0].text,
              "The text editor for " + path_ +
                  " could not be started: the desktop has no program to open it.");
    EXPECT_EQ(prompt_.Messages()[1].text,
              "The browser for " + path_ + " could not be started: the desktop has no program to open it.");
}

TEST_F(ExternalToolTest, ChangesDiscardedAreReloadedFirstAndCancelOpensNothing)
{
    LoadAndEdit();
    prompt_.AnswerButton(QMessageBox::Cancel);
    // Cancel on the save-first question opens nothing. Discard reloads the document and then opens
    // it, and the question here is worded differently from Reload's.
    window_->OpenFileWithEdit();
    EXPECT_TRUE(opened_.isEmpty());
    prompt_.AnswerButton(QMessageBox::Discard);
    window_->OpenFileWithBrowser();
    EXPECT_EQ(opened_.size(), 1);
    EXPECT_FALSE(window_->IsModified());
    EXPECT_EQ(prompt_.Messages().back().text,
              path_ + " has been modified. Do you want to save before proceed?");
}

} // namespace
