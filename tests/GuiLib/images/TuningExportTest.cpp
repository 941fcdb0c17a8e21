/*
 * Checks ScanEepromHeader and ApplyTuningToXml. Each test points conf.ini's tool-chain setting at
 * a folder with a MORVEL_eeprom.c, either text written by UseSource or the fixture under tuning/.
 * It then scans the defines, or applies name/value pairs to an XML document from the test data and
 * writes tuned.xml into the temporary program folder. Results are checked by the set of names
 * found, by a byte comparison with a golden document, or by the options SectionOptions reads back.
 * Failure cases check that nothing is written, or that an earlier output stays as it was.
 */
#include "images/TuningExport.h"
#include "images/ConfSettings.h"

#include "support/FileSizeLimit.h"
#include "support/TempAppDir.h"

#include <QFile>
#include <QSettings>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace morvel_gui;

namespace {

using Names = std::set<std::string>;
using Values = std::map<std::string, std::string>;
using Options = std::vector<std::pair<std::string, std::string>>;

QString Data(const char* name)
{
    return QString::fromLatin1(IMAGES_TEST_DATA) + "/tuning/" + QLatin1String(name);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be read gives an empty array, so a comparison then fails instead of the
    // test stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The name and value texts of the options of the first eprom_param section of a document.
Options SectionOptions(const QString& path)
{
    QXmlStreamReader reader(ReadFile(path));
    Options options;
    int sections = 0;
    bool inside = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.name() == QLatin1String("eprom_param")) {
            // `inside` turns true only at the start tag of the first eprom_param. Its end tag sets
            // it false, since that is no start element. The && means `sections` is counted only on
            // start tags, so a second section starts with 2 and stays outside.
            inside = reader.isStartElement() && ++sections == 1;
            continue;
        }
        if (!inside || !reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("name"))
            options.emplace_back(reader.readElementText().toStdString(), std::string());
        else if (reader.name() == QLatin1String("value") && !options.empty())
            options.back().second = reader.readElementText().toStdString();
    }
    // A parse error fails the test, so broken output cannot pass as a short list of options.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return options;
}

class TuningExportTest : public ::testing::Test
{
protected:
    void SetFolder(const QString& folder)
    {
        // QSettings writes the value when `conf` is destroyed at the end of this method, before
        // the code under test reads conf.ini.
        QSettings conf(ConfFilePath(), QSettings::IniFormat);
        conf.setValue(QString::fromLatin1(conf_keys::kMorvelEnvironment), folder);
    }
    // MORVEL_eeprom.c with this text in a tool-chain folder of its own.
    void UseSource(const QByteArray& text)
    {
        app_.write("chain/MORVEL_eeprom.c", text);
        SetFolder(app_.file("chain"));
    }
    void UseFixtureSource() { SetFolder(QString::fromLatin1(IMAGES_TEST_DATA) + "/tuning"); }

    bool Apply(const char* document, const Values& values)
    {
        return ApplyTuningToXml(Data(document).toStdString(), values, Output().toStdString());
    }
    QString Output() const { return app_.file("tuned.xml"); }

    TempAppDir app_;
};

// ScanEepromHeader

struct ScanCase
{
    const char* name;
    const char* source;
    Names names;
};

class ScanLines : public TuningExportTest, public ::testing::WithParamInterface<ScanCase>
{
};

TEST_P(ScanLines, TakesIndentedDefinesOfEveryForm)
{
    UseSource(GetParam().source);
    Names names;
    EXPECT_TRUE(ScanEepromHeader(names));
    EXPECT_EQ(names, GetParam().names);
}

// Only indented defines whose name starts with EEP_ and that have some value are taken: decimal,
// hexadecimal with a comment, or another token. The prefix is dropped. A define in the first
// column, one without EEP_ or without a value, is skipped. CR LF lines work, and an empty source
// is read with no names.
INSTANTIATE_TEST_SUITE_P(
    Source, ScanLines,
    ::testing::Values(ScanCase{"FirstColumn", "#define EEP_TP_STRUCTURE 12\n", {}},
                      ScanCase{"Decimal", "\t#define EEP_TP_STRUCTURE 12\n", {"TP_STRUCTURE"}},
                      ScanCase{"Hexadecimal", "  #define EEP_SCAN_MODE 0x12 /* mode */\n", {"SCAN_MODE"}},
                      ScanCase{
                          "Distortion", "\t#define EEP_DISTORTION_X LIGHT_DISTO_POS\n", {"DISTORTION_X"}},
                      ScanCase{"OtherToken", "\t#define EEP_FILTER EEP_TP_STRUCTURE\n", {"FILTER"}},
                      ScanCase{"ButtonGroup", "\t#define EEP_BUTTON_SCAN 0\n", {"BUTTON_SCAN"}},
                      ScanCase{"NotEep", "\t#define MAX_ROWS 12\n", {}},
                      ScanCase{"NoValue", "\t#define EEP_EMPTY\n", {}},
                      ScanCase{"CrLf",
                               "\t#define EEP_TP_STRUCTURE 12\r\n\t#define EEP_FILTER EEP_GAIN\r\n",
                               {"TP_STRUCTURE", "FILTER"}},
                      ScanCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TuningExportTest, ScanReadsTheSourceOfTheToolChainFolder)
{
    UseFixtureSource();
    Names names{"KEPT"};
    EXPECT_TRUE(ScanEepromHeader(names));
    // Names are added to the set given; KEPT stays alongside the fixture source's five defines.
    EXPECT_EQ(names, (Names{"KEPT", "TP_STRUCTURE", "SCAN_MODE", "DISTORTION_X", "FILTER", "BUTTON_SCAN"}));
}

TEST_F(TuningExportTest, ScanFailsWithoutTheSource)
{
    Names names;
    // Each state fails: no conf.ini, an empty folder setting, and a folder with no
    // MORVEL_eeprom.c. The set stays empty throughout.
    EXPECT_FALSE(ScanEepromHeader(names)) << "no conf.ini";
    SetFolder(QString());
    EXPECT_FALSE(ScanEepromHeader(names)) << "empty folder setting";
    SetFolder(app_.file("missing"));
    EXPECT_FALSE(ScanEepromHeader(names)) << "no MORVEL_eeprom.c";
    EXPECT_TRUE(names.empty());
}

// ApplyTuningToXml

TEST_F(TuningExportTest, WritesTheDocumentLevelSectionAndAppendsIndentedOptions)
{
    UseFixtureSource();
    // GAIN and OFFSET are new, SCAN_MODE changes, TP_STRUCTURE already has its value.
    ASSERT_TRUE(Apply("document.xml",
                      {{"TP_STRUCTURE", "12"}, {"SCAN_MODE", "0x20"}, {"GAIN", "5"}, {"OFFSET", "7"}}));
    EXPECT_EQ(ReadFile(Output()).toStdString(), ReadFile(Data("document_tuned.xml")).toStdString());
}

TEST_F(TuningExportTest, DocumentWithoutSectionFailsAndWritesNothing)
{
    UseFixtureSource();
    EXPECT_FALSE(Apply("no_section.xml", {{"GAIN", "5"}}));
    EXPECT_FALSE(QFile::exists(Output()));
    // An earlier output stays as it was.
    app_.write("tuned.xml", "earlier");
    EXPECT_FALSE(Apply("no_section.xml", {{"GAIN", "5"}}));
    // A failed apply leaves an earlier tuned.xml untouched, as well as creating none.
    EXPECT_EQ(ReadFile(Output()), "earlier");
}

struct RenameCase
{
    const char* name;
    const char* source;
    const char* key;
    Options options;
};

class Renames : public TuningExportTest, public ::testing::WithParamInterface<RenameCase>
{
};

TEST_P(Renames, OldNamesFollowTheSource)
{
    // renames.xml holds EEP_DICHO_ACCURACY, EEP_M1_DICHO_ACCURACY and EEP_DICHO_MEDIANE at 1. The
    // source decides which of them the key sets to 9.
    UseSource(GetParam().source);
    ASSERT_TRUE(Apply("renames.xml", {{GetParam().key, "9"}}));
    EXPECT_EQ(SectionOptions(Output()), GetParam().options);
}

// The accuracy key sets whichever accuracy name the source defines. The median key sets
// EEP_DICHO_MEDIANE when the source defines it; otherwise it appends EEP_M1_DICHO_MEDIAN. Any
// other key is appended as EEP_ plus the key.
INSTANTIATE_TEST_SUITE_P(
    Source, Renames,
    ::testing::Values(
        RenameCase{"AccuracyDefined",
                   "\t#define EEP_DICHO_ACCURACY 3\n",
                   "DICHO_ACCURACY",
                   {{"EEP_DICHO_ACCURACY", "9"}, {"EEP_M1_DICHO_ACCURACY", "1"}, {"EEP_DICHO_MEDIANE", "1"}}},
        RenameCase{"AccuracyRenamed",
                   "\t#define EEP_M1_DICHO_ACCURACY 3\n",
                   "DICHO_ACCURACY",
                   {{"EEP_DICHO_ACCURACY", "1"}, {"EEP_M1_DICHO_ACCURACY", "9"}, {"EEP_DICHO_MEDIANE", "1"}}},
        RenameCase{"MedianDefined",
                   "\t#define EEP_DICHO_MEDIANE 3\n",
                   "DICHO_MEDIANE",
                   {{"EEP_DICHO_ACCURACY", "1"}, {"EEP_M1_DICHO_ACCURACY", "1"}, {"EEP_DICHO_MEDIANE", "9"}}},
        RenameCase{"MedianRenamedAndAppended",
                   "",
                   "DICHO_MEDIANE",
                   {{"EEP_DICHO_ACCURACY", "1"},
                    {"EEP_M1_DICHO_ACCURACY", "1"},
                    {"EEP_DICHO_MEDIANE", "1"},
                    {"EEP_M1_DICHO_MEDIAN", "9"}}},
        RenameCase{"OtherNameAppendedAsItIs",
                   "",
                   "DICHO_GAIN",
                   {{"EEP_DICHO_ACCURACY", "1"},
                    {"EEP_M1_DICHO_ACCURACY", "1"},
                    {"EEP_DICHO_MEDIANE", "1"},
                    {"EEP_DICHO_GAIN", "9"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TuningExportTest, NullIsAnOrdinaryValue)
{
    UseFixtureSource();
    ASSERT_TRUE(Apply("null_value.xml", {{"TP_STRUCTURE", "4"}, {"SCAN_MODE", "null"}}));
    // "null" is written as the text it is, like any other value.
    EXPECT_EQ(SectionOptions(Output()), (Options{{"EEP_TP_STRUCTURE", "4"}, {"EEP_SCAN_MODE", "null"}}));
}

TEST_F(TuningExportTest, EmptyNameOrValueElementsKeepTheirOptionsApart)
{
    UseFixtureSource();
    // The empty value is set in place; the value after an empty name is no value of EEP_FILTER.
    ASSERT_TRUE(Apply("empty_fields.xml", {{"TP_STRUCTURE", "12"}, {"FILTER", "1"}}));
    // The option whose name element is empty keeps its value 2 and an empty name, instead of
    // giving that value to EEP_FILTER before it.
    EXPECT_EQ(SectionOptions(Output()),
              (Options{{"EEP_TP_STRUCTURE", "12"}, {"EEP_FILTER", "1"}, {"", "2"}}));
}

struct BadInputCase
{
    const char* name;
    QByteArray document;
};

class BadInput : public TuningExportTest, public ::testing::WithParamInterface<BadInputCase>
{
};

TEST_P(BadInput, WritesNothing)
{
    UseFixtureSource();
    // The broken document is written into the program folder, and the fixture source is valid, so
    // only the input can make the apply fail.
    const QString input = app_.write("input.xml", GetParam().document);
    EXPECT_FALSE(ApplyTuningToXml(input.toStdString(), {{"GAIN", "5"}}, Output().toStdString()));
    EXPECT_FALSE(QFile::exists(Output()));
}

INSTANTIATE_TEST_SUITE_P(
    Documents, BadInput,
    ::testing::Values(BadInputCase{"MismatchedTag",
                                   "<?xml version=\"1.0\"?>\n<a>\n  <eprom_param></option>\n</a>\n"},
                      BadInputCase{"RootNeverClosed", "<a>\n  <eprom_param>\n  </eprom_param>\n"},
                      BadInputCase{"NotXml", "eprom_param"}, BadInputCase{"Empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TuningExportTest, MissingFilesWriteNothing)
{
    const Values values{{"GAIN", "5"}};
    // Failures come in order: no conf.ini, an empty folder setting, a folder with no source, then
    // a valid source but a missing input document. None of them may create tuned.xml.
    EXPECT_FALSE(Apply("document.xml", values)) << "no tool-chain folder";
    SetFolder(QString());
    EXPECT_FALSE(Apply("document.xml", values)) << "empty tool-chain folder";
    SetFolder(app_.file("missing"));
    EXPECT_FALSE(Apply("document.xml", values)) << "no MORVEL_eeprom.c";
    UseFixtureSource();
    EXPECT_FALSE(Apply("missing.xml", values)) << "no input";
    EXPECT_FALSE(QFile::exists(Output()));
}

TEST_F(TuningExportTest, UnwritableOutputKeepsTheOldFile)
{
    UseFixtureSource();
    const Values values{{"GAIN", "5"}};
    // An output inside a folder that does not exist cannot be written, so the apply returns false.
    EXPECT_FALSE(ApplyTuningToXml(Data("document.xml").toStdString(), values,
                                  app_.file("missing/tuned.xml").toStdString()));
    app_.write("tuned.xml", "old contents");
    bool applied = true;
    {
        const FileSizeLimit limit(16);
        // The apply made while `limit` is in scope must fail.
        applied = Apply("document.xml", values);
    }
    EXPECT_FALSE(applied);
    // After that failure the 12 bytes of "old contents" remain, so tuned.xml is never left holding
    // a partial document.
    EXPECT_EQ(ReadFile(Output()), QByteArray("old contents"));
}

} // namespace
