/*
 * Tests how the editor window starts, picks its first document and shuts down, all through the
 * WindowTest fixture. Each test seeds the stored settings with WriteConf, queues the answers on
 * prompt_ before the window asks anything, and answers modal dialogs in an OnModal callback. Tests
 * that call Start check the outcome as soon as it returns. Tests that call Build and show let the
 * first load run from the event loop, so they wait for its prompts with qWaitFor. The settings
 * file on disk shows whether a run left settings behind: it stays when a document was open and is
 * gone when none was.
 */
#include "config_editor/dialogs/EpromMakePath.h"
#include "images/ConfSettings.h"
#include "config_editor/window/CommandLine.h"
#include "config_editor/window/WindowFixture.h"
#include "ui_EpromMakePath.h"

#include <QFile>
#include <QTest>

namespace {

// The single argument is stored as LastFile before the window exists, so the first load opens it
// straight away and no file dialog is shown.
TEST_F(WindowTest, OneArgumentBecomesTheLastFileAndIsOpenedFirst)
{
    // An R48/R48 document loads under the default NimboC solution, unlike the S48 document in
    // AcceptedPreferencesRenewTheTitleAndReload.
    const QString path = Doc("a.xml", FakeDocument::Text("R48", "R48"));
    QByteArray program("NimboConfig");
    QByteArray argument = path.toLocal8Bit();
    // argv ends in a null pointer, as a C argument vector does; the count 2 covers the program
    // name and the path.
    char* argv[] = {program.data(), argument.data(), nullptr};
    StoreDocumentArgument(2, argv);
    EXPECT_EQ(Conf("LastFile").toString(), path);

    Start();
    EXPECT_TRUE(window_->IsDocumentLoaded());
    // The title is the base title, a dash, then the full document path.
    EXPECT_EQ(window_->windowTitle(), "Nimbo Config for NimboC-" + path);
    EXPECT_TRUE(prompt_.FileCaptions().isEmpty());
}

// Only a count of exactly 2 stores a path; 3 arguments or just the program name keep "/old.xml".
TEST_F(WindowTest, OtherArgumentCountsLeaveTheLastFile)
{
    WriteConf("LastFile", "/old.xml");
    QByteArray program("NimboConfig"), a("one.xml"), b("two.xml");
    char* two[] = {program.data(), a.data(), b.data(), nullptr};
    StoreDocumentArgument(3, two);
    char* none[] = {program.data(), nullptr};
    StoreDocumentArgument(1, none);
    EXPECT_EQ(Conf("LastFile").toString(), "/old.xml");
}

// With no tool-chain folder stored, the preferences dialog runs inside the window's constructor,
// before SetDocumentFactory is called and before the first load.
TEST_F(WindowTest, NoToolChainFolderRunsThePreferencesBeforeTheFirstLoad)
{
    WriteConf("LastFile", Doc("a.xml", FakeDocument::Text("S48", "S48")));
    bool shown = false;
    OnModal modal([&](QWidget* widget) {
        auto* preferences = qobject_cast<EpromMakePath*>(widget);
        ASSERT_NE(preferences, nullptr);
        shown = true;
        // Index 1 of the solution combo is NimboD, as BaseTitle and the stored Nimbo_Solution show
        // after the dialog closes.
        preferences->form()->comboBoxSolution->setCurrentIndex(1);
        QTest::mouseClick(preferences->form()->pushButtonClose, Qt::LeftButton);
    });
    // The window is built here instead of through Start so that the dialog shown during
    // construction can be checked before WaitFirstLoad.
    window_.reset(new NimboConfig());
    window_->SetDocumentFactory(FakeDocument::Factory());
    EXPECT_TRUE(shown);
    // The title shows the chosen solution from the first load on.
    EXPECT_EQ(window_->windowTitle(), "Nimbo Config for NimboC");
    EXPECT_EQ(window_->BaseTitle(), "Nimbo Config for NimboD");
    EXPECT_EQ(Conf("Nimbo_Solution").toString(), "NimboD");
    // Closing the preferences leaves a non-empty Morvel_Environment, so later starts skip the
    // dialog.
    EXPECT_FALSE(Conf("Morvel_Environment").toString().isEmpty());
    WaitFirstLoad();
    EXPECT_TRUE(window_->windowTitle().startsWith("Nimbo Config for NimboD-"));
}

// The stored text "nimbod" does not count as NimboD: the title falls back to NimboC.
TEST_F(WindowTest, SolutionTextDecidesTheTitle)
{
    WriteConf("LastFile", "/missing.xml");
    WriteConf("Nimbo_Solution", "nimbod");
    Start();
    EXPECT_EQ(window_->windowTitle(), "Nimbo Config for NimboC");
}

// app_.file only names a path inside the application folder; nothing is written there, so the
// stored last file does not exist.
TEST_F(WindowTest, MissingLastFileIsReportedWithoutAFileDialog)
{
    WriteConf("LastFile", app_.file("gone.xml"));
    Start();
    EXPECT_TRUE(Status().contains("The file doesn't exist!"));
    EXPECT_TRUE(prompt_.FileCaptions().isEmpty());
    EXPECT_FALSE(window_->IsDocumentLoaded());
}

// With no LastFile stored, the first load opens a file dialog captioned "Open Document" and stores
// the chosen path as LastFile.
TEST_F(WindowTest, FirstLoadAsksForAFileWhenNoneIsStored)
{
    const QString path = Doc("b.xml", FakeDocument::Text("R48", "R48"));
    prompt_.AnswerFile(path);
    Start();
    EXPECT_EQ(prompt_.FileCaptions(), QStringList{"Open Document"});
    EXPECT_TRUE(window_->IsDocumentLoaded());
    EXPECT_EQ(Conf("LastFile").toString(), path);
}

// Queued answers in order: cancel the file dialog, Yes to asking again, cancel again, then No. The
// No ends the run with the window hidden.
TEST_F(WindowTest, CancelledFileChoiceAnsweredYesAsksAgainAndNoEndsWithoutSettings)
{
    prompt_.AnswerFile(QString());
    prompt_.AnswerButton(QMessageBox::Yes);
    prompt_.AnswerFile(QString());
    prompt_.AnswerButton(QMessageBox::No);
    Build();
    window_->show();
    // No document is opened: the question's last answer ends the first load.
    EXPECT_TRUE(QTest::qWaitFor([this] { return prompt_.Messages().size() == 2; }, 30000));
    EXPECT_EQ(prompt_.FileCaptions().size(), 2);
    ASSERT_EQ(prompt_.Messages().size(), 2);
    EXPECT_EQ(prompt_.Messages()[0].title, "Warning");
    EXPECT_EQ(prompt_.Messages()[0].text, "XML file must be selected! Do you want to select a xml file?");
    EXPECT_FALSE(window_->isVisible());
    // Giving up without a document writes no settings file.
    EXPECT_FALSE(QFile::exists(morvel_gui::ConfFilePath()));
}

// AnswerExtraButton(0) picks the question's first extra button, which starts the wizard in place
// of a second file dialog.
TEST_F(WindowTest, CancelledFileChoiceWithNewXmlFileRunsTheWizard)
{
    prompt_.AnswerFile(QString());
    prompt_.AnswerExtraButton(0);
    QString shown;
    OnModal modal([&shown](QWidget* widget) {
        shown = widget->metaObject()->className();
        widget->close();
    });
    Build();
    window_->show();
    EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown.isEmpty(); }, 30000));
    EXPECT_EQ(shown, "WizardDialog");
    EXPECT_EQ(prompt_.Messages().size(), 1);
    EXPECT_TRUE(window_->isVisible());
    // The wizard was closed without a document, so the title is only the base title and the window
    // stays open.
    EXPECT_EQ(window_->windowTitle(), window_->BaseTitle());
    EXPECT_TRUE(QFile::exists(morvel_gui::ConfFilePath()));
}

TEST_F(WindowTest, ExitWithChangesDiscardedTwiceCloses)
{
    WriteConf("LastFile", Doc("a.xml", FakeDocument::Text("R48", "R48")));
    Start();
    window_->show();
    // Typing into the project field marks the document modified, which makes Exit ask before
    // closing.
    ui()->lineEditproject->setText("changed");
    prompt_.AnswerButton(QMessageBox::Discard);
    prompt_.AnswerButton(QMessageBox::Discard);
    window_->Exit();
    EXPECT_FALSE(window_->isVisible());
    ASSERT_EQ(prompt_.Messages().size(), 2);
    EXPECT_TRUE(
        prompt_.Messages()[1].text.endsWith(" has been modified. Do you want to save before proceed?"));
    // A document was open: the settings stay.
    EXPECT_TRUE(QFile::exists(morvel_gui::ConfFilePath()));
}

// The stored file is missing, so no document opens. Clearing LastFile and then calling
// TextEditChange marks the window modified with no document behind it.
TEST_F(WindowTest, CancelKeepsTheWindowAndTheSettingsWithoutADocument)
{
    WriteConf("LastFile", app_.file("missing.xml"));
    Start();
    window_->show();
    WriteConf("LastFile", QString());
    window_->TextEditChange();
    // Cancel stops Exit: the window stays and the settings file is kept.
    prompt_.AnswerButton(QMessageBox::Cancel);
    window_->Exit();
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(QFile::exists(morvel_gui::ConfFilePath()));

    prompt_.AnswerButton(QMessageBox::Discard);
    prompt_.AnswerButton(QMessageBox::Discard);
    window_->Exit();
    EXPECT_FALSE(window_->isVisible());
    // This time no document was open, so exiting removes the settings file.
    EXPECT_FALSE(QFile::exists(morvel_gui::ConfFilePath()));
}

// Save is answered, but with no document to save the preferences dialog never opens and the
// modified mark remains.
TEST_F(WindowTest, PreferencesWithChangesAndSaveButNoDocumentDoesNothing)
{
    WriteConf("LastFile", app_.file("missing.xml"));
    Start();
    window_->TextEditChange();
    prompt_.AnswerButton(QMessageBox::Save);
    bool shown = false;
    OnModal modal([&](QWidget* widget) {
        shown = true;
        widget->close();
    });
    window_->Settings();
    // The 50 ms wait gives a dialog queued on the event loop time to appear before shown is
    // checked.
    QTest::qWait(50);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(window_->IsModified());
}

// NimboC does not load the S48 document. Switching to NimboD in the preferences renews the base
// title and reloads LastFile, which selects row 0 of the list.
TEST_F(WindowTest, AcceptedPreferencesRenewTheTitleAndReload)
{
    const QString path = Doc("a.xml", FakeDocument::Text("S48", "S48"));
    WriteConf("LastFile", path);
    Start();
    EXPECT_FALSE(window_->IsDocumentLoaded()); // S48 is no NimboC type
    OnModal modal([](QWidget* widget) {
        auto* preferences = qobject_cast<EpromMakePath*>(widget);
        ASSERT_NE(preferences, nullptr);
        preferences->form()->comboBoxSolution->setCurrentIndex(1);
        preferences->Close();
    });
    window_->Settings();
    EXPECT_EQ(window_->BaseTitle(), "Nimbo Config for NimboD");
    EXPECT_TRUE(window_->IsDocumentLoaded());
    EXPECT_EQ(window_->windowTitle(), "Nimbo Config for NimboD-" + path);
    EXPECT_EQ(ui()->listWidget->currentRow(), 0);
}

// The About action runs a modal dialog whose window title is "AboutDialog".
TEST_F(WindowTest, AboutRunsTheAboutBox)
{
    WriteConf("LastFile", app_.file("missing.xml"));
    Start();
    QString title;
    OnModal modal([&](QWidget* widget) {
        title = widget->windowTitle();
        widget->close();
    });
    ui()->actionAbout->trigger();
    EXPECT_EQ(title, "AboutDialog");
}

} // namespace
