/*
 * Drives the editor's New XML flow end to end with the real document schema. Each fixture writes a
 * tool-chain folder with MORVEL_eeprom.c into conf.ini, adds an XML template, and loads a previous
 * document. RunWalk then answers the file prompt with the target, lets OnModal fill the wizard
 * page by page and click Finish, and checks that the wizard came up. The saved file is read back
 * with all white space removed and searched for option, pin, button and count fragments, and the
 * editor's pages are checked after the reload. Templates go in before LoadPrevious, and prompt
 * answers before CreateXml. Also covers cancel or save on a modified document, the temporary save,
 * a template that is no document, a read-only target, and template_choice's size tags and template
 * lookup.
 */
#include "config_editor/dialogs/WizardDialog.h"
#include "config_editor/window/TemplateChoice.h"
#include "config_editor/window/WindowFixture.h"
#include "ui_WizardDialog.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// Reads a file from the test data folder; a failed open only records a failure and returns an
// empty array.
QByteArray Data(const char* name)
{
    QFile file(QStringLiteral(NIMBO_WINDOW_TEST_DATA "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The template: the test panel with the eight thresholds and a customer option.
QByteArray TemplateText()
{
    // Every option value is 1, so the saved text can show that the wizard overwrote each one (see
    // the check for EEP_M0_X_THR_ONEFINGER = 1 below).
    QByteArray text = Data("Panel.xml");
    QByteArray options;
    for (const char* name :
         {"EEP_M0_X_THR_ONEFINGER", "EEP_M0_Y_THR_ONEFINGER", "EEP_M0_THR_X_ZEROCROSSING",
          "EEP_M0_THR_Y_ZEROCROSSING", "EEP_M0_X_THR_MULTIFINGER", "EEP_M0_Y_THR_MULTIFINGER",
          "EEP_M1_LX_THR_MULTIFINGER", "EEP_M1_LY_THR_MULTIFINGER", "EEP_CUSTOMER_NAME"})
        options += QByteArray("    <option>\n      <name>") + name +
                   "</name>\n      <value>1</value>\n    </option>\n";
    // The options go in just before the closing eprom_param tag, matched with its two-space
    // indent; if Panel.xml lacked that exact text, nothing would be inserted.
    text.replace("  </eprom_param>", options + "  </eprom_param>");
    return text;
}

// The saved text without white space.
QString Squeezed(const QByteArray& bytes)
{
    // Every white-space character goes, inside values too, so each fragment searched for must be
    // written without spaces, e.g. "<option>\n      <name>X</name>" becomes
    // "<option><name>X</name>".
    return QString::fromUtf8(bytes).remove(QRegularExpression(QStringLiteral("\\s")));
}

QString Option(const char* name, const char* value)
{
    // The fragment ends after the value, without the closing option tag, so it matches whatever
    // follows in the file.
    return QStringLiteral("<option><name>%1</name><value>%2</value>").arg(name, value);
}

class WizardFlowTest : public WindowTest
{
protected:
    WizardFlowTest()
    {
        // The real schema, and conf.ini written in the constructor before any Start, so Build's
        // defaults are never used here.
        fakeDocument_ = false;
        app_.write("toolchain/MORVEL_eeprom.c", Data("MORVEL_eeprom.c"));
        WriteConf("Morvel_Environment", app_.file("toolchain"));
        WriteConf("Nimbo_Solution", "NimboC");
    }
    void AddTemplate(const QString& name, const QByteArray& text)
    {
        // Templates are looked up in the XML_templates folder under the tool-chain folder that
        // conf.ini names.
        app_.write("toolchain/XML_templates/" + name, text);
    }
    void LoadPrevious()
    {
        // LastFile points at a copy of Panel.xml, so the first load opens it; a failed ASSERT here
        // ends only this helper, and the calling test goes on.
        previous_ = Doc("previous.xml", Data("Panel.xml"));
        WriteConf("LastFile", previous_);
        Start();
        ASSERT_TRUE(window_->IsDocumentLoaded()) << Status().toStdString();
    }
    // Runs New XML with a wizard on which walk does all there is to do before Finish, and
    // finishes it into target.
    void RunWalk(const QString& target, const std::function<void(Ui::WizardDialogClass*)>& walk)
    {
        // The file prompt is answered with target before CreateXml asks for it.
        prompt_.AnswerFile(target);
        bool shown = false;
        OnModal modal([&](QWidget* widget) {
            auto* wizard = qobject_cast<WizardDialog*>(widget);
            // Any other modal widget is closed, and shown stays false.
            if (!wizard) {
                widget->close();
                return;
            }
            shown = true;
            walk(wizard->form());
            QTest::mouseClick(wizard->form()->pushButtonFinish, Qt::LeftButton);
        });
        window_->CreateXml();
        // shown is checked after CreateXml returns, so the wizard must have come up during that
        // call.
        EXPECT_TRUE(shown);
    }
    // Runs New XML with a wizard filled by fill and finished into target.
    void RunWizard(const QString& target, const std::function<void(Ui::WizardDialogClass*)>& fill = {})
    {
        // Defaults for every page, moving on with Forward three times; fill runs last, so it can
        // override any value set earlier, on an earlier page too.
        RunWalk(target, [&](Ui::WizardDialogClass* f) {
            f->lineEditCustomerName->setText("Cedar");
            f->lineEditProjectName->setText("P-7");
            f->lineEditEdit->setText("Fae");
            // Index 0 is saved as EEP_FINGERS_N_REPORT 0x01, and the editor shows "1".
            f->comboBoxFingerNumber->setCurrentIndex(0);
            // "84" is saved as EEP_TUNE_FW_VERSION "084".
            f->comboBoxFWVersion->setCurrentIndex(f->comboBoxFWVersion->findText("84"));
            QTest::mouseClick(f->pushButtonForward, Qt::LeftButton);
            // Pitch 5.5 and 4.6 are saved as "55" and "46", panel size 7.4 as "074", and thickness
            // 0.7 as "07". The size 7.4 gives the tag 7pX, which picks a_7pX.xml.
            f->doubleSpinBoxPitchSizeX->setValue(5.5);
            f->doubleSpinBoxPitchSizeY->setValue(4.6);
            f->doubleSpinBoxTPSize->setValue(7.4);
            f->doubleSpinBoxThickness->setValue(0.7);
            f->comboBoxOSName->setCurrentIndex(f->comboBoxOSName->findText("Linux"));
            QTest::mouseClick(f->pushButtonForward, Qt::LeftButton);
            f->comboBoxICSolution->setCurrentIndex(f->comboBoxICSolution->findText("R48"));
            // X: four electrodes on pins 0 to 3 and dummies on 4 and 5, so T3 is X3, T4 is DX1 and
            // T5 is DX2, and the X count is 4 + 2 = 6.
            f->spinBoxXElectrodesNumber->setValue(4);
            f->spinBoxXPinStart->setValue(0);
            f->spinBoxXFirstDummy->setValue(4);
            f->spinBoxXLastDummy->setValue(5);
            // Y: three electrodes on pins 10 to 12 and dummies on 13 and 14, so T12 is Y2 and T14
            // is DY2.
            f->spinBoxYElectrodesNumber->setValue(3);
            f->spinBoxYPinStart->setValue(10);
            f->spinBoxYFirstDummy->setValue(13);
            f->spinBoxYLastDummy->setValue(14);
            QTest::mouseClick(f->pushButtonForward, Qt::LeftButton);
            // Two buttons from pin 20 give T20 as B1 and T21 as B2; lift is on 30 and unused on
            // 31, and no pin 40 appears.
            f->comboBoxButtonNumber->setCurrentIndex(f->comboBoxButtonNumber->findText("2B"));
            f->spinBoxButtonStart->setValue(20);
            f->spinBoxLiftButton->setValue(30);
            f->spinBoxUnusedButton->setValue(31);
            if (fill)
                fill(f);
        });
    }
    // Puts the sample tool chain where the editor's settings point.
    void UseSampleToolChain()
    {
        // Replaces the MORVEL_eeprom.c written by the constructor with the sample's and adds its
        // 7pX template.
        for (const char* name : {"MORVEL_eeprom.c", "XML_templates/Panel_7pX.xml"}) {
            QFile sample(QStringLiteral(NIMBO_SAMPLES "/toolchain/") + QString::fromLatin1(name));
            ASSERT_TRUE(sample.open(QIODevice::ReadOnly)) << name;
            app_.write(QStringLiteral("toolchain/") + QString::fromLatin1(name), sample.readAll());
        }
    }
    QString previous_;
};

class WizardFlowLocale : public WizardFlowTest, public ::testing::WithParamInterface<const char*>
{
protected:
    // The locale is set before the test body runs, so the wizard and the editor run under de_DE,
    // with its decimal comma, too; the destructor puts C back for later tests.
    WizardFlowLocale() { QLocale::setDefault(QLocale(QString::fromLatin1(GetParam()))); }
    ~WizardFlowLocale() override { QLocale::setDefault(QLocale::c()); }
};

INSTANTIATE_TEST_SUITE_P(Locales, WizardFlowLocale, ::testing::Values("C", "de_DE"));

TEST_P(WizardFlowLocale, WizardValuesReachTheSavedDocument)
{
    AddTemplate("a_7pX.xml", TemplateText());
    LoadPrevious();
    const QByteArray before = app_.read("previous.xml");
    const QString target = app_.file("out/new.xml");
    QDir().mkpath(app_.file("out"));
    RunWizard(target);

    // gtest builds the message only when the check fails, that is when the list is not empty, so
    // first() has an element.
    EXPECT_TRUE(prompt_.Messages().isEmpty()) << prompt_.Messages().first().text.toStdString();
    EXPECT_TRUE(window_->IsDocumentLoaded()) << Status().toStdString();
    EXPECT_FALSE(window_->IsModified());
    EXPECT_EQ(Conf("LastFile").toString(), target);
    // The previous document's file is left as it was.
    EXPECT_EQ(app_.read("previous.xml"), before);
    EXPECT_TRUE(QFile(target).permissions() & QFileDevice::WriteOwner);
    EXPECT_TRUE(QFile(target).permissions() & QFileDevice::ReadOwner);

    const QString saved = Squeezed(app_.read("out/new.xml"));
    for (const QString& part : {Option("EEP_CUSTOMER_NAME", "Cedar"),
                                Option("EEP_TUNE_FW_VERSION", "084"),
                                Option("EEP_FINGERS_N_REPORT", "0x01"),
                                Option("EEP_TP_SIZE", "074"),
                                Option("EEP_OS_NAME", "0x06"),
                                Option("EEP_ITO_PITCH_SIZE_X", "55"),
                                Option("EEP_ITO_PITCH_SIZE_Y", "46"),
                                Option("EEP_BN", "2"),
                                Option("EEP_PEN", "0"),
                                Option("EEP_COVER_LENS_THICKNESS", "07"),
                                Option("EEP_M0_X_THR_ONEFINGER", "50"),
                                Option("EEP_M0_Y_THR_ONEFINGER", "50"),
                                Option("EEP_M0_THR_X_ZEROCROSSING", "28"),
                                Option("EEP_M0_THR_Y_ZEROCROSSING", "28"),
                                Option("EEP_M0_X_THR_MULTIFINGER", "30"),
                                Option("EEP_M0_Y_THR_MULTIFINGER", "30"),
                                Option("EEP_M1_LX_THR_MULTIFINGER", "60"),
                                Option("EEP_M1_LY_THR_MULTIFINGER", "60"),
                                QStringLiteral("<customer>Cedar</customer>"),
                                QStringLiteral("<edited_by>Fae</edited_by>")})
        EXPECT_TRUE(saved.contains(part)) << part.toStdString();
    EXPECT_TRUE(saved.contains("P-7")) << saved.toStdString();
    // The template's value 1 for this threshold must be gone.
    EXPECT_FALSE(saved.contains(Option("EEP_M0_X_THR_ONEFINGER", "1")));

    // The pages after the reload show the wizard's values.
    EXPECT_EQ(ui()->comboBoxFWVersion->currentText(), "84");
    EXPECT_EQ(ui()->comboBoxFingerNumber->currentText(), "1");
    EXPECT_EQ(ui()->comboBoxOSName->currentText(), "Linux");
    // Six is the four X electrodes plus the two dummies.
    EXPECT_EQ(ui()->labelXnumber_of_electrode->text(), "6");

    // Pins, dummies and one button column per wizard pin.
    for (const char* part :
         {"<nimbo_pin>T3</nimbo_pin><panel_pin>X3</panel_pin>",
          "<nimbo_pin>T4</nimbo_pin><panel_pin>DX1</panel_pin>",
          "<nimbo_pin>T5</nimbo_pin><panel_pin>DX2</panel_pin>",
          "<nimbo_pin>T12</nimbo_pin><panel_pin>Y2</panel_pin>",
          "<nimbo_pin>T14</nimbo_pin><panel_pin>DY2</panel_pin>", "<number_of_buttons>2</number_of_buttons>",
          "<nimbo_pin>T20</nimbo_pin><button_id>B1</button_id>",
          "<nimbo_pin>T21</nimbo_pin><button_id>B2</button_id>",
          "<nimbo_pin>T30</nimbo_pin><button_id>Lift</button_id>",
          "<nimbo_pin>T31</nimbo_pin><button_id>Unused</button_id>"})
        EXPECT_TRUE(saved.contains(QString::fromLatin1(part))) << part;
    EXPECT_FALSE(saved.contains("<nimbo_pin>T40</nimbo_pin>"));
}

TEST_F(WizardFlowTest, MixedSolutionGivesEachAxisItsChip)
{
    AddTemplate("a_7pX.xml", TemplateText());
    LoadPrevious();
    RunWizard(app_.file("new.xml"), [](Ui::WizardDialogClass* f) {
        // RW48 saves X on an R44 chip and the buttons on W48; with X starting at pin 2, electrode
        // X3 sits on T5.
        f->comboBoxICSolution->setCurrentIndex(f->comboBoxICSolution->findText("RW48"));
        f->spinBoxXElectrodesNumber->setValue(4);
        f->spinBoxXPinStart->setValue(2);
        f->spinBoxXFirstDummy->setValue(6);
        f->spinBoxXLastDummy->setValue(7);
        f->comboBoxButtonType->setCurrentIndex(f->comboBoxButtonType->findText("W48"));
    });
    EXPECT_TRUE(prompt_.Messages().isEmpty()) << prompt_.Messages().first().text.toStdString();
    const QString saved = Squeezed(app_.read("new.xml"));
    EXPECT_TRUE(saved.contains("<nimbo><type>R44</type>")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("<nimbo_pin>T5</nimbo_pin><panel_pin>X3</panel_pin>"));
    EXPECT_TRUE(saved.contains("<buttons><type>W48</type>"));
    EXPECT_EQ(ui()->comboBoxICSolution->currentText(), "RW48");
    // Both axes count every panel pin that names an axis, the dummies on their own pins too.
    EXPECT_TRUE(saved.contains("<nimbo><type>R44</type><number_of_electrode>6</number_of_electrode>"));
    // Five on the W48 chip is the three Y electrodes from the defaults plus their two dummies.
    EXPECT_TRUE(saved.contains("<nimbo><type>W48</type><number_of_electrode>5</number_of_electrode>"));
    EXPECT_EQ(ui()->labelXnumber_of_electrode->text(), "6");
    EXPECT_EQ(ui()->labelYnumber_of_electrode->text(), "5");
}

// Wizard choices the editor words differently: the page shows the same meaning, the
// document records it.
struct WordingFlowCase
{
    // The wizard's three choices, the editor's words for them, and the EEP values the document
    // must record.
    const char* name;
    const char* pen;
    const char* product;
    const char* structure;
    const char* editorPen;
    const char* editorProduct;
    const char* editorStructure;
    const char* eepPen;
    const char* eepProduct;
    const char* eepStructure;
};

class WizardWordingFlow : public WizardFlowTest, public ::testing::WithParamInterface<WordingFlowCase>
{
};

TEST_P(WizardWordingFlow, EditorAndDocumentKeepTheWizardsMeaning)
{
    const WordingFlowCase& c = GetParam();
    QByteArray text = TemplateText();
    // The template gets a project_property of Portable, so the check below shows that the saved
    // value is the wizard's product and not the template's.
    text.replace("<customer>Cedar</customer>",
                 "<customer>Cedar</customer>\n    <project_property>Portable</project_property>");
    AddTemplate("a_7pX.xml", text);
    LoadPrevious();
    RunWizard(app_.file("new.xml"), [&c](Ui::WizardDialogClass* f) {
        f->comboBoxPen->setCurrentIndex(f->comboBoxPen->findText(c.pen));
        f->comboBoxProductProperty->setCurrentIndex(f->comboBoxProductProperty->findText(c.product));
        f->comboBoxITOType->setCurrentIndex(f->comboBoxITOType->findText(c.structure));
    });
    EXPECT_TRUE(prompt_.Messages().isEmpty()) << prompt_.Messages().first().text.toStdString();
    EXPECT_EQ(ui()->comboBoxPen->currentText(), c.editorPen);
    EXPECT_EQ(ui()->comboBoxProductProperty->currentText(), c.editorProduct);
    EXPECT_EQ(ui()->comboBoxITOType->currentText(), c.editorStructure);
    const QString saved = Squeezed(app_.read("new.xml"));
    for (const QString& part :
         {Option("EEP_PEN", c.eepPen), Option("EEP_PRODUCT_PROPERTY", c.eepProduct),
          Option("EEP_TP_STRUCTURE", c.eepStructure),
          QStringLiteral("<project_property>%1</project_property>").arg(c.editorProduct)})
        EXPECT_TRUE(saved.contains(part)) << part.toStdString();
}

// Each case names itself; e.g. PenDisabled picks DISABLE, Fixed and DITO+Shield, the editor shows
// no, Fixed and DITO+Shielding, and the document saves 0, 0x02 and 0x04.
INSTANTIATE_TEST_SUITE_P(
    Choices, WizardWordingFlow,
    ::testing::Values(WordingFlowCase{"PenEnabled", "ENABLE", "Notdefined", "SingleLayer", "yes",
                                      "NotDefined", "Single Layer", "1", "0x00", "0x05"},
                      WordingFlowCase{"PenDisabled", "DISABLE", "Fixed", "DITO+Shield", "no", "Fixed",
                                      "DITO+Shielding", "0", "0x02", "0x04"},
                      WordingFlowCase{"SitoShield", "ENABLE", "Portable", "SITO+Shield", "yes", "Portable",
                                      "SITO+Shielding", "1", "0x01", "0x03"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WizardFlowTest, TheSampleToolChainsTemplateGivesADocumentThatOpensCleanly)
{
    UseSampleToolChain();
    LoadPrevious();
    const QString target = app_.file("new.xml");
    RunWizard(target);
    EXPECT_TRUE(prompt_.Messages().isEmpty()) << prompt_.Messages().first().text.toStdString();
    EXPECT_TRUE(window_->IsDocumentLoaded()) << Status().toStdString();
    EXPECT_EQ(Conf("LastFile").toString(), target);
    // The status must be exactly the success text, with no warning added.
    EXPECT_EQ(Status(), "Open xml file successfully!");
}

// The README's walk through the wizard, value for value; every other field as it comes.
TEST_F(WizardFlowTest, TheReadmeWalkGivesEveryElectrode)
{
    UseSampleToolChain();
    LoadPrevious();
    const QString target = app_.file("walk.xml");
    // Only the README's values are set; the Finish page is left as it comes, and pin starts keep
    // their defaults, so both X and Y electrodes begin at T0.
    RunWalk(target, [](Ui::WizardDialogClass* f) {
        f->comboBoxFWVersion->setCurrentIndex(f->comboBoxFWVersion->findText("90"));
        QTest::mouseClick(f->pushButtonForward, Qt::LeftButton);
        f->doubleSpinBoxPitchSizeX->setValue(5.0);
        f->doubleSpinBoxPitchSizeY->setValue(5.0);
        f->doubleSpinBoxTPSize->setValue(7.0);
        QTest::mouseClick(f->pushButtonForward, Qt::LeftButton);
        f->comboBoxICSolution->setCurrentIndex(f->comboBoxICSolution->findText("R48"));
        f->spinBoxXElectrodesNumber->setValue(16);
        f->spinBoxXFirstDummy->setValue(16);
        f->spinBoxXLastDummy->setValue(17);
        f->spinBoxYElectrodesNumber->setValue(10);
        f->spinBoxYFirstDummy->setValue(10);
        f->spinBoxYLastDummy->setValue(11);
        QTest::mouseClick(f->pushButtonForward, Qt::LeftButton);
    });
    EXPECT_TRUE(prompt_.Messages().isEmpty()) << prompt_.Messages().first().text.toStdString();
    EXPECT_EQ(Conf("LastFile").toString(), target);
    EXPECT_EQ(Status(), "Open xml file successfully!");

    const QString saved = Squeezed(app_.read("walk.xml"));
    QStringList parts = {QStringLiteral("<nimbo_pin>T16</nimbo_pin><panel_pin>DX1</panel_pin>"),
                         QStringLiteral("<nimbo_pin>T17</nimbo_pin><panel_pin>DX2</panel_pin>"),
                         QStringLiteral("<nimbo_pin>T10</nimbo_pin><panel_pin>DY1</panel_pin>"),
                         QStringLiteral("<nimbo_pin>T11</nimbo_pin><panel_pin>DY2</panel_pin>")};
    // X0 to X15 on T0 to T15 and Y0 to Y9 on T0 to T9, next to the dummies on 16, 17, 10 and 11.
    for (int i = 0; i < 16; ++i)
        parts << QStringLiteral("<nimbo_pin>T%1</nimbo_pin><panel_pin>X%1</panel_pin>").arg(i);
    for (int i = 0; i < 10; ++i)
        parts << QStringLiteral("<nimbo_pin>T%1</nimbo_pin><panel_pin>Y%1</panel_pin>").arg(i);
    for (const QString& part : parts)
        EXPECT_TRUE(saved.contains(part)) << part.toStdString();

    // The electrodes and the dummies on pins of their own: 18 on X, 12 on Y, at every save.
    const QStringList counts = {QStringLiteral("<nimbo><type>R48</type><number_of_electrode>18<"),
                                QStringLiteral("<nimbo><type>R48</type><number_of_electrode>12<")};
    for (const QString& count : counts)
        EXPECT_TRUE(saved.contains(count)) << count.toStdString();
    EXPECT_EQ(ui()->labelXnumber_of_electrode->text(), "18");
    EXPECT_EQ(ui()->labelYnumber_of_electrode->text(), "12");
    // An edit and a second Save must keep both counts.
    ui()->lineEditcustomer->setText("Again");
    window_->Save();
    const QString again = Squeezed(app_.read("walk.xml"));
    EXPECT_TRUE(again.contains("<customer>Again</customer>"));
    for (const QString& count : counts)
        EXPECT_TRUE(again.contains(count)) << count.toStdString();
}

TEST_F(WizardFlowTest, ACopyThatDoesNotOpenLeavesThePreviousDocumentAlone)
{
    // A template that is no document must end with one error message, no target file, and the
    // previous document still loaded and remembered.
    AddTemplate("a_7pX.xml", "this is no document");
    LoadPrevious();
    const QByteArray before = app_.read("previous.xml");
    const QString target = app_.file("new.xml");
    RunWizard(target);

    ASSERT_EQ(prompt_.Messages().size(), 1);
    EXPECT_EQ(prompt_.Messages().first().title, "Error");
    EXPECT_EQ(prompt_.Messages().first().text,
              target + " could not be opened as a document; nothing was written.");
    EXPECT_EQ(app_.read("previous.xml"), before);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(Conf("LastFile").toString(), previous_);
    EXPECT_TRUE(window_->IsDocumentLoaded()) << Status().toStdString();
    EXPECT_EQ(ui()->labelxmlFileName->text(), previous_);
}

TEST_F(WizardFlowTest, NoTemplateOfTheSizeCreatesNothing)
{
    // Only an 8pX template exists, while 7.4 asks for 7pX, so nothing is created and no message is
    // shown.
    AddTemplate("a_8pX.xml", TemplateText());
    LoadPrevious();
    const QString target = app_.file("new.xml");
    RunWizard(target);
    EXPECT_TRUE(prompt_.Messages().isEmpty());
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(Conf("LastFile").toString(), previous_);
}

// A new user picks an existing read-only file: the template replaces it, and the wizard's
// document is saved there.
TEST_F(WizardFlowTest, AReadOnlyTargetEndsWithTheWizardsDocument)
{
    AddTemplate("a_7pX.xml", TemplateText());
    LoadPrevious();
    const QString target = app_.write("old.xml", "an old file");
    // The old file is readable by all and writable by none.
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    RunWizard(target);

    EXPECT_TRUE(prompt_.Messages().isEmpty()) << prompt_.Messages().first().text.toStdString();
    EXPECT_TRUE(window_->IsDocumentLoaded()) << Status().toStdString();
    EXPECT_FALSE(window_->IsModified());
    EXPECT_EQ(Conf("LastFile").toString(), target);
    const QString saved = Squeezed(app_.read("old.xml"));
    for (const QString& part : {Option("EEP_CUSTOMER_NAME", "Cedar"), Option("EEP_TUNE_FW_VERSION", "084"),
                                QStringLiteral("<customer>Cedar</customer>")})
        EXPECT_TRUE(saved.contains(part)) << part.toStdString();
    // Only the read and write bits are compared: after the save the owner may write, and group and
    // others may only read.
    EXPECT_EQ(QFile::permissions(target) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                            QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

TEST_F(WizardFlowTest, ModifiedDocumentAnsweredCancelRunsNoWizard)
{
    AddTemplate("a_7pX.xml", TemplateText());
    LoadPrevious();
    ui()->lineEditproject->setText("Edited");
    // Cancel at the modified-document question must stop before any wizard comes up and keep the
    // edit unsaved.
    prompt_.AnswerButton(QMessageBox::Cancel);
    bool shown = false;
    OnModal modal([&](QWidget* widget) {
        shown = true;
        widget->close();
    });
    window_->CreateXml();
    ASSERT_EQ(prompt_.Messages().size(), 1);
    EXPECT_EQ(prompt_.Messages().first().text,
              previous_ + " has been modified. Do you want to save it before proceed?");
    EXPECT_FALSE(shown);
    EXPECT_TRUE(window_->IsModified());
}

TEST_F(WizardFlowTest, ModifiedDocumentAnsweredSaveIsSavedFirst)
{
    AddTemplate("a_7pX.xml", TemplateText());
    LoadPrevious();
    ui()->lineEditproject->setText("Edited");
    // Save at the question writes the previous document first, then the wizard runs as usual.
    prompt_.AnswerButton(QMessageBox::Save);
    RunWizard(app_.file("new.xml"));
    EXPECT_TRUE(Squeezed(app_.read("previous.xml")).contains("<project>Edited"));
    EXPECT_EQ(Conf("LastFile").toString(), app_.file("new.xml"));
}

TEST_F(WizardFlowTest, LoadTempXmlContinuesFromTheTemporarySave)
{
    // A temporary save in the program folder with page 2 and a customer name; the wizard must
    // reopen on page index 2 with Cedar filled in.
    app_.write("TempSave.ini",
               "[General]\ncurrentPage=2\n0=true\n1=true\n2=true\nlineEditCustomerName=Cedar\n");
    LoadPrevious();
    int page = -1;
    QString customer;
    OnModal modal([&](QWidget* widget) {
        if (auto* wizard = qobject_cast<WizardDialog*>(widget)) {
            page = wizard->form()->stackedWidget->currentIndex();
            customer = wizard->form()->lineEditCustomerName->text();
        }
        // The wizard is closed without Finish, so LastFile must still name the previous document.
        widget->close();
    });
    ui()->actionLoad_Temp_XML->trigger();
    EXPECT_EQ(page, 2);
    EXPECT_EQ(customer, "Cedar");
    EXPECT_EQ(Conf("LastFile").toString(), previous_);
}

TEST(TemplateSizeTag, FollowsThePanelSize)
{
    // Below 3 gives 3pX, 7.4 gives 7pX, 12.9 to 25.9 give 12pX, and 10.0 gives 10pX.
    const std::pair<double, const char*> cases[] = {{0.0, "3pX"},   {2.9, "3pX"},   {3.0, "3pX"},
                                                    {7.4, "7pX"},   {12.9, "12pX"}, {13.0, "12pX"},
                                                    {25.9, "12pX"}, {10.0, "10pX"}};
    for (const auto& c : cases)
        EXPECT_EQ(template_choice::SizeTag(c.first), QString::fromLatin1(c.second)) << c.first;
}

// A template folder and the tag looked for: the template chosen.
struct ChoiceCase
{
    const char* name;
    QStringList files;
    QStringList folders;
    const char* tag;
    const char* chosen;
};

class TemplateChoiceTest : public ::testing::TestWithParam<ChoiceCase>
{
};

TEST_P(TemplateChoiceTest, PicksTheFirstMatchingXmlFile)
{
    QTemporaryDir dir;
    for (const QString& file : GetParam().files) {
        // Opening for writing creates each file empty; only the names matter to FindTemplate.
        QFile f(dir.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (const QString& folder : GetParam().folders)
        ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
    EXPECT_EQ(template_choice::FindTemplate(dir.path(), GetParam().tag),
              QString::fromLatin1(GetParam().chosen));
}

// As the cases show, 3pX does not match 13pX_a.xml, the tag may sit anywhere in the name and is
// case-sensitive, names are taken in order ignoring case, folders and non-.xml files are skipped
// while .XML counts, and no match gives an empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateChoiceTest,
    ::testing::Values(
        ChoiceCase{"ThreeBesideThirteen", {"13pX_a.xml", "3pX_a.xml"}, {}, "3pX", "3pX_a.xml"},
        ChoiceCase{"ThirteenBesideThree", {"13pX_a.xml", "3pX_a.xml"}, {}, "13pX", "13pX_a.xml"},
        ChoiceCase{"OnlyThirteen", {"13pX_a.xml"}, {}, "3pX", ""},
        ChoiceCase{"TagInTheMiddle", {"panel_7pX_b.xml"}, {}, "7pX", "panel_7pX_b.xml"},
        ChoiceCase{"NameOrderIgnoringCase", {"b_7pX.xml", "A_7pX.xml"}, {}, "7pX", "A_7pX.xml"},
        ChoiceCase{"FolderIgnored", {"b_7pX.xml"}, {"a_7pX.xml"}, "7pX", "b_7pX.xml"},
        ChoiceCase{"OnlyAFolder", {}, {"a_7pX.xml"}, "7pX", ""},
        ChoiceCase{"OtherFilesIgnored", {"a_7pX.txt", "a_7pX.xml.bak", "c_7pX.XML"}, {}, "7pX", "c_7pX.XML"},
        ChoiceCase{"CaseSensitiveTag", {"a_7px.xml"}, {}, "7pX", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
