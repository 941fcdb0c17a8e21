#include "config_editor/dialogs/GenerateMrv.h"
#include "config_editor/window/WindowFixture.h"
#include "support/LiveControls.h"
#include "ui_GenerateMrv.h"

#include <QDir>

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

TEST_F(GenerateTest, FailedSaveOpensNothing)
{
    Load();
    ui()->lineEditproject->setText("Edited");
    ASSERT_TRUE(QDir(app_.path()).rename("docs", "moved"));
    Doc("docs", "not a folder");
    prompt_.AnswerButton(QMessageBox::Save);
    EXPECT_TRUE(Generate().isEmpty());
    EXPECT_TRUE(prompt_.Saw("Save the xml file failed!"));
    EXPECT_TRUE(window_->IsModified());
}

} // namespace
