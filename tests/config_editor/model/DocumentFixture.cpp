/*
 * Builds the fixture's working folder and whole test documents. SetUp writes the eeprom source and
 * conf.ini into the application folder and fills the form's combo boxes before any test loads.
 * DocumentText assembles a document from default top-level sections in a fixed order. LoadText
 * parses that text and reads it into a new tree bound to the form, and Save collects the form into
 * the tree before writing. ElementText and StatusText let tests inspect the saved text and the
 * status pane.
 */
#include "DocumentFixture.h"

#include "images/ConfSettings.h"

#include <QSettings>

using namespace morvel_gui;

// Indented defines with decimal, hex, word and macro values, plus EEP_BUTTON_SCAN and
// EEP_SPI_SPEED_ME0_B, which the eeprom tests expect to be left out of eprom_param's definitions.
const char* const EepromSource = "/* parameters */\n"
                                 "\t#define EEP_TP_STRUCTURE 12\n"
                                 "    #define EEP_DISTORTION_X NO_DISTO\n"
                                 "\t#define EEP_SCAN_MODE 0x1F\n"
                                 "\t#define EEP_FILTER EEP_TP_STRUCTURE\n"
                                 "\t#define EEP_BUTTON_SCAN 0\n"
                                 "\t#define EEP_SPI_SPEED_ME0_B 3\n";

namespace {
// The order in which DocumentText emits sections. Names here without a default (m0_option,
// buttons, offset) are written only when a test supplies their text.
const char* const SectionOrder[] = {
    "author",    "revision",    "header_file_name",      "project",       "nimbo",
    "m0_option", "eprom_param", "setup_command_default", "local_pattern", "buttons",
    "offset"};

// The default text for each section; together they make the document that a plain Load reads
// successfully.
std::map<std::string, std::string> DefaultSections()
{
    return {
        {"author", "<author>A</author>"},
        {"revision", "<revision><major>1</major><minor>2</minor><date><day>1</day><month>2</month>"
                     "<year>2020</year></date><edited_by>E</edited_by></revision>"},
        {"header_file_name", "<header_file_name>h.h</header_file_name>"},
        {"project", "<project>P<customer>C</customer></project>"},
        {"nimbo", "<nimbo><type>R32</type><number_of_electrode>1</number_of_electrode><spi_bus>0</spi_bus>"
                  "<connection><nimbo_pin>T0</nimbo_pin><panel_pin>X0</panel_pin></connection></nimbo>"},
        {"eprom_param", "<eprom_param><option><name>EEP_TP_STRUCTURE</name><value>12</value></option>"
                        "</eprom_param>"},
        {"setup_command_default",
         "<setup_command_default>"
         "<m0_x_cmd><cr>1</cr><oeb>0</oeb><gf>1</gf><pl>0</pl><cs>2</cs><nt>1</nt><g>3</g></m0_x_cmd>"
         "<m0_y_cmd><cr>2</cr><oeb>1</oeb><gf>0</gf><pl>1</pl><cs>1</cs><nt>0</nt><g>2</g></m0_y_cmd>"
         "<m1_x_cmd><oeb>1</oeb><g>1</g></m1_x_cmd>"
         "<m1_y_cmd><oeb>0</oeb><g>2</g></m1_y_cmd>"
         "</setup_command_default>"},
        {"local_pattern",
         "<local_pattern><sense><method_0><step>1</step><length>2</length><pattern>RS</pattern></method_0></"
         "sense>"
         "<lift><small><step>1</step><length>1</length><pattern>A</pattern><pattern>B</pattern>"
         "<pattern>C</pattern></small></lift>"
         "<setup_coefficient_default><m1_lift_coeff_default>1</m1_lift_coeff_default>"
         "<m1_sense_coeff_default>2</m1_sense_coeff_default></setup_coefficient_default></local_pattern>"},
    };
}
} // namespace

// The base SetUp runs first. The eeprom source and conf.ini must exist before any Load, because a
// missing source or toolchain setting makes Load fail. Button support starts checked.
void DocumentFixture::SetUp()
{
    ModelFixture::SetUp();
    appDir_.write("toolchain/MORVEL_eeprom.c", EepromSource);
    WriteConf(QStringLiteral("NimboC"));
    FillTypeCombos(ui());
    ui()->actionButtonSupport->setChecked(true);
}

// Written in INI format. The environment key points at the toolchain folder inside the application
// folder, and the solution key takes the given name. QSettings writes the values out when the
// object is destroyed at the end of this scope.
void DocumentFixture::WriteConf(const QString& solution)
{
    QSettings conf(appDir_.file(conf_keys::kSettingsFile), QSettings::IniFormat);
    conf.setValue(conf_keys::kMorvelEnvironment, appDir_.file("toolchain"));
    conf.setValue(conf_keys::kNimboSolution, solution);
}

// Replacements override or add to the defaults. An empty replacement text leaves the section out,
// because the loop emits only non-empty entries. Indexing a name that has no default inserts an
// empty entry, which is skipped the same way. Each section becomes one line indented by two
// spaces.
std::string DocumentFixture::DocumentText(const Sections& replaced)
{
    Sections sections = DefaultSections();
    for (const auto& [name, text] : replaced)
        sections[name] = text;
    std::string text = "<?xml version=\"1.0\"?>\n<system_environment_configuration>\n";
    for (const char* name : SectionOrder) {
        if (!sections[name].empty())
            text += "  " + sections[name] + "\n";
    }
    return text + "</system_environment_configuration>\n";
}

// The text goes through a file so that it is parsed by LoadXmlFile. A parse failure fails the
// test, reports the text and returns false. A new tree and cleared registries keep paths from an
// earlier load out of this one.
bool DocumentFixture::LoadText(const std::string& text)
{
    const QString path = appDir_.write("doc.xml", QByteArray::fromStdString(text));
    xml_ = LoadXmlFile(path);
    EXPECT_TRUE(xml_) << text;
    if (!xml_)
        return false;
    tree_.reset(new TreeNode());
    ClearRegistries();
    return tree_->Read(xml_.get(), ui());
}

// Collect must run before Save so that form edits reach the tree. The returned text is read back
// from saved.xml.
std::string DocumentFixture::Save()
{
    tree_->Collect(ui());
    const QString path = appDir_.file("saved.xml");
    EXPECT_TRUE(tree_->Save(path));
    return appDir_.read("saved.xml").toStdString();
}

// Looks for the open tag first, then for a self-closing tag. For an open tag it returns everything
// up to the first matching close tag after it. Example: in "<a><b>1</b></a>" with name "b" the
// result is "<b>1</b>". An open tag with no close tag gives an empty string.
std::string DocumentFixture::ElementText(const std::string& text, const std::string& name)
{
    const size_t start = text.find("<" + name + ">");
    if (start == std::string::npos) {
        const size_t empty = text.find("<" + name + " />");
        return empty == std::string::npos ? std::string() : "<" + name + " />";
    }
    const std::string close = "</" + name + ">";
    const size_t end = text.find(close, start);
    return end == std::string::npos ? std::string() : text.substr(start, end + close.size() - start);
}

// Plain text only, so any formatting in the pane is dropped before tests search it.
QString DocumentFixture::StatusText()
{
    return ui()->textEditStatus->toPlainText();
}
