/*
 * Tests the dialog that runs the tool-chain steps script to build an EEPROM image from an XML
 * document. The dialog streams the script's output, writes a log and copies the image to the
 * chosen path. The fixture provides a program folder (app_), a work area holding HOME and the
 * chain folder, stored settings naming that chain and /bin/sh as the shell, and a minimal
 * document. Each test writes its own steps script with Steps before Make builds the dialog. Runs
 * finish asynchronously, so tests poll the form or the recorded prompts with timeouts.
 */
#include "config_editor/dialogs/GenerateMrv.h"
#include "config_editor/dialogs/EpromMakePath.h"
#include "images/ConfSettings.h"
#include "images/DeviceImages.h"
#include "support/LiveControls.h"
#include "support/ScriptedPrompt.h"
#include "support/TempAppDir.h"
#include "ui_GenerateMrv.h"

#include <csignal>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A program folder, a fake tool chain whose steps the test writes, and a document next to which
// the image is to go. HOME points into the work area: the login shell reads the profile there.
class GenerateMrvTest : public ::testing::Test
{
protected:
    // settings_ opens the stored configuration file, and oldHome_ keeps HOME so the destructor can
    // restore it.
    GenerateMrvTest() : settings_(morvel_gui::ConfFilePath(), QSettings::IniFormat), oldHome_(qgetenv("HOME"))
    {
        QDir().mkpath(work_.filePath("home"));
        qputenv("HOME", QFile::encodeName(work_.filePath("home")));
        QDir().mkpath(work_.filePath("chain"));
        settings_.setValue("Morvel_Environment", work_.filePath("chain"));
        // The test scripts are plain shell, so /bin/sh is stored as the shell.
        settings_.setValue("Morvel_Shell", "/bin/sh");
        settings_.sync();
        // xml_ is the path of a document holding only the root element.
        xml_ = app_.write("docs/a.xml", "<?xml version=\"1.0\"?>\n<system_environment_configuration/>\n");
    }
    ~GenerateMrvTest() override
    {
        // The dialog goes first, while HOME still points into the work area; HOME is restored
        // afterwards so later tests see the old value.
        dialog_.reset();
        qputenv("HOME", oldHome_);
    }

    // Each test supplies the script body; a test that writes none exercises the missing-file case.
    void Steps(const QByteArray& steps) { app_.write("script_files/ScriptMrv.sh", steps); }
    morvel_gui::GenerateMrv* Make()
    {
        // The dialog shares settings_, so tests can change settings before building it and read
        // them after destroying it.
        dialog_.reset(new morvel_gui::GenerateMrv(xml_, &settings_));
        return dialog_.get();
    }
    Ui::GenerateMrv* form() { return dialog_->form(); }
    // The image goes next to the document.
    void NextToDocument()
    {
        // The box starts checked; one click unchecks it, and the image path becomes the document's
        // path ending in "mrv".
        QTest::mouseClick(form()->checkBoxUseDefault, Qt::LeftButton);
        ASSERT_EQ(form()->lineEditMrvPath->text(), app_.file("docs/a.mrv"));
    }
    // Returns file names only, without their folder.
    QStringList Logs() const { return QDir(app_.file("LogFiles")).entryList(QDir::Files); }

    TempAppDir app_;
    QTemporaryDir work_;
    ScriptedPrompt prompt_;
    QSettings settings_;
    QByteArray oldHome_;
    QString xml_;
    std::unique_ptr<morvel_gui::GenerateMrv> dialog_;
};

TEST_F(GenerateMrvTest, StartsWithTheStoredFolderAndKeepsItOnClose)
{
    // With no stored chain folder, the folder comes from the Nimbo_Solution setting. The image
    // path is that folder plus "/eeprom.mrv", disabled while the default box is checked.
    settings_.remove("Morvel_Environment");
    settings_.setValue("Nimbo_Solution", "NimboD");
    Make();
    const QString folder = EpromMakePath::DefaultFolder("NimboD");
    EXPECT_EQ(form()->lineEditPath->text(), xml_);
    EXPECT_EQ(form()->lineEditEpromPath->text(), folder);
    EXPECT_EQ(form()->lineEditMrvPath->text(), folder + "/eeprom.mrv");
    EXPECT_FALSE(form()->lineEditMrvPath->isEnabled());
    // A path typed with backslashes is stored with forward slashes when the dialog is destroyed.
    form()->lineEditEpromPath->setText("C:\\chain\\x");
    dialog_.reset();
    EXPECT_EQ(settings_.value("Morvel_Environment").toString(), "C:/chain/x");
}

TEST_F(GenerateMrvTest, RunShowsOutputLogsAndPutsTheImageNextToTheDocument)
{
    // The run waits for the test's word, so closing can be tried while it goes on.
    Steps("echo first line\n"
          "printf 'second line\\r\\n'\n"
          "while [ ! -e go ]; do sleep 0.05; done\n"
          "printf 'IMAGE' > eeprom.mrv\n");
    // The script runs in the chain folder: the go file the test creates there ends its loop, and
    // its eeprom.mrv is the image picked up.
    Make();
    dialog_->show();
    NextToDocument();
    QTest::mouseClick(form()->buttonGenerate, Qt::LeftButton);
    // While the script waits, the dialog cannot be closed and Generate is disabled.
    ASSERT_FALSE(dialog_->IsClosable());
    EXPECT_FALSE(form()->buttonGenerate->isEnabled());

    // Each way of closing asks whether to stop the run; No keeps it going.
    EXPECT_FALSE(dialog_->close());
    QTest::keyClick(dialog_.get(), Qt::Key_Escape);
    dialog_->reject();
    EXPECT_TRUE(dialog_->isVisible());
    // One recorded question for each of the three attempts.
    ASSERT_EQ(prompt_.Messages().size(), 3);
    for (const ScriptedPrompt::Asked& asked : prompt_.Messages())
        EXPECT_EQ(asked.text, "The tool chain is still running. Stop it?");

    QTRY_VERIFY_WITH_TIMEOUT(form()->textBrowserGenerate->toPlainText().contains("second line"), 30000);
    QFile(work_.filePath("chain/go")).open(QIODevice::WriteOnly);
    // The Generate button is relabelled Close once the run ends.
    QTRY_COMPARE_WITH_TIMEOUT(form()->buttonGenerate->text(), QString("Close"), 30000);

    EXPECT_TRUE(dialog_->IsClosable());
    // A successful run adds no further prompt.
    EXPECT_EQ(prompt_.Messages().size(), 3);
    EXPECT_EQ(app_.read("docs/a.mrv"), "IMAGE");
    ASSERT_EQ(Logs().size(), 1);
    EXPECT_TRUE(Logs().first().endsWith("_eeprom_generation.log"));
    // The whole output, every line ending in CR LF (the second one had its CR already).
    EXPECT_EQ(app_.read("LogFiles/" + Logs().first()), "first line\r\nsecond line\r\n");

    EXPECT_TRUE(DeadControls(dialog_.get()).isEmpty()) << DeadControls(dialog_.get()).join(' ').toStdString();
    // After the run, the same button closes the dialog.
    QTest::mouseClick(form()->buttonGenerate, Qt::LeftButton);
    EXPECT_FALSE(dialog_->isVisible());
}

// A script that never ends: closing asks, Yes ends the run's process group and reports failure.
TEST_F(GenerateMrvTest, ClosingDuringANeverEndingRunStopsItOnYes)
{
    // $$ is the shell's own pid, written with a trailing newline; the loop never ends on its own.
    Steps("echo $$ > shell.pid\nwhile true; do sleep 1; done\n");
    Make();
    dialog_->show();
    QTest::mouseClick(form()->buttonGenerate, Qt::LeftButton);
    QFile pidFile(work_.filePath("chain/shell.pid"));
    // Reopens the file on each call, so text written after an earlier read is seen.
    const auto pidText = [&] {
        QByteArray text;
        if (pidFile.open(QIODevice::ReadOnly))
            text = pidFile.readAll();
        pidFile.close();
        return text;
    };
    // Waits for the trailing newline, so a partly written pid is never parsed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pidText().endsWith('\n'); }, 20000));
    const pid_t shell = pid_t(pidText().trimmed().toInt());
    ASSERT_GT(shell, 0);
    // kill with a negated pid and signal 0 only probes: success means a process group whose id is
    // the shell's pid exists.
    ASSERT_EQ(::kill(-shell, 0), 0);

    prompt_.AnswerButton(QMessageBox::Yes);
    EXPECT_TRUE(dialog_->close());
    EXPECT_FALSE(dialog_->isVisible());
    // First the stop question, then the failure report.
    ASSERT_EQ(prompt_.Messages().size(), 2);
    EXPECT_EQ(prompt_.Messages()[0].kind, platform::Prompt::Kind::Question);
    EXPECT_EQ(prompt_.Messages()[1].title, "Generate Fail...");
    // No member of the run's group is left (a zombie reaped by init may linger a moment).
    EXPECT_TRUE(QTest::qWaitFor([&] { return ::kill(-shell, 0) != 0; }, 20000));
}

TEST_F(GenerateMrvTest, NothingVisibleIsDeadWhenReady)
{
    Make();
    dialog_->show();
    EXPECT_TRUE(DeadControls(dialog_.get()).isEmpty()) << DeadControls(dialog_.get()).join(' ').toStdString();
    // Unchecking the default box enables the image browse button.
    QTest::mouseClick(form()->checkBoxUseDefault, Qt::LeftButton);
    EXPECT_TRUE(form()->pushButtonMrvBrowse->isEnabled());
    EXPECT_TRUE(DeadControls(dialog_.get()).isEmpty()) << DeadControls(dialog_.get()).join(' ').toStdString();
}

struct FailCase
{
    // name becomes the test name suffix, steps is the script body, and oldImageInChain leaves an
    // old eeprom.mrv in the chain folder before the run, which must not be taken for a new image.
    const char* name;
    QByteArray steps;
    bool oldImageInChain;
};

class GenerateMrvFails : public GenerateMrvTest, public ::testing::WithParamInterface<FailCase>
{
};

TEST_P(GenerateMrvFails, ReportFailureAndLeaveTheTargetAlone)
{
    {
        QFile old(work_.filePath("chain/eeprom.mrv"));
        if (GetParam().oldImageInChain && old.open(QIODevice::WriteOnly))
            old.write("OLD IMAGE");
    }
    // The target must survive every failure unchanged.
    app_.write("docs/a.mrv", "KEEP");
    Steps(GetParam().steps);
    Make();
    NextToDocument();
    QTest::mouseClick(form()->buttonGenerate, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!prompt_.Messages().isEmpty(), 30000);

    EXPECT_EQ(prompt_.Messages().first().title, "Generate Fail...");
    EXPECT_TRUE(prompt_.Saw("Generate pattern mrv file fail"));
    EXPECT_EQ(app_.read("docs/a.mrv"), "KEEP");
    // No image larger than an image may be is copied anywhere.
    EXPECT_LE(QFileInfo(app_.file("mrv_file/eeprom.mrv")).size(), morvel_gui::kMaxImageFileBytes);
    EXPECT_EQ(form()->buttonGenerate->text(), "Generate");
    EXPECT_TRUE(form()->buttonGenerate->isEnabled());
    EXPECT_TRUE(form()->buttonBrowse->isEnabled());
    // The image's choice stays as the failed run had it.
    EXPECT_FALSE(form()->checkBoxUseDefault->isEnabled());
    EXPECT_FALSE(form()->pushButtonMrvBrowse->isEnabled());
    EXPECT_TRUE(dialog_->IsClosable());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GenerateMrvFails,
    ::testing::Values(FailCase{"ExitOne", "printf 'IMAGE' > eeprom.mrv\nexit 1\n", false},
                      FailCase{"NoImage", "echo nothing built\n", false},
                      FailCase{"OnlyAnOldImage", "echo nothing built\n", true},
                      // No image file of the image's size: never copied whole.
                      FailCase{"ImageOverItsLimit", "truncate -s 64M eeprom.mrv\n", false},
                      FailCase{"ImageIsAFifo", "mkfifo eeprom.mrv\n", false},
                      FailCase{"ImageIsDevZero", "ln -s /dev/zero eeprom.mrv\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GenerateMrvTest, MissingStepsFileIsNamedAndTheDialogStaysUsable)
{
    Make();
    // No steps script was written, so the message and the output pane must both name the missing
    // file by its full path.
    QTest::mouseClick(form()->buttonGenerate, Qt::LeftButton);
    const QString text = "The tool-chain steps file " + app_.file("script_files/ScriptMrv.sh") +
                         " is missing; no image was generated.";
    ASSERT_EQ(prompt_.Messages().size(), 1);
    EXPECT_EQ(prompt_.Messages().first().title, "Generate Fail...");
    EXPECT_EQ(prompt_.Messages().first().text, text);
    EXPECT_EQ(form()->textBrowserGenerate->toPlainText(), text);
    EXPECT_TRUE(form()->buttonGenerate->isEnabled());
    EXPECT_TRUE(form()->buttonBrowse->isEnabled());
    EXPECT_FALSE(form()->checkBoxUseDefault->isEnabled());
    EXPECT_FALSE(form()->pushButtonMrvBrowse->isEnabled());
    EXPECT_TRUE(dialog_->IsClosable());
}

TEST_F(GenerateMrvTest, RefusedStartKeepsTheDialogUsable)
{
    Steps("echo\n");
    // An empty stored chain folder and a cleared path field make the start refuse with one
    // message, leaving every control as it was before the attempt.
    settings_.setValue("Morvel_Environment", "");
    Make();
    form()->lineEditEpromPath->clear();
    QTest::mouseClick(form()->buttonGenerate, Qt::LeftButton);
    ASSERT_EQ(prompt_.Messages().size(), 1);
    EXPECT_EQ(prompt_.Messages().first().text, "You should select a correct xml, please select it again.");
    EXPECT_TRUE(form()->buttonGenerate->isEnabled());
    EXPECT_TRUE(form()->buttonBrowse->isEnabled());
    EXPECT_FALSE(form()->checkBoxUseDefault->isEnabled());
    EXPECT_FALSE(form()->pushButtonMrvBrowse->isEnabled());
    EXPECT_TRUE(dialog_->IsClosable());
}

// Unchecking the box names the image after the document: its last three characters become "mrv".
TEST_F(GenerateMrvTest, UncheckingNamesTheImageAfterTheDocument)
{
    const struct
    {
        const char* xml;
        const char* image;
    } rows[] = {{"C:/p/a.xml", "C:/p/a.mrv"}, {"abc", "mrv"}, {"ab", "abmrv"}, {"", "mrv"}};
    Make();
    for (const auto& row : rows) {
        // Rechecks the box so that each click unchecks it again.
        form()->checkBoxUseDefault->setChecked(true);
        form()->lineEditPath->setText(row.xml);
        QTest::mouseClick(form()->checkBoxUseDefault, Qt::LeftButton);
        ASSERT_FALSE(form()->checkBoxUseDefault->isChecked());
        EXPECT_EQ(form()->lineEditMrvPath->text(), QString(row.image)) << row.xml;
    }
}

} // namespace
