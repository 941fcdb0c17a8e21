/*
 * Checks Settings, a store of ConfigParameter name/value pairs looked up by name, and its round
 * trip through an INI file via QSettings. Each fixture test gets a fresh QTemporaryDir holding its
 * own config.ini, so files never carry over between tests. The tests pin down the default for a
 * missing name and the replacement of a duplicate name. They also check that Save leaves keys it
 * does not hold in the file, and that Load only adds or replaces entries.
 */
#include "state/Settings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SettingsTest : public ::testing::Test
{
protected:
    // The path is rebuilt from the temporary directory on each call; the directory and its file go
    // away with the fixture.
    std::string Path() const { return dir.filePath("config.ini").toStdString(); }
    QTemporaryDir dir;
};

TEST_F(SettingsTest, MissingNameReadsAsZeroAndEmptyValueAsEmpty)
{
    Settings s;
    // A name never inserted reads as "0", while an entry with an empty value reads as empty, so
    // the two cases give different results.
    EXPECT_EQ(s.Value("x_res"), "0");
    s.InsertOrReplace(ConfigParameter("x_res", ""));
    EXPECT_EQ(s.Value("x_res"), "");
}

TEST_F(SettingsTest, FindCopiesOnlyExistingEntries)
{
    Settings s;
    ConfigParameter out("keep", "me");
    // On a miss, Find leaves the out parameter exactly as it was.
    EXPECT_FALSE(s.Find("absent", out));
    EXPECT_EQ(out.Name(), "keep");
    EXPECT_EQ(out.Value(), "me");
    s.InsertOrReplace(ConfigParameter("port_bit_rate", "460800"));
    ASSERT_TRUE(s.Find("port_bit_rate", out));
    EXPECT_EQ(out.Value(), "460800");
}

TEST_F(SettingsTest, SecondInsertReplacesTheFirst)
{
    Settings s;
    // InsertOrReplace returns true both for a new name and for a replaced one.
    EXPECT_TRUE(s.InsertOrReplace(ConfigParameter("y_res", "800")));
    EXPECT_TRUE(s.InsertOrReplace(ConfigParameter("y_res", "600")));
    EXPECT_EQ(s.Entries().size(), 1u);
    EXPECT_EQ(s.Value("y_res"), "600");
}

TEST_F(SettingsTest, SaveThenLoadGivesTheSameValues)
{
    Settings s;
    s.InsertOrReplace(ConfigParameter("Master_version", "5.9"));
    // QSettings reads an unquoted comma as a list, so this value checks that the comma survives
    // the round trip as plain text.
    s.InsertOrReplace(ConfigParameter("tune_xml_file", "/home/eng/pattern, v2.xml"));
    // An empty value must come back as an entry, which the count of 4 below confirms.
    s.InsertOrReplace(ConfigParameter("normal_xml_file", ""));
    // QSettings treats a slash as group and key, and the entry must still load under the same
    // name.
    s.InsertOrReplace(ConfigParameter("Group/inner", "7"));
    s.Save(Path().c_str());

    Settings loaded;
    loaded.Load(Path().c_str());
    EXPECT_EQ(loaded.Entries().size(), 4u);
    EXPECT_EQ(loaded.Value("Master_version"), "5.9");
    EXPECT_EQ(loaded.Value("tune_xml_file"), "/home/eng/pattern, v2.xml");
    EXPECT_EQ(loaded.Value("normal_xml_file"), "");
    EXPECT_EQ(loaded.Value("Group/inner"), "7");
}

TEST_F(SettingsTest, KeysTheStoreDoesNotHoldSurviveASave)
{
    {
        // The inner scope destroys the QSettings so it writes the file before Settings opens it.
        QSettings file(QString::fromStdString(Path()), QSettings::IniFormat);
        file.setValue("someone_elses_key", "kept");
        file.setValue("Section/other", "also kept");
    }
    Settings s;
    s.InsertOrReplace(ConfigParameter("x_res", "1024"));
    s.Save(Path().c_str());

    QSettings file(QString::fromStdString(Path()), QSettings::IniFormat);
    EXPECT_EQ(file.value("someone_elses_key").toString(), "kept");
    EXPECT_EQ(file.value("Section/other").toString(), "also kept");
    EXPECT_EQ(file.value("x_res").toString(), "1024");
}

TEST_F(SettingsTest, LoadReplacesHeldKeysAndKeepsOthers)
{
    {
        QSettings file(QString::fromStdString(Path()), QSettings::IniFormat);
        file.setValue("x_res", "2048");
    }
    Settings s;
    s.InsertOrReplace(ConfigParameter("x_res", "1"));
    s.InsertOrReplace(ConfigParameter("y_res", "2"));
    // Load replaces x_res with the file's value and leaves y_res, which the file lacks.
    s.Load(Path().c_str());
    EXPECT_EQ(s.Value("x_res"), "2048");
    EXPECT_EQ(s.Value("y_res"), "2");
}

TEST_F(SettingsTest, MissingFileLoadsNothing)
{
    Settings s;
    // A missing file adds no entries and raises nothing.
    s.Load(dir.filePath("absent.ini").toUtf8().constData());
    EXPECT_TRUE(s.Entries().empty());
}

TEST_F(SettingsTest, UnquotedListInTheFileIsKeptAsText)
{
    QFile f(QString::fromStdString(Path()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written by hand so the value is unquoted; Load must still return the same text rather than
    // the list QSettings parses.
    f.write("[General]\nsegment_file=a, b\n");
    f.close();
    Settings s;
    s.Load(Path().c_str());
    EXPECT_EQ(s.Value("segment_file"), "a, b");
}

} // namespace
