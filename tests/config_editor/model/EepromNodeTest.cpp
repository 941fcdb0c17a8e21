/*
 * Tests the eeprom side of loading. ReadEepromDefinitions parses define lines from a stream,
 * IcSolutionIndex maps a value to a combo index, and the eprom_param section is shown in and
 * collected from the EEPROM table. The table tests load a full document through DocumentFixture
 * and inspect the table, the combo boxes and the validation log. They then edit cells and check
 * the saved text. Refusal cases remove the toolchain setting or the source file and look for the
 * status pane error.
 */
#include "DocumentFixture.h"

#include "config_editor/model/EepromNode.h"
#include "config_editor/model/PathRegistry.h"
#include "images/ConfSettings.h"

#include <QComboBox>
#include <QSettings>
#include <QTableWidget>
#include <sstream>

using namespace morvel_gui;

namespace {

// One define line, whether it is read for the buttons group, and the expected macro, value and
// kind. An empty macro means no definition should result. Kind is compared only as a number.
struct DefineCase
{
    const char* name;
    const char* line;
    bool underButtons;
    const char* macro; // empty: no definition
    const char* value;
    int kind;
};

class DefineLines : public ::testing::TestWithParam<DefineCase>
{
};

TEST_P(DefineLines, ParsesIndentedDefines)
{
    const DefineCase& c = GetParam();
    std::istringstream source(c.line);
    EepromDefinitions definitions;
    ReadEepromDefinitions(source, c.underButtons, &definitions);
    if (std::string(c.macro).empty()) {
        EXPECT_TRUE(definitions.empty());
        return;
    }
    ASSERT_EQ(definitions.size(), 1u);
    EXPECT_EQ(definitions.begin()->first, c.macro);
    EXPECT_EQ(definitions.begin()->second.value, c.value);
    EXPECT_EQ(definitions.begin()->second.kind, c.kind);
}

// A define must be indented. Extra spaces, a trailing comment and a CR before the LF are dropped
// from the value. By the rows, 12 gives kind 0, 0x1F or 0x1f gives 2, STRONG_DISTO_NEG gives 3,
// and another macro name or 12ab gives 1. Names without the EEP_ prefix are ignored.
// EEP_BUTTON_SCAN and EEP_SPI_SPEED_ME0_B are kept only when reading for buttons, and other EEP_
// names only when not.
INSTANTIATE_TEST_SUITE_P(
    Source, DefineLines,
    ::testing::Values(
        DefineCase{"Tab", "\t#define EEP_TP_STRUCTURE 12\n", false, "EEP_TP_STRUCTURE", "12", 0},
        DefineCase{"FirstColumn", "#define EEP_TP_STRUCTURE 12\n", false, "", "", 0},
        DefineCase{"Spaces", "   #define   EEP_TP_STRUCTURE\t\t12   // rows\n", false, "EEP_TP_STRUCTURE",
                   "12", 0},
        DefineCase{"Hex", "\t#define EEP_SCAN_MODE 0x1F\n", false, "EEP_SCAN_MODE", "0x1F", 2},
        DefineCase{"HexWithComment", "\t#define EEP_SCAN_MODE 0x1f  /* mode */\n", false, "EEP_SCAN_MODE",
                   "0x1f", 2},
        DefineCase{"Disto", "\t#define EEP_DISTORTION_X STRONG_DISTO_NEG\n", false, "EEP_DISTORTION_X",
                   "STRONG_DISTO_NEG", 3},
        DefineCase{"OtherToken", "\t#define EEP_FILTER EEP_TP_STRUCTURE\n", false, "EEP_FILTER",
                   "EEP_TP_STRUCTURE", 1},
        DefineCase{"DigitsThenLetters", "\t#define EEP_FILTER 12ab\n", false, "EEP_FILTER", "12ab", 1},
        DefineCase{"CrLf", "\t#define EEP_SCAN_MODE 0x1F\r\n", false, "EEP_SCAN_MODE", "0x1F", 2},
        DefineCase{"CrLfDecimal", "\t#define EEP_TP_STRUCTURE 12\r\n", false, "EEP_TP_STRUCTURE", "12", 0},
        DefineCase{"ButtonGroupAtDocumentLevel", "\t#define EEP_BUTTON_SCAN 0\n", false, "", "", 0},
        DefineCase{"ButtonGroupUnderButtons", "\t#define EEP_BUTTON_SCAN 0\n", true, "EEP_BUTTON_SCAN", "0",
                   0},
        DefineCase{"SpiSpeedUnderButtons", "\t#define EEP_SPI_SPEED_ME0_B 3\n", true, "EEP_SPI_SPEED_ME0_B",
                   "3", 0},
        DefineCase{"SpiSpeedAtDocumentLevel", "\t#define EEP_SPI_SPEED_ME0_B 3\n", false, "", "", 0},
        DefineCase{"OtherGroupUnderButtons", "\t#define EEP_TP_STRUCTURE 12\n", true, "", "", 0},
        DefineCase{"NotEep", "\t#define MAX_ROWS 12\n", false, "", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A repeated macro keeps its first value; later lines do not overwrite it.
TEST(DefineLines, FirstDefinitionStays)
{
    std::istringstream source("\t#define EEP_A 1\n\t#define EEP_A 2\n");
    EepromDefinitions definitions;
    ReadEepromDefinitions(source, false, &definitions);
    ASSERT_EQ(definitions.size(), 1u);
    EXPECT_EQ(definitions["EEP_A"].value, "1");
}

// One row of the IC solution rule: the eeprom value, the solution name, and the expected index,
// where -1 means no selection.
struct IcCase
{
    const char* name;
    const char* value;
    const char* solution;
    int index;
};

class IcSolutionRule : public ::testing::TestWithParam<IcCase>
{
};

// By the rows, NimboD with 0x12 gives 1. NimboC with 0x01 gives 0 and with 0x05 gives 4, but with
// 0x12 gives -1. A value ending in 0 or a letter, a value shorter than three characters, and an
// empty solution all give -1.
TEST_P(IcSolutionRule, SelectsByThirdAndLastCharacter)
{
    EXPECT_EQ(IcSolutionIndex(GetParam().value, QString::fromLatin1(GetParam().solution)), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(
    Values, IcSolutionRule,
    ::testing::Values(IcCase{"DSecond", "0x12", "NimboD", 1}, IcCase{"CWithD", "0x12", "NimboC", -1},
                      IcCase{"CFirst", "0x01", "NimboC", 0}, IcCase{"CFifth", "0x05", "NimboC", 4},
                      IcCase{"LastZero", "0x10", "NimboD", -1}, IcCase{"LastNotDigit", "0x1A", "NimboD", -1},
                      IcCase{"TooShort", "0x", "NimboD", -1}, IcCase{"Empty", "", "NimboC", -1},
                      IcCase{"OneCharacter", "1", "NimboD", -1}, IcCase{"NoSolution", "0x01", "", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds an eprom_param section with one option per pair, in the given order. Names and values are
// inserted raw, so entity text such as &amp; reaches the parser as written.
class EepromNodeTest : public DocumentFixture
{
protected:
    static std::string Options(const std::vector<std::pair<std::string, std::string>>& options)
    {
        std::string text = "<eprom_param>";
        for (const auto& [name, value] : options)
            text += "<option><name>" + name + "</name><value>" + value + "</value></option>";
        return text + "</eprom_param>";
    }
    QTableWidget* Table() { return ui()->tableWidgetEEPRom; }
};

// Spaces around a name are trimmed for display. EEP_DISTORTION_X gets a five-entry combo box set
// to the word read. The unknown EEP_ name is kept, with both cells painted gold and one warning
// logged. After combo index 4 is picked and row 0 is edited, the save keeps the option order,
// writes the trimmed name and LIGHT_DISTO_NEG, and escapes the ampersand again.
TEST_F(EepromNodeTest, ShowsOptionsWithDistortionBoxesAndGoldUnknownRows)
{
    ASSERT_TRUE(Load({{"eprom_param", Options({{"EEP_TP_STRUCTURE", "7"},
                                               {" EEP_DISTORTION_X ", "LIGHT_DISTO_POS"},
                                               {"EEP_NEW_THING", "a&amp;b"}})}}));
    ASSERT_EQ(Table()->rowCount(), 3);
    EXPECT_EQ(Table()->item(0, 1)->text(), "7");
    EXPECT_EQ(Table()->item(1, 0)->text(), "EEP_DISTORTION_X");
    auto* box = qobject_cast<QComboBox*>(Table()->cellWidget(1, 1));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->count(), 5);
    EXPECT_EQ(box->currentText(), "LIGHT_DISTO_POS");
    EXPECT_EQ(Table()->item(2, 0)->background().color(), QColor("#FFD700"));
    EXPECT_EQ(Table()->item(2, 1)->background().color(), QColor("#FFD700"));
    EXPECT_EQ(ValidationLogLines(),
              std::vector<std::string>{
                  "Warning: eprom_param\\option\\value EEP_NEW_THING is an unsupported parameter!"});

    box->setCurrentIndex(4);
    Table()->item(0, 1)->setText("8");
    const std::string saved = Save();
    EXPECT_EQ(ElementText(saved, "eprom_param"),
              "<eprom_param>\n"
              "    <option>\n      <name>EEP_TP_STRUCTURE</name>\n      <value>8</value>\n    </option>\n"
              "    <option>\n      <name>EEP_DISTORTION_X</name>\n      <value>LIGHT_DISTO_NEG</value>\n    "
              "</option>\n"
              "    <option>\n      <name>EEP_NEW_THING</name>\n      <value>a&amp;b</value>\n    </option>\n"
              "  </eprom_param>");
}

// A distortion word outside the list is added to the box as a sixth entry and selected, so the
// save writes it back unchanged.
TEST_F(EepromNodeTest, UnknownDistortionValueIsKeptAndNoted)
{
    ASSERT_TRUE(Load({{"eprom_param", Options({{"EEP_DISTORTION_X", "WOBBLY_DISTO"}})}}));
    auto* box = qobject_cast<QComboBox*>(Table()->cellWidget(0, 1));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->count(), 6);
    EXPECT_EQ(box->currentText(), "WOBBLY_DISTO");
    EXPECT_EQ(ValidationLogLines(),
              std::vector<std::string>{"Warning: EEP_DISTORTION_X has the value WOBBLY_DISTO, "
                                       "which is no known distortion word; it is kept as it "
                                       "is."});
    EXPECT_NE(Save().find("<value>WOBBLY_DISTO</value>"), std::string::npos);
}

// Names are compared after trimming, so "EEP_TP_STRUCTURE " duplicates the first option and the
// whole Load fails.
TEST_F(EepromNodeTest, DuplicateNameRefusesTheDocument)
{
    EXPECT_FALSE(Load({{"eprom_param", Options({{"EEP_TP_STRUCTURE", "1"}, {"EEP_TP_STRUCTURE ", "2"}})}}));
    EXPECT_EQ(ValidationLogLines(),
              std::vector<std::string>{"Error: eprom_param\\EEP_TP_STRUCTURE should exist 1 time!"});
}

// A name with an inner space is treated as empty. The load still succeeds, the exact warning text
// is matched, and the name cell is blank.
TEST_F(EepromNodeTest, NameOfSeveralWordsIsReportedEmpty)
{
    ASSERT_TRUE(Load({{"eprom_param", Options({{"EEP A", "1"}})}}));
    EXPECT_EQ(ValidationLogLines(),
              std::vector<std::string>{"Warning: eeprom_param\\option\\value and \\name is empty"});
    EXPECT_EQ(Table()->item(0, 0)->text(), "");
}

// The fixture's conf was written in SetUp, and this QSettings object stays alive through Load. The
// empty environment path is therefore synced at once, and Load then fails with the toolchain error
// in the status pane.
TEST_F(EepromNodeTest, NoToolChainFolderRefusesTheDocument)
{
    QSettings conf(appDir_.file(conf_keys::kSettingsFile), QSettings::IniFormat);
    conf.setValue(conf_keys::kMorvelEnvironment, QString());
    conf.sync();
    EXPECT_FALSE(Load());
    EXPECT_TRUE(
        StatusText().contains("Error: Read MORVEL_eeprom.c file fail! Please check your GCC environment!"));
}

// The same error appears when the folder is set but MORVEL_eeprom.c has been removed.
TEST_F(EepromNodeTest, MissingSourceRefusesTheDocument)
{
    QFile::remove(appDir_.file("toolchain/MORVEL_eeprom.c"));
    EXPECT_FALSE(Load());
    EXPECT_TRUE(
        StatusText().contains("Error: Read MORVEL_eeprom.c file fail! Please check your GCC environment!"));
}

// From the fixture's source, the two button-group macros stay out of eprom_param's definitions.
// The other four are listed in name order, not source order.
TEST_F(EepromNodeTest, DefinitionsAreSplitBetweenTheTwoNodes)
{
    ASSERT_TRUE(Load());
    const auto node = boost::dynamic_pointer_cast<EepromNode>(GetNodeByPath("eprom_param"));
    ASSERT_TRUE(node);
    std::vector<std::string> names;
    for (const auto& entry : node->Definitions())
        names.push_back(entry.first);
    EXPECT_EQ(names, (std::vector<std::string>{"EEP_DISTORTION_X", "EEP_FILTER", "EEP_SCAN_MODE",
                                               "EEP_TP_STRUCTURE"}));
}

// One row: the IC solution used for conf and the combos, the EEP_IC_SOLUTION value, the expected
// combo index, and whether the IC combo is enabled.
struct IcShowCase
{
    const char* name;
    const char* solution;
    const char* value;
    int index;
    bool icEnabled;
};

class IcSolutionShow : public EepromNodeTest, public ::testing::WithParamInterface<IcShowCase>
{
};

// Conf and the combo contents are set for the row's solution before loading. In every row the X
// and Y type combos are enabled exactly when the IC combo is not. Only 0x00 disables the IC combo;
// unreadable or mismatched values leave it enabled with no selection.
TEST_P(IcSolutionShow, FollowsTheDocument)
{
    const IcShowCase& c = GetParam();
    WriteConf(QString::fromLatin1(c.solution));
    FillTypeCombos(ui(), QString::fromLatin1(c.solution));
    ASSERT_TRUE(Load({{"eprom_param", Options({{"EEP_IC_SOLUTION", c.value}})}}));
    EXPECT_EQ(ui()->comboBoxICSolution->currentIndex(), c.index);
    EXPECT_EQ(ui()->comboBoxICSolution->isEnabled(), c.icEnabled);
    EXPECT_EQ(ui()->comboBoxXtype->isEnabled(), !c.icEnabled);
    EXPECT_EQ(ui()->comboBoxYtype->isEnabled(), !c.icEnabled);
}

INSTANTIATE_TEST_SUITE_P(Solutions, IcSolutionShow,
                         ::testing::Values(IcShowCase{"D", "NimboD", "0x12", 1, true},
                                           IcShowCase{"CWithDValue", "NimboC", "0x12", -1, true},
                                           IcShowCase{"C", "NimboC", "0x03", 2, true},
                                           IcShowCase{"Unreadable", "NimboD", "1", -1, true},
                                           IcShowCase{"None", "NimboC", "0x00", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without EEP_IC_SOLUTION the IC combo stays disabled and the button types list the five NimboC
// entries. After conf is switched to NimboD, the reload alone changes the list to two entries with
// S48 second; FillTypeCombos is not called again.
TEST_F(EepromNodeTest, WithoutIcSolutionButtonTypesFollowTheSolution)
{
    ASSERT_TRUE(
        Load({{"eprom_param", "<eprom_param><option><name>EEP_TP_STRUCTURE</name><value>1</value></option>"
                              "</eprom_param>"}}));
    QStringList types;
    for (int i = 0; i < ui()->comboBoxButtonTypes->count(); ++i)
        types << ui()->comboBoxButtonTypes->itemText(i);
    EXPECT_EQ(types, (QStringList{"R32", "R44", "R48", "W32", "W48"}));
    EXPECT_FALSE(ui()->comboBoxICSolution->isEnabled());

    WriteConf(QStringLiteral("NimboD"));
    ASSERT_TRUE(Load());
    EXPECT_EQ(ui()->comboBoxButtonTypes->count(), 2);
    EXPECT_EQ(ui()->comboBoxButtonTypes->itemText(1), "S48");
}

// A row added directly to the table is collected as a new option, written after the existing one
// at the end of eprom_param.
TEST_F(EepromNodeTest, AddedTableRowBecomesAnOption)
{
    ASSERT_TRUE(Load());
    Table()->setRowCount(2);
    Table()->setItem(1, 0, new QTableWidgetItem("EEP_SCAN_MODE"));
    Table()->setItem(1, 1, new QTableWidgetItem("0x02"));
    EXPECT_NE(
        Save().find("<option>\n      <name>EEP_SCAN_MODE</name>\n      <value>0x02</value>\n    </option>\n"
                    "  </eprom_param>"),
        std::string::npos);
}

} // namespace
