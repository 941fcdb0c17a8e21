/*
 * Tests the Preferences dialog, EpromMakePath, against an INI QSettings at ConfFilePath(), and
 * checks the About dialog's fixed layout and text. Each test seeds settings_ before Make(), since
 * the dialog reads the folder and solution when it is built. It then checks the form and what
 * closing writes back. app_ is declared first, so it exists before settings_ opens its path.
 */
#include "config_editor/dialogs/AboutDialog.h"
#include "config_editor/dialogs/EpromMakePath.h"
#include "images/ConfSettings.h"
#include "support/ScriptedPrompt.h"
#include "support/TempAppDir.h"
#include "ui_AboutDialog.h"
#include "ui_EpromMakePath.h"

#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PreferencesTest : public ::testing::Test
{
protected:
    PreferencesTest() : settings_(morvel_gui::ConfFilePath(), QSettings::IniFormat) {}

    // Replaces and deletes any earlier dialog and hands it the fixture's settings.
    EpromMakePath* Make()
    {
        dialog_.reset(new EpromMakePath(&settings_));
        return dialog_.get();
    }
    Ui::EpromMakePath* form() { return dialog_->form(); }

    TempAppDir app_;
    ScriptedPrompt prompt_;
    QSettings settings_;
    std::unique_ptr<EpromMakePath> dialog_;
};

TEST_F(PreferencesTest, NoSettingsOfferTheDefaultFolderAndNimboC)
{
    Make();
    EXPECT_EQ(dialog_->windowTitle(), "Preferences");
    EXPECT_EQ(form()->lineEditPath->text(), EpromMakePath::DefaultFolder("NimboC"));
    EXPECT_EQ(form()->comboBoxSolution->currentText(), "NimboC");
    // The Close button accepts the dialog and stores both values, which are read back here through
    // a second QSettings on the same path.
    QTest::mouseClick(form()->pushButtonClose, Qt::LeftButton);
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    QSettings stored(morvel_gui::ConfFilePath(), QSettings::IniFormat);
    EXPECT_EQ(stored.value("Morvel_Environment").toString(), EpromMakePath::DefaultFolder("NimboC"));
    EXPECT_EQ(stored.value("Nimbo_Solution").toString(), "NimboC");
}

TEST_F(PreferencesTest, NimboDHasItsOwnDefaultFolder)
{
    settings_.setValue("Nimbo_Solution", "NimboD");
    Make();
    // NimboD gets a folder ending in eeprom_make_D.
    EXPECT_TRUE(form()->lineEditPath->text().endsWith("eeprom_make_D"));
    EXPECT_EQ(form()->comboBoxSolution->currentText(), "NimboD");
    // The match on the solution name is case-sensitive, so "nimbod" gets no _D folder.
    EXPECT_FALSE(EpromMakePath::DefaultFolder("nimbod").endsWith("_D"));
}

TEST_F(PreferencesTest, StoredEmptyFolderStaysEmpty)
{
    // A stored empty folder is shown and saved as empty, and the key stays present instead of
    // falling back to the default.
    settings_.setValue("Morvel_Environment", "");
    Make();
    EXPECT_EQ(form()->lineEditPath->text(), "");
    dialog_->Close();
    EXPECT_EQ(settings_.value("Morvel_Environment").toString(), "");
    EXPECT_TRUE(settings_.value("Morvel_Environment").isValid());
}

TEST_F(PreferencesTest, UnknownSolutionSelectsNothingAndStoresEmpty)
{
    settings_.setValue("Nimbo_Solution", "NimboX");
    Make();
    // An unknown solution leaves the combo at index -1, and Close stores an empty string.
    EXPECT_EQ(form()->comboBoxSolution->currentIndex(), -1);
    dialog_->Close();
    EXPECT_EQ(settings_.value("Nimbo_Solution").toString(), "");
}

TEST_F(PreferencesTest, BrowseReplacesTheFolderUnlessCancelled)
{
    settings_.setValue("Morvel_Environment", "/tools/a");
    Make();
    // With no answer scripted, the file dialog counts as cancelled and the folder is kept, though
    // its caption is still recorded.
    form()->pushButtonBrowse->click();
    EXPECT_EQ(form()->lineEditPath->text(), "/tools/a");
    EXPECT_EQ(prompt_.FileCaptions(), QStringList{"Set Morvel Environment Path"});
    prompt_.AnswerFile("/tools/b");
    form()->pushButtonBrowse->click();
    EXPECT_EQ(form()->lineEditPath->text(), "/tools/b");
}

TEST(AboutDialogTest, ShowsTitleVersionAndLink)
{
    AboutDialog about;
    EXPECT_EQ(about.windowTitle(), "AboutDialog");
    // The dialog size and the child geometries are fixed values, and the link label hands its link
    // to the desktop.
    EXPECT_EQ(about.size(), QSize(449, 192));
    EXPECT_EQ(about.form()->textBrowser->geometry(), QRect(10, 10, 431, 171));
    EXPECT_EQ(about.form()->label_68->geometry(), QRect(350, 140, 91, 16));
    EXPECT_TRUE(about.form()->label_68->openExternalLinks());
    const QString text = about.form()->textBrowser->toPlainText();
    EXPECT_TRUE(text.contains("NimboConfig Graphic User Interface Ver. 2.0.1.3."));
    EXPECT_TRUE(text.contains("2013-5-29"));
    EXPECT_TRUE(about.form()->label_68->text().contains("Visit MORVEL Site"));
}

} // namespace
