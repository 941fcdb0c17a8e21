/*
 * Round-trip tests against golden files in the model data folder. SetUp copies the eeprom source,
 * conf.ini with its toolchain placeholder filled in, and the realistic document into the
 * application folder. LoadAsEditor and SaveAsEditor then repeat the editor's load and save steps.
 * The tests compare the log, the form state and the saved bytes with the golden log and the golden
 * saved file.
 */
#include "ModelFixture.h"

#include "config_editor/model/ButtonTemplateMerger.h"
#include "config_editor/model/TreeNode.h"
#include "config_editor/support/FormFixture.h"

#include <QFile>

using namespace morvel_gui;

namespace {

// A file that cannot be opened fails the test and names the file, but the test continues with
// whatever readAll returns.
QByteArray DataFile(const QString& name)
{
    QFile file(QStringLiteral(NIMBO_MODEL_DATA_DIR "/golden/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Splits on newline and drops one trailing empty piece, so a final newline adds no blank line.
// Example: "a\nb\n" gives {"a", "b"}.
std::vector<std::string> Lines(const QByteArray& text)
{
    std::vector<std::string> lines;
    for (const QByteArray& line : text.split('\n'))
        lines.push_back(line.toStdString());
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// Asserts first that the text is present, so an edit that no longer matches the golden input fails
// instead of changing nothing. replace then changes every occurrence.
void Replace(QByteArray* text, const QByteArray& from, const QByteArray& to)
{
    ASSERT_TRUE(text->contains(from)) << from.toStdString();
    text->replace(from, to);
}

class GoldenRoundTrip : public ModelFixture
{
protected:
    // The @TOOLCHAIN@ placeholder in conf.ini becomes the absolute toolchain path. The combos are
    // filled after the files are in place.
    void SetUp() override
    {
        ModelFixture::SetUp();
        appDir_.write("toolchain/MORVEL_eeprom.c", DataFile("MORVEL_eeprom.c"));
        appDir_.write("conf.ini",
                      DataFile("conf.ini").replace("@TOOLCHAIN@", appDir_.file("toolchain").toUtf8()));
        documentPath_ = appDir_.write("Realistic.xml", DataFile("Realistic.xml"));
        FillTypeCombos(form_.ui());
    }

    // The editor's load: merge into the work copy, parse it, read it into a new tree.
    bool LoadAsEditor()
    {
        // MergeButtonTemplate reports whether the document has buttons, and that flag sets the
        // button-support action before parsing. The tree reads the merged work copy, not the
        // document itself.
        ButtonTemplateMerger merger;
        bool hasButtons = false;
        if (!merger.MergeButtonTemplate(documentPath_.toStdString(), &hasButtons))
            return false;
        form_.ui()->actionButtonSupport->setChecked(hasButtons);
        xml_ = LoadXmlFile(ButtonTemplateMerger::WorkCopyPath());
        if (!xml_)
            return false;
        tree_.reset(new TreeNode());
        ClearRegistries();
        return tree_->Read(xml_.get(), form_.ui());
    }

    // The editor's save: today's date into the labels (a fixed day here), collect, write.
    QByteArray SaveAsEditor()
    {
        // Fixed label values keep the saved date field deterministic, so the saved file can match
        // the golden file.
        form_.ui()->labelday->setText("14");
        form_.ui()->labelmonth->setText("12");
        form_.ui()->labelyear->setText("2026");
        tree_->Collect(form_.ui());
        // Saves over the copied Realistic.xml, which is then read back as bytes.
        EXPECT_TRUE(tree_->Save(documentPath_));
        return appDir_.read("Realistic.xml");
    }

    FormFixture form_;
    QString documentPath_;
    XmlTree xml_;
    std::unique_ptr<TreeNode> tree_;
};

TEST_F(GoldenRoundTrip, LoadsWithTheExpectedLogAndSavesTheExpectedFile)
{
    ASSERT_TRUE(LoadAsEditor());
    EXPECT_TRUE(form_.ui()->actionButtonSupport->isChecked());
    // The validation log must match the golden log line for line, and the status pane holds three
    // blocks.
    EXPECT_EQ(ValidationLogLines(), Lines(DataFile("Realistic.log.txt")));
    EXPECT_EQ(form_.ui()->textEditStatus->document()->blockCount(), 3);

    Ui::NimboConfigClass* ui = form_.ui();
    EXPECT_EQ(ui->comboBoxICSolution->currentText(), "R44");
    EXPECT_FALSE(ui->comboBoxXtype->isEnabled());
    EXPECT_EQ(ui->comboBoxXtype->currentText(), "R44");
    EXPECT_EQ(ui->tablepinX->item(0, 21)->text(), "X21");
    EXPECT_EQ(ui->tablepinY->item(0, 37)->text(), "Y15");
    EXPECT_EQ(ui->labelXaxis->text(), "3");
    EXPECT_EQ(ui->tableWidgetEEPRom->rowCount(), 15);
    EXPECT_EQ(ui->tableWidgetButtonEeprom->rowCount(), 8);
    EXPECT_EQ(ui->tableWidgetButtonConnection->columnCount(), 4);
    EXPECT_FALSE(ui->tableSetupCommand->isColumnHidden(4));
    EXPECT_EQ(ui->lineEditm1_lift->text(), "16");
    EXPECT_TRUE(ui->widget_19->isEnabled());
    EXPECT_EQ(ui->textBrowserOffset->toPlainText(), "12,-4,7,0,3,-2,5,1");

    // Compared first by lines, which gives a readable difference, then byte for byte to catch
    // line-ending or final-newline differences.
    const QByteArray saved = SaveAsEditor();
    EXPECT_EQ(Lines(saved), Lines(DataFile("Realistic.saved.xml")));
    EXPECT_EQ(saved, DataFile("Realistic.saved.xml"));
}

TEST_F(GoldenRoundTrip, SavedFileDiffersOnlyWhereASaveChangesTheText)
{
    // Spells out the whole difference between the input and the saved golden file. The
    // declaration's encoding is lowercased and the date fields take SaveAsEditor's values. Hex
    // coefficients are written as decimal: 0x0C as 12, 0x1A as 26, 0x14 as 20 and 0x10 as 16. One
    // trailing newline is added.
    QByteArray expected = DataFile("Realistic.xml");
    Replace(&expected, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    Replace(&expected, "<day>2</day>", "<day>14</day>");
    Replace(&expected, "<month>11</month>", "<month>12</month>");
    Replace(&expected, "<year>2025</year>", "<year>2026</year>");
    Replace(&expected, "<coefficient>0x0C</coefficient>", "<coefficient>12</coefficient>");
    Replace(&expected, "<coefficient>0x1A</coefficient>", "<coefficient>26</coefficient>");
    Replace(&expected, "<coefficient>0x14</coefficient>", "<coefficient>20</coefficient>");
    Replace(&expected, "<m1_lift_coeff_default>0x10</m1_lift_coeff_default>",
            "<m1_lift_coeff_default>16</m1_lift_coeff_default>");
    expected += "\n";
    EXPECT_EQ(DataFile("Realistic.saved.xml"), expected);
}

// Once a file has been saved, loading it and saving again gives identical bytes.
TEST_F(GoldenRoundTrip, SecondRoundTripChangesNothing)
{
    ASSERT_TRUE(LoadAsEditor());
    const QByteArray first = SaveAsEditor();
    ASSERT_TRUE(LoadAsEditor());
    EXPECT_EQ(SaveAsEditor(), first);
}

} // namespace
