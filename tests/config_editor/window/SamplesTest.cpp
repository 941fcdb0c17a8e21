// The editor with the files of samples/, as the README has a new user try them.
#include "config_editor/dialogs/GenerateMrv.h"
#include "config_editor/window/WindowFixture.h"
#include "ui_GenerateMrv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

namespace {

const QString kSamples = QStringLiteral(NIMBO_SAMPLES);

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Copies every file below from into the same place below to.
void CopyTree(const QString& from, const QString& to)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        ASSERT_TRUE(QFile::copy(source, target)) << target.toStdString();
    }
}

// The sample tool chain as the editor's tool-chain folder and the sample document as its last
// document. HOME points into the work area: the tool chain's login shell reads the profile there.
class SamplesTest : public WindowTest
{
protected:
    SamplesTest() : oldHome_(qgetenv("HOME"))
    {
        fakeDocument_ = false;
        QDir().mkpath(work_.filePath("home"));
        qputenv("HOME", QFile::encodeName(work_.filePath("home")));
        WriteConf("Morvel_Environment", kSamples + "/toolchain");
        WriteConf("Nimbo_Solution", "NimboC");
        WriteConf("LastFile", kSamples + "/demo_panel.xml");
    }
    ~SamplesTest() override
    {
        window_.reset();
        qputenv("HOME", oldHome_);
    }

    QTemporaryDir work_;
    QByteArray oldHome_;
};

TEST_F(SamplesTest, TheSampleDocumentOpensWithNothingReported)
{
    Start();
    ASSERT_TRUE(window_->IsDocumentLoaded()) << Status().toStdString();
    // No validation line, no box: only the load's own success line.
    EXPECT_EQ(Status(), "Open xml file successfully!");
    EXPECT_TRUE(prompt_.Messages().isEmpty()) << prompt_.Messages().first().text.toStdString();
    EXPECT_EQ(ui()->lineEditcustomer->text(), "Sample");
    EXPECT_TRUE(ui()->actionButtonSupport->isChecked());
}

TEST_F(SamplesTest, AGenerationWithTheSampleToolChainBuildsTheImage)
{
    // A run writes into its tool-chain folder: it gets a copy of the sample's.
    const QString chain = work_.filePath("toolchain");
    CopyTree(kSamples + "/toolchain", chain);
    WriteConf("Morvel_Environment", chain);
    app_.write("script_files/ScriptMrv.sh", ReadFile(kSamples + "/script_files/ScriptMrv.sh"));
    Start();
    ASSERT_TRUE(window_->IsDocumentLoaded()) << Status().toStdString();

    bool finished = false;
    QString output;
    OnModal modal([&](QWidget* widget) {
        auto* dialog = qobject_cast<morvel_gui::GenerateMrv*>(widget);
        if (!dialog) {
            widget->close();
            return;
        }
        Ui::GenerateMrv* form = dialog->form();
        EXPECT_EQ(form->lineEditEpromPath->text(), chain);
        QTest::mouseClick(form->buttonGenerate, Qt::LeftButton);
        finished = QTest::qWaitFor([&] { return form->buttonGenerate->text() == "Close"; }, 30000);
        output = form->textBrowserGenerate->toPlainText();
        QTest::mouseClick(form->buttonGenerate, Qt::LeftButton);
    });
    ui()->actionGenerate_MRV->trigger();

    ASSERT_TRUE(finished) << output.toStdString();
    EXPECT_TRUE(prompt_.Messages().isEmpty()) << prompt_.Messages().first().text.toStdString();
    EXPECT_TRUE(output.contains("Building eeprom.mrv")) << output.toStdString();
    // The image the sample tool chain built from this document, copied next to the program.
    const QByteArray image = app_.read("mrv_file/eeprom.mrv");
    EXPECT_TRUE(image.startsWith("! VERSION 01\n")) << image.left(200).toStdString();
    EXPECT_TRUE(image.contains("Demo 7 inch panel"));
}

} // namespace
