/*
 * Tests ListFirmwareVersions and the TunePathSettings dialog. The version tests write files into a
 * temporary mrv_file folder and expect only versions that have both a normal and a nimbotune file,
 * each listed once. The dialog fixture writes two such pairs and a pattern into a temporary
 * program folder; Make builds the dialog only after the test has put its settings, since the
 * dialog reads them when it is created. Tests cover restoring stored choices, Download and Enter
 * writing the working copy tune_xml.tmp and saving settings before accepting, refusals that leave
 * the old copy and stored key untouched, starting the pattern editor, the browse buttons and live
 * controls.
 */
#include "Dialog/TunePathSettings.h"
#include "state/Settings.h"
#include "state/SettingsKeys.h"
#include "support/LogCapture.h"
#include "support/LoopGaps.h"
#include "support/ScriptedPrompt.h"
#include "support/TempAppDir.h"
#include "support/UnusualPaths.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <memory>

namespace {

// ---- the version list ----

struct VersionCase
{
    const char* name;
    QStringList files;
    QStringList expected;
};

class FirmwareVersions : public ::testing::TestWithParam<VersionCase>
{
};

TEST_P(FirmwareVersions, ListsEachPairedVersionOnce)
{
    TempAppDir app;
    // Each file gets the same small content, so only the names decide the list.
    for (const QString& file : GetParam().files)
        app.write(QStringLiteral("mrv_file/") + file, "! VERSION 01\n");
    EXPECT_EQ(ListFirmwareVersions(app.file(QStringLiteral("mrv_file")).toLocal8Bit().constData()),
              GetParam().expected);
}

// Worked cases: normal_9.0 has no nimbotune partner and is left out; "7" lacks a dot; xnormal_ and
// old_nimbotune_ prefixes do not count as matches; '.' matches only a dot; the "D_" solution
// prefix stays in the version, as in "D_8.0".
INSTANTIATE_TEST_SUITE_P(
    Folders, FirmwareVersions,
    ::testing::Values(
        VersionCase{"PairsOfBothSolutions",
                    {"normal_7.1.mrv", "nimbotune_7.1.mrv", "normal_D_8.0.mrv", "nimbotune_D_8.0.mrv",
                     "normal_9.0.mrv"},
                    {"7.1", "D_8.0"}},
        VersionCase{"NoDotInTheVersion", {"normal_7.mrv", "nimbotune_7.mrv"}, {}},
        VersionCase{"WholeNamesOnly",
                    {"xnormal_7.1.mrv", "nimbotune_7.1.mrv", "normal_6.2.mrv", "old_nimbotune_6.2.mrv"},
                    {}},
        VersionCase{"DotsAreLiteral",
                    {"normal_7x1.mrv", "nimbotune_7x1.mrv", "normal_7.1.mrv", "nimbotune_7.1xmrv.mrv"},
                    {}},
        VersionCase{
            "EachVersionOnce", {"normal_7.1.mrv", "nimbotune_7.1.mrv", "old_nimbotune_7.1.mrv"}, {"7.1"}},
        VersionCase{"NoFolder", {}, {}}),
    [](const ::testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

// ---- the dialog ----

class TunePathSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two complete pairs, so the version combo holds two entries.
        for (const char* file :
             {"normal_7.1.mrv", "nimbotune_7.1.mrv", "normal_D_8.0.mrv", "nimbotune_D_8.0.mrv"})
            app.write(QStringLiteral("mrv_file/") + QLatin1String(file), "! VERSION 01\n");
        pattern = app.write(QStringLiteral("patterns/pattern.xml"), Pattern);
    }

    void Make()
    {
        // Created after the test's settings are in place, because the constructor reads them.
        dialog = std::make_unique<TunePathSettings>(&settings, nullptr);
        dialog->show();
    }
    void Put(const char* key, const QString& value)
    {
        settings.InsertOrReplace(ConfigParameter(key, value.toLocal8Bit().toStdString()));
    }
    std::string Stored(const char* key) const
    {
        ConfigParameter p;
        return settings.Find(key, p) ? p.Value() : std::string("<none>");
    }
    QString SavedConfig(const char* key) const
    {
        // Reads config.ini from disk on each call, so it shows what was actually saved.
        return QSettings(app.file(QStringLiteral("config.ini")), QSettings::IniFormat).value(key).toString();
    }

    static inline const QByteArray Pattern = "<?xml version=\"1.0\"?>\n<pattern/>\n";

    TempAppDir app;
    ScriptedPrompt prompt;
    LogCapture log;
    Settings settings;
    QString pattern;
    std::unique_ptr<TunePathSettings> dialog;
};

TEST_F(TunePathSettingsTest, StartsFromTheStoredChoices)
{
    Put(keys::kTuneXmlFile, pattern);
    Put(keys::kMpVersion, QStringLiteral("D_8.0"));
    Put(keys::kTuneMrvFile, QStringLiteral("/elsewhere/old.mrv"));
    // The eeprom_make path comes from conf.ini, not from the settings.
    QSettings(app.file(QStringLiteral("conf.ini")), QSettings::IniFormat)
        .setValue("Morvel_Environment", QStringLiteral("/opt/eeprom_make"));
    Make();
    EXPECT_EQ(dialog->ui.lineXmlPath->text(), pattern);
    EXPECT_EQ(dialog->FirmwareVersion(), "D_8.0");
    EXPECT_EQ(dialog->ui.comboVersion->count(), 2);
    EXPECT_EQ(dialog->ui.lineMorvelEnv->text(), "/opt/eeprom_make");
    // The stored "/elsewhere/old.mrv" is replaced on construction by the file derived from the
    // program folder.
    EXPECT_EQ(Stored(keys::kTuneMrvFile), app.file("mrv_file/nimbotune.mrv").toStdString());
    EXPECT_EQ(Stored(keys::kNormalMrvFile), app.file("mrv_file/normal.mrv").toStdString());
    EXPECT_FALSE(dialog->ui.lineMrvPath->isVisible());
    EXPECT_FALSE(dialog->ui.comboSolution->isVisible());

    // Cancel writes no working copy and keeps the derived firmware paths.
    dialog->ui.buttonCancel->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(app.file("tune_xml.tmp")));
    EXPECT_EQ(Stored(keys::kTuneMrvFile), app.file("mrv_file/nimbotune.mrv").toStdString());
}

TEST_F(TunePathSettingsTest, UnlistedVersionLeavesTheFirstCurrent)
{
    Put(keys::kMpVersion, QStringLiteral("9.9"));
    Make();
    // A stored version missing from the list leaves the first entry, 7.1, selected.
    EXPECT_EQ(dialog->FirmwareVersion(), "7.1");
}

TEST_F(TunePathSettingsTest, DownloadWritesEverythingBeforeAccepting)
{
    Make();
    dialog->ui.lineXmlPath->setText(pattern);
    dialog->ui.lineMorvelEnv->setText(QStringLiteral("C:\\GCC_morvel\\eeprom_make"));
    dialog->ui.buttonDownload->click();

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->DownloadRequested);
    EXPECT_EQ(app.read("tune_xml.tmp"), Pattern);
    // Backslashes typed into the field are saved with forward slashes.
    EXPECT_EQ(QSettings(app.file("conf.ini"), QSettings::IniFormat).value("Morvel_Environment").toString(),
              "C:/GCC_morvel/eeprom_make");
    EXPECT_EQ(Stored(keys::kTuneXmlFile), pattern.toStdString());
    // config.ini holds the pattern chosen now, not the one before.
    EXPECT_EQ(SavedConfig(keys::kTuneXmlFile), pattern);
    EXPECT_EQ(log.Count("Download app&eep mrv files for tuning"), 1);
}

TEST_F(TunePathSettingsTest, EnterAcceptsWithoutDownload)
{
    Make();
    dialog->ui.lineXmlPath->setText(pattern);
    dialog->ui.buttonEnter->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Enter accepts like Download but does not request a download.
    EXPECT_FALSE(dialog->DownloadRequested);
    EXPECT_EQ(app.read("tune_xml.tmp"), Pattern);
    EXPECT_EQ(SavedConfig(keys::kTuneXmlFile), pattern);
}

TEST_F(TunePathSettingsTest, EnterWithoutPatternLeavesNoWorkingCopy)
{
    app.write("tune_xml.tmp", "stale");
    Make();
    dialog->ui.lineXmlPath->clear();
    dialog->ui.buttonEnter->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // An empty pattern is stored as an empty value, and the stale working copy is removed.
    EXPECT_EQ(Stored(keys::kTuneXmlFile), "");
    EXPECT_FALSE(QFile::exists(app.file("tune_xml.tmp")));
}

struct RefusalCase
{
    const char* name;
    bool download;
    bool emptyPattern;
    const char* title;
    const char* text;
};

class TunePathRefusal : public TunePathSettingsTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(TunePathRefusal, WarnsAndStaysOpen)
{
    app.write("tune_xml.tmp", "old copy");
    Make();
    // Either an empty field or a path to a file that does not exist.
    dialog->ui.lineXmlPath->setText(GetParam().emptyPattern ? QString() : app.file("patterns/missing.xml"));
    (GetParam().download ? dialog->ui.buttonDownload : dialog->ui.buttonEnter)->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->DownloadRequested);
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].title, GetParam().title);
    // Only the start is compared, since the message may go on after it.
    EXPECT_TRUE(prompt.Messages()[0].text.startsWith(GetParam().text));
    // A refusal leaves the old working copy as it was and never stores the pattern key.
    EXPECT_EQ(app.read("tune_xml.tmp"), "old copy");
    EXPECT_EQ(Stored(keys::kTuneXmlFile), "<none>");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TunePathRefusal,
    ::testing::Values(RefusalCase{"DownloadWithoutPattern", true, true, "File Path set error...",
                                  "Please input the file path"},
                      RefusalCase{"DownloadOfMissingPattern", true, false, "File Path set error...",
                                  "Can't find the pattern"},
                      RefusalCase{"EnterWithMissingPattern", false, false, "File Path set error...",
                                  "Can't find the pattern"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// A pattern that is no document file is never copied (nor read whole): the dialog says so at
// once and stays open, and the old working copy stays.
struct SpecialPatternCase
{
    SpecialPath kind;
    const char* text;
};

class TunePathSpecialPattern : public TunePathSettingsTest,
                               public ::testing::WithParamInterface<SpecialPatternCase>
{
};

TEST_P(TunePathSpecialPattern, IsRefusedWithoutWaiting)
{
    app.write("tune_xml.tmp", "old copy");
    FifoGuard guard;
    const QString special = MakeSpecialPath(GetParam().kind, app.path(), QStringLiteral("special.xml"));
    guard.Watch(special);
    Make();
    dialog->ui.lineXmlPath->setText(special);
    // LoopGaps records the longest pause between event loop turns; staying under 5000 ms shows the
    // click never blocked on the special file.
    LoopGaps gaps;
    ASSERT_TRUE(OpenWhileLoopRuns([&] { dialog->ui.buttonEnter->click(); }));
    EXPECT_LT(gaps.Longest(), 5000);
    // An unfired guard means the FIFO was never opened.
    EXPECT_FALSE(guard.fired());
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].title, "File Path set error...");
    EXPECT_TRUE(prompt.Messages()[0].text.startsWith(GetParam().text))
        << prompt.Messages()[0].text.toStdString();
    EXPECT_EQ(app.read("tune_xml.tmp"), "old copy");
    EXPECT_EQ(Stored(keys::kTuneXmlFile), "<none>");
}

// A FIFO and /dev/zero count as missing patterns; the over-limit file is found but refused as
// uncopyable.
INSTANTIATE_TEST_SUITE_P(Paths, TunePathSpecialPattern,
                         ::testing::Values(SpecialPatternCase{SpecialPath::Fifo, "Can't find the pattern"},
                                           SpecialPatternCase{SpecialPath::DevZero, "Can't find the pattern"},
                                           SpecialPatternCase{SpecialPath::OverLimit,
                                                              "Can't copy the pattern"}),
                         [](const auto& info) { return std::string(SpecialPathName(info.param.kind)); });

TEST_F(TunePathSettingsTest, FailedCopyKeepsTheOldWorkingCopyAndSaysSo)
{
    // A folder in the way of the working copy: the rename cannot replace it.
    QDir().mkpath(app.file("tune_xml.tmp/inside"));
    Make();
    dialog->ui.lineXmlPath->setText(pattern);
    dialog->ui.buttonEnter->click();
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_TRUE(prompt.Messages()[0].text.contains("tune_xml.tmp"));
    // The folder survives, and the pattern key is not stored.
    EXPECT_TRUE(QFileInfo(app.file("tune_xml.tmp/inside")).isDir());
    EXPECT_EQ(Stored(keys::kTuneXmlFile), "<none>");
}

TEST_F(TunePathSettingsTest, CheckPatternStartsTheEditorDetachedWithTheAbsolutePath)
{
    const QString record = app.file("editor_args.txt");
    app.write("NimboConfig",
              "#!/bin/sh\nprintf '%s\\n%s\\n' \"$0\" \"$1\" > '" + record.toLocal8Bit() + "'\n");
    QFile::setPermissions(app.file("NimboConfig"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString oldCurrent = QDir::currentPath();
    // The current folder is the program folder, so the relative pattern path resolves there.
    QDir::setCurrent(app.path());
    Make();
    dialog->ui.lineXmlPath->setText(QStringLiteral("patterns/pattern.xml"));
    dialog->ui.buttonCheckPattern->click();
    // Destroyed before the current folder is restored, showing that the editor runs on without the
    // dialog.
    dialog.reset(); // the editor outlives the dialog
    QDir::setCurrent(oldCurrent);

    // Waits up to 30 seconds for both lines; both paths must arrive absolute.
    QTRY_VERIFY_WITH_TIMEOUT(app.read("editor_args.txt").count('\n') == 2, 30000);
    EXPECT_EQ(app.read("editor_args.txt"),
              (app.file("NimboConfig") + '\n' + app.file("patterns/pattern.xml") + '\n').toLocal8Bit());
    EXPECT_TRUE(prompt.Messages().isEmpty());
    EXPECT_EQ(log.Count("Check pattern with 'Nimbo Config'"), 1);
}

TEST_F(TunePathSettingsTest, CheckPatternWarnsWithoutPatternOrEditor)
{
    Make();
    dialog->ui.lineXmlPath->clear();
    dialog->ui.buttonCheckPattern->click();
    dialog->ui.lineXmlPath->setText(pattern);
    // The second click finds the pattern but no editor in the program folder, so the second
    // warning names the editor.
    dialog->ui.buttonCheckPattern->click(); // no editor in the program folder
    ASSERT_EQ(prompt.Messages().size(), 2);
    EXPECT_EQ(prompt.Messages()[0].text, "Please input the pattern file path first!");
    EXPECT_EQ(prompt.Messages()[1].title, "Start NimboConfig Fail...");
    EXPECT_EQ(prompt.Messages()[1].text, "Start NimboConfig.exe fail, make sure it's in the current folder!");
}

TEST_F(TunePathSettingsTest, BrowseButtonsFillTheirFields)
{
    Make();
    prompt.AnswerFile(pattern);
    dialog->ui.buttonBrowseXml->click();
    EXPECT_EQ(dialog->ui.lineXmlPath->text(), pattern);
    EXPECT_EQ(prompt.FileCaptions().last(), "Select Pattern Xml File...");
    // Each AnswerFile scripts only the next file dialog.
    prompt.AnswerFile(app.path());
    dialog->ui.pushEnvBrowse->click();
    EXPECT_EQ(dialog->ui.lineMorvelEnv->text(), app.path());
    // A cancelled choice changes nothing.
    dialog->ui.buttonBrowseXml->click();
    EXPECT_EQ(dialog->ui.lineXmlPath->text(), pattern);
}

} // namespace

#include "Dialog/TuningStart.h"
#include "support/LiveControls.h"

namespace {

TEST_F(TunePathSettingsTest, EveryVisibleEnabledControlAnswers)
{
    Make();
    // DeadControls lists visible enabled controls that do nothing when used; the list must be
    // empty.
    EXPECT_EQ(DeadControls(dialog.get()), QStringList());
    TuningStart checks(nullptr);
    checks.show();
    // Ticking "ready all" first also makes the controls it enables part of the check.
    checks.ui.checkReadyAll->click();
    EXPECT_EQ(DeadControls(&checks), QStringList());
}

} // namespace
