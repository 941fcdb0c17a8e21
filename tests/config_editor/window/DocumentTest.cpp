// The window with the real configuration document and its schema.
#include "config_editor/model/ButtonTemplateMerger.h"
#include "config_editor/window/WindowFixture.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QRegularExpression>

namespace {

// As in the other window tests, a file that does not open fails the test but still returns empty
// data.
QByteArray Data(const char* name)
{
    QFile file(QStringLiteral(NIMBO_WINDOW_TEST_DATA "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

class DocumentTest : public WindowTest
{
protected:
    DocumentTest()
    {
        // Every test uses the real document, a toolchain folder holding the eeprom source, and the
        // NimboC solution, all written to the configuration that Start reads.
        fakeDocument_ = false;
        app_.write("toolchain/MORVEL_eeprom.c", Data("MORVEL_eeprom.c"));
        WriteConf("Morvel_Environment", app_.file("toolchain"));
        WriteConf("Nimbo_Solution", "NimboC");
    }
    // Panel.xml with one text replaced, as a document in the program folder.
    QString Panel(const QByteArray& from = QByteArray(), const QByteArray& to = QByteArray(),
                  const QString& name = "panel.xml")
    {
        QByteArray text = Data("Panel.xml");
        // An empty from leaves the panel as it is. A from that is not in the file fails the test,
        // but the document is still written.
        if (!from.isEmpty()) {
            EXPECT_TRUE(text.contains(from));
            text.replace(from, to);
        }
        return Doc(name, text);
    }
    QString Saved(const QString& name = "panel.xml") { return QString::fromUtf8(app_.read(name)); }
    void StartWith(const QString& path)
    {
        WriteConf("LastFile", path);
        Start();
    }
    // The text matches the IC-solution option in Panel.xml, six-space indent included, so that
    // replacing it changes the solution code.
    static QByteArray IcValue(const char* value)
    {
        return QByteArray("<name>EEP_IC_SOLUTION</name>\n      <value>") + value + "</value>";
    }
};

TEST_F(DocumentTest, PanelLoadsOntoThePages)
{
    const QString path = Panel();
    StartWith(path);
    ASSERT_TRUE(window_->IsDocumentLoaded()) << Status().toStdString();
    EXPECT_TRUE(Status().endsWith("Open xml file successfully!"));
    EXPECT_TRUE(prompt_.Messages().isEmpty());
    // The title joins the solution from the configuration and the document's path.
    EXPECT_EQ(window_->windowTitle(), "Nimbo Config for NimboC-" + path);
    EXPECT_EQ(ui()->labelxmlFileName->text(), path);
    EXPECT_EQ(ui()->lineEditcustomer->text(), "Cedar");
    EXPECT_EQ(ui()->comboBoxICSolution->currentText(), "R48");
    EXPECT_TRUE(ui()->comboBoxICSolution->isEnabled());
    EXPECT_FALSE(ui()->comboBoxXtype->isEnabled());
    EXPECT_EQ(ui()->tablepinX->item(0, 40)->text(), "X1");
    EXPECT_EQ(ui()->tablepinY->item(0, 5)->text(), "Y0");
    EXPECT_EQ(ui()->labelXnumber_of_electrode->text(), "2");
    // No buttons block of its own: button support off, the work copy has the default block.
    EXPECT_FALSE(ui()->actionButtonSupport->isChecked());
    QFile workCopy(ButtonTemplateMerger::WorkCopyPath());
    ASSERT_TRUE(workCopy.open(QIODevice::ReadOnly));
    EXPECT_TRUE(workCopy.readAll().contains("<buttons>"));
    // Unchecked pattern rows show the document's default coefficients.
    EXPECT_EQ(ui()->lineEdit0LS->text(), "20");
    EXPECT_EQ(ui()->lineEditSS->text(), "30");
    EXPECT_FALSE(window_->IsModified());
}

TEST_F(DocumentTest, SaveCollectsStampsWritesAndReloads)
{
    StartWith(Panel());
    ASSERT_TRUE(window_->IsDocumentLoaded());
    ui()->lineEditcustomer->setText("Birch & Co");
    ASSERT_TRUE(window_->IsModified());
    window_->Save();
    const QString saved = Saved();
    const QDate today = QDate::currentDate();
    EXPECT_TRUE(saved.contains("<customer>Birch &amp; Co</customer>")) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("<day>%1</day>").arg(today.day())));
    EXPECT_TRUE(saved.contains(QStringLiteral("<month>%1</month>").arg(today.month())));
    EXPECT_TRUE(saved.contains(QStringLiteral("<year>%1</year>").arg(today.year())));
    EXPECT_FALSE(saved.contains("<buttons>"));
    EXPECT_TRUE(window_->IsDocumentLoaded());
    EXPECT_FALSE(window_->IsModified());
    EXPECT_EQ(ui()->lineEditcustomer->text(), "Birch & Co");
}

TEST_F(DocumentTest, ChoosingRw48IsSavedAndReloads)
{
    StartWith(Panel());
    ASSERT_TRUE(window_->IsDocumentLoaded());
    // X pin T0 does not exist on R44.
    prompt_.AnswerButton(QMessageBox::Yes);
    // An IC solution that drops pins asks before applying; the Yes answer set above lets it
    // discard the pins that R44 lacks.
    ui()->comboBoxICSolution->setCurrentIndex(4);
    ASSERT_EQ(prompt_.Messages().size(), 1);
    EXPECT_EQ(prompt_.Messages()[0].text,
              "Only T2-45 is available on R44. Are you sure to discard the setting on unavailable pins?");
    // The choice writes the solution code 0x05 into the value cell of the EEPROM table's first
    // row.
    EXPECT_EQ(ui()->tableWidgetEEPRom->item(1, 1)->text(), "0x05");
    window_->Save();
    const QString saved = Saved();
    EXPECT_TRUE(saved.contains("<type>R44</type>"));
    EXPECT_TRUE(saved.contains("<type>W48</type>"));
    EXPECT_TRUE(saved.contains("<value>0x05</value>"));
    // T0 is gone and T40 stays, matching the T2-45 range the prompt names.
    EXPECT_FALSE(saved.contains("<nimbo_pin>T0</nimbo_pin>"));
    EXPECT_TRUE(saved.contains("<nimbo_pin>T40</nimbo_pin>"));
    EXPECT_TRUE(window_->IsDocumentLoaded()) << Status().toStdString();
    EXPECT_EQ(ui()->comboBoxICSolution->currentText(), "RW48");
    EXPECT_EQ(ui()->comboBoxYspi_bus->currentIndex(), 1);
}

TEST_F(DocumentTest, HiddenPinsAreDroppedBySave)
{
    // With IC value 0x00 no solution is selected, so the type boxes are enabled for choosing by
    // hand.
    StartWith(Panel(IcValue("0x03"), IcValue("0x00")));
    ASSERT_TRUE(window_->IsDocumentLoaded());
    EXPECT_TRUE(ui()->comboBoxXtype->isEnabled());
    prompt_.AnswerButton(QMessageBox::Yes);
    // R32 narrows the X range and saving drops the pins outside it: T40 goes, T0 stays.
    ui()->comboBoxXtype->setCurrentIndex(ui()->comboBoxXtype->findText("R32"));
    window_->Save();
    const QString saved = Saved();
    EXPECT_FALSE(saved.contains("<nimbo_pin>T40</nimbo_pin>"));
    EXPECT_TRUE(saved.contains("<nimbo_pin>T0</nimbo_pin>"));
    EXPECT_TRUE(saved.contains("<type>R32</type>"));
    EXPECT_TRUE(window_->IsDocumentLoaded());
}

TEST_F(DocumentTest, TypeNotFittingTheIcSolutionIsRefused)
{
    // Code 0x04 does not fit the types Panel.xml names, so the load is refused and the X type box
    // is left with no current item.
    StartWith(Panel(IcValue("0x03"), IcValue("0x04")));
    EXPECT_FALSE(window_->IsDocumentLoaded());
    ASSERT_EQ(prompt_.Messages().size(), 1);
    EXPECT_EQ(prompt_.Messages()[0].text,
              "In the xml file, the <type> of <Nimbo> node's value is not correct.");
    EXPECT_TRUE(Status().endsWith("Read xml file failed!"));
    EXPECT_EQ(ui()->comboBoxXtype->currentIndex(), -1);
}

TEST_F(DocumentTest, BrokenCountRuleIsRefusedWithTheReason)
{
    // Removing the author element breaks a count rule of the schema, and the reason is shown in
    // red in the status.
    StartWith(Panel("  <author>Ana</author>\n", ""));
    EXPECT_FALSE(window_->IsDocumentLoaded());
    EXPECT_EQ(window_->Document(), nullptr);
    EXPECT_TRUE(Status().endsWith("Read xml file failed!"));
    EXPECT_TRUE(ui()->textEditStatus->toHtml().contains("color:#ff0000")) << Status().toStdString();
}

class DocumentSizeTest : public DocumentTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(DocumentSizeTest, OneMebibyteIsTheLimit)
{
    QByteArray text = Data("Panel.xml");
    const QByteArray end = "</system_environment_configuration>\n";
    // The closing tag is cut off, then padding spaces, a newline and the tag are put back, so the
    // text is exactly GetParam bytes long; for 1048577 that is one byte over the limit.
    text.chop(end.size());
    const int pad = GetParam() - text.size() - end.size() - 1;
    text += QByteArray(pad, ' ') + "\n" + end;
    ASSERT_EQ(text.size(), GetParam());
    StartWith(Doc("big.xml", text));
    // 1048576 bytes, one mebibyte, still loads; one byte more is refused with the size message.
    const bool fits = GetParam() <= 1048576;
    EXPECT_EQ(window_->IsDocumentLoaded(), fits) << Status().toStdString();
    EXPECT_EQ(Status().contains("The file is too big!"), !fits);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DocumentSizeTest, ::testing::Values(1048576, 1048577));

TEST_F(DocumentTest, SaveAsToTheSameNameKeepsTheFile)
{
    const QString path = Panel();
    StartWith(path);
    const QByteArray before = app_.read("panel.xml");
    // The file dialog answers with the open document's own path.
    prompt_.AnswerFile(path);
    window_->SaveAs();
    // After Save As to the same path, the file's bytes are identical to those read before.
    EXPECT_EQ(app_.read("panel.xml"), before);
    EXPECT_TRUE(window_->IsDocumentLoaded());
}

TEST_F(DocumentTest, ReloadDiscardShowsTheFileAgain)
{
    StartWith(Panel());
    ui()->lineEditcustomer->setText("Other");
    // Answering Discard drops the unsaved customer edit, and the file's values are shown again.
    prompt_.AnswerButton(QMessageBox::Discard);
    window_->Reload();
    EXPECT_EQ(ui()->lineEditcustomer->text(), "Cedar");
    EXPECT_FALSE(window_->IsModified());
}

// Both axes with panel pins on T0 to T39, counted 40, the types chosen by hand; one axis is
// then switched to R32, which keeps T0 to T31.
class PinCountSaveTest : public DocumentTest, public ::testing::WithParamInterface<int>
{
protected:
    // Each axis block, from number_of_electrode up to </nimbo>, is replaced by a count of 40 and
    // connections T0..T39 to X0..X39 or Y0..Y39. The search for the Y block starts after the new X
    // block.
    QString FortyPinsOnEachAxis()
    {
        QByteArray text = Data("Panel.xml");
        int from = 0;
        for (const char axis : {'X', 'Y'}) {
            QByteArray block = "<number_of_electrode>40</number_of_electrode><spi_bus>0</spi_bus>";
            for (int pin = 0; pin < 40; ++pin)
                block += QStringLiteral("<connection><nimbo_pin>T%1</nimbo_pin><panel_pin>%2%1</panel_pin>"
                                        "</connection>")
                             .arg(QString::number(pin), QString(QLatin1Char(axis)))
                             .toLatin1();
            const int start = text.indexOf("<number_of_electrode>", from);
            const int end = text.indexOf("</nimbo>", start);
            EXPECT_TRUE(start > 0 && end > start);
            text.replace(start, end - start, block);
            from = start + block.size();
        }
        // IC value 0x00 lets the types be chosen by hand, so the type boxes stay enabled.
        text.replace(IcValue("0x03"), IcValue("0x00"));
        return Doc("panel.xml", text);
    }
    // The saved electrode counts, X first.
    QStringList SavedCounts()
    {
        QStringList counts;
        // The pattern is static so it is built once; matches come in file order, which puts X
        // before Y.
        static const QRegularExpression count(QStringLiteral("<number_of_electrode>(\\d+)<"));
        for (auto it = count.globalMatch(Saved()); it.hasNext();)
            counts << it.next().captured(1);
        return counts;
    }
    QStringList ShownCounts() const
    {
        return {ui()->labelXnumber_of_electrode->text(), ui()->labelYnumber_of_electrode->text()};
    }
};

TEST_P(PinCountSaveTest, EverySaveCountsThePinsTheDocumentKeeps)
{
    const int axis = GetParam();
    StartWith(FortyPinsOnEachAxis());
    ASSERT_TRUE(window_->IsDocumentLoaded()) << Status().toStdString();
    ASSERT_EQ(ShownCounts(), QStringList({"40", "40"}));
    QStringList expected = {"40", "40"};
    // For axis 1 the expected counts are 40 and 32.
    expected[axis] = "32";

    prompt_.AnswerButton(QMessageBox::Yes);
    QComboBox* type = axis == 0 ? ui()->comboBoxXtype : ui()->comboBoxYtype;
    type->setCurrentIndex(type->findText("R32"));
    ASSERT_EQ(prompt_.Messages().size(), 1);
    window_->Save();
    // 40 pins on the untouched axis and 32 on the switched one leave 72 panel pins.
    EXPECT_EQ(Saved().count(QStringLiteral("<panel_pin>")), 72);
    EXPECT_EQ(SavedCounts(), expected);
    ASSERT_TRUE(window_->IsDocumentLoaded()) << Status().toStdString();
    EXPECT_EQ(ShownCounts(), expected);

    // Saved again after the reload, with an edit elsewhere: the same counts.
    ui()->lineEditcustomer->setText("Birch");
    // A second save of the reloaded document must give the same counts, since it no longer holds
    // the dropped pins.
    window_->Save();
    EXPECT_TRUE(Saved().contains("<customer>Birch</customer>"));
    EXPECT_EQ(SavedCounts(), expected);
    EXPECT_EQ(ShownCounts(), expected);
}

// The generator names the cases X and Y after the axis switched.
INSTANTIATE_TEST_SUITE_P(Axes, PinCountSaveTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "X" : "Y"; });

} // namespace

namespace {

TEST_F(DocumentTest, DeeplyNestedDocumentIsRefusedWithTheReasonShown)
{
    QByteArray text = "<?xml version=\"1.0\"?>\n";
    for (int i = 0; i < 20000; ++i)
        text += "<system_environment_configuration>";
    StartWith(Doc("deep.xml", text));
    EXPECT_FALSE(window_->IsDocumentLoaded());
    EXPECT_TRUE(Status().contains("Error: Elements are nested too deeply on line 2."))
        << Status().toStdString();
    EXPECT_TRUE(Status().endsWith("The selected file is not an available xml file!"));
}

} // namespace
