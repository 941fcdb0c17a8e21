#include "config_editor/dialogs/GenerateMrv.h"
#include "config_editor/model/ButtonTemplateMerger.h"
#include "config_editor/window/WindowFixture.h"
#include "support/LiveControls.h"
#include "ui_GenerateMrv.h"

#include <QDir>
#include <QFile>

namespace {

class GenerateTest : public WindowTest
{
protected:
    void Load()
    {
        path_ = Doc("docs/a.xml", FakeDocument::Text("R48", "R48"));
        WriteConf("LastFile", path_);
        Start();
        ASSERT_TRUE(window_->IsDocumentLoaded());
    }
    // Triggers Generate; the path the generation dialog showed, or "" when none opened.
    QString Generate()
    {
        QString shown;
        bool opened = false;
        OnModal modal([&](QWidget* widget) {
            if (auto* dialog = qobject_cast<morvel_gui::GenerateMrv*>(widget)) {
                opened = true;
                shown = dialog->form()->lineEditPath->text();
            }
            widget->close();
        });
        ui()->actionGenerate_MRV->trigger();
        return opened ? shown : QString();
    }
    QString path_;
};

TEST_F(GenerateTest, WithoutADocumentTheDialogStillOpens)
{
    WriteConf("LastFile", app_.file("missing.xml"));
    Start();
    ASSERT_FALSE(window_->IsDocumentLoaded());
    EXPECT_TRUE(ui()->actionGenerate_MRV->isEnabled());
    bool opened = false;
    OnModal modal([&](QWidget* widget) {
        opened = qobject_cast<morvel_gui::GenerateMrv*>(widget) != nullptr;
        widget->close();
    });
    ui()->actionGenerate_MRV->trigger();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(prompt_.Messages().isEmpty());
}

TEST_F(GenerateTest, CleanDocumentOpensTheDialogWithItsPath)
{
    Load();
    EXPECT_TRUE(ui()->actionGenerate_MRV->isEnabled());
    EXPECT_EQ(Generate(), path_);
    EXPECT_TRUE(prompt_.Messages().isEmpty());
}

TEST_F(GenerateTest, GenerateAndTheNewDocumentActionsAnswer)
{
    Load();
    window_->show();
    const QStringList dead = DeadControls(window_.get());
    for (const char* name : {"actionGenerate_MRV", "actionNew_XML", "actionLoad_Temp_XML"})
        EXPECT_FALSE(dead.contains(QString::fromLatin1(name))) << name;
}

TEST_F(GenerateTest, ModifiedDocumentAnsweredCancelOpensNothing)
{
    Load();
    ui()->lineEditproject->setText("Edited");
    prompt_.AnswerButton(QMessageBox::Cancel);
    EXPECT_TRUE(Generate().isEmpty());
    ASSERT_EQ(prompt_.Messages().size(), 1);
    EXPECT_EQ(prompt_.Messages().first().text,
              path_ + " has been modified. Do you want to save before proceed?");
    EXPECT_TRUE(window_->IsModified());
}

TEST_F(GenerateTest, ModifiedDocumentAnsweredSaveGeneratesFromTheSavedFile)
{
    Load();
    ui()->lineEditproject->setText("Edited");
    prompt_.AnswerButton(QMessageBox::Save);
    EXPECT_EQ(Generate(), path_);
    EXPECT_TRUE(QString::fromUtf8(app_.read("docs/a.xml")).contains("<project>Edited</project>"));
}

// ---- Save answered, and the save or its reload fails: the dialog opens all the same
struct SaveFailure
{
    const char* name;
    // Spoils the program folder after the edit, before the save.
    void (*spoil)(const TempAppDir& app);
    const char* box;     // the failure's box (%1 the document's path); empty: none
    const char* status;  // the end of the message pane
    const char* savedIn; // the file the edit went to, or the unchanged document
    bool written;
    bool shownIsDocument; // the dialog shows the document, else the reset pages' name
    bool modified;
};

class GenerateAfterFailure : public GenerateTest, public ::testing::WithParamInterface<SaveFailure>
{
};

TEST_P(GenerateAfterFailure, DialogStillOpens)
{
    const SaveFailure& c = GetParam();
    Load();
    ui()->lineEditproject->setText("Edited");
    c.spoil(app_);
    prompt_.AnswerButton(QMessageBox::Save);
    EXPECT_EQ(Generate(), c.shownIsDocument ? path_ : QStringLiteral("Morvel"));
    ASSERT_FALSE(prompt_.Messages().isEmpty());
    EXPECT_EQ(prompt_.Messages().first().text,
              path_ + " has been modified. Do you want to save before proceed?");
    ASSERT_EQ(prompt_.Messages().size(), *c.box ? 2 : 1);
    if (*c.box) {
        EXPECT_EQ(prompt_.Messages()[1].text, QString::fromLatin1(c.box).arg(path_));
    }
    EXPECT_TRUE(Status().endsWith(QString::fromLatin1(c.status))) << Status().toStdString();
    EXPECT_EQ(QString::fromUtf8(app_.read(c.savedIn)).contains("<project>Edited</project>"), c.written);
    EXPECT_EQ(window_->IsModified(), c.modified);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GenerateAfterFailure,
    ::testing::Values(
        // A file where the document's folder was: nothing can be written; the edits stay in the window.
        SaveFailure{"SaveFails",
                    [](const TempAppDir& app) {
                        ASSERT_TRUE(QDir(app.path()).rename("docs", "moved"));
                        app.write("docs", "not a folder");
                    },
                    "Save the xml file failed!\nThe file %1 cannot be written (Not a directory).",
                    "Open xml file successfully!", "moved/a.xml", false, true, true},
        // A folder in the work copy's place: the file is written, its reload cannot merge it.
        SaveFailure{"ReloadFails",
                    [](const TempAppDir&) {
                        QFile::remove(ButtonTemplateMerger::WorkCopyPath());
                        ASSERT_TRUE(QDir().mkpath(ButtonTemplateMerger::WorkCopyPath()));
                    },
                    "", "Read xml file failed!", "docs/a.xml", true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
