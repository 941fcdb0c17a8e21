/*
 * Drives tune mode against the simulated bridge: the path-settings dialog, the firmware copy, the
 * tuning download, the check list, Apply and Finish. SetUp lays out a tool-chain folder, records
 * it in conf.ini, and places a pattern document in the program folder. The Answer helpers register
 * handlers that wait for the next modal of a given type and answer it. Each helper nests the
 * registration for the dialog that follows, because every dialog opens inside the event loop of
 * the one before. Several tests fill the parameter rows by hand so Apply and Finish can be checked
 * without a scan.
 */
#include "ConsoleFixture.h"

#include "Dialog/SlaveDownloadProgress.h"
#include "Dialog/TunePathSettings.h"
#include "Dialog/TuningStart.h"
#include "images/SlaveImages.h"
#include "state/Settings.h"
#include "state/SettingsKeys.h"
#include "support/LoopGaps.h"
#include "support/UnusualPaths.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

using morvel_gui::SlaveDownloadProgress;
using Strings = std::vector<std::string>;

QString Data(const char* name)
{
    // Joins DIALOG_TEST_DATA and a file name with a slash; Tuning does the same under
    // TUNING_TEST_DATA.
    return QStringLiteral(DIALOG_TEST_DATA "/") + QLatin1String(name);
}
QString Tuning(const char* name)
{
    return QStringLiteral(TUNING_TEST_DATA "/") + QLatin1String(name);
}
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // An unreadable path gives an empty array, so a missing file compares as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Tune mode's set-up, save and finish against the simulated bridge, with a tool chain whose
// script copies a fixture EEPROM image, and the firmware pair 7.1 in the program folder.
class KelvaneTuneSetup : public ConsoleFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, since app is used by every step below.
        ConsoleFixture::SetUp();
        env = tools.filePath("eeprom_make");
        QDir().mkpath(env);
        QFile::copy(Data("tune/eeprom49.mrv"), env + "/eeprom_source.mrv");
        QFile::copy(Tuning("MORVEL_eeprom.c"), env + "/MORVEL_eeprom.c");
        // conf.ini, not config.ini, names the tool-chain folder under Morvel_Environment.
        QSettings(app.file("conf.ini"), QSettings::IniFormat).setValue("Morvel_Environment", env);
        // The default script copies the source image to eeprom.mrv; some tests replace it to make
        // the run fail.
        UseSteps("cp eeprom_source.mrv eeprom.mrv\n");
        app.write("mrv_file/normal_7.1.mrv", ReadFile(Data("plain47.mrv")));
        app.write("mrv_file/nimbotune_7.1.mrv", ReadFile(Data("plain48.mrv")));
        // write returns the full path, which is kept as the pattern chosen in the settings dialog.
        pattern = app.write("patterns/pattern.xml", ReadFile(Tuning("document.xml")));
    }

    // Each call overwrites the script that the tool chain runs.
    void UseSteps(const QByteArray& steps) { app.write("script_files/ScriptMrv.sh", steps); }

    // Runs fn once a modal dialog of type T is up (waiting as long as a tool-chain run may take).
    template <typename T> void OnModalOf(std::function<void(T*)> fn)
    {
        // singleShot(0) defers the wait until the event loop turns, which happens inside whatever
        // modal loop the test's next action starts.
        QTimer::singleShot(0, [fn] {
            T* dialog = nullptr;
            // Polls for up to 30 s for the active modal to be a T. On timeout, fn is never called
            // and the test's later checks fail.
            if (!QTest::qWaitFor(
                    [&] { return (dialog = qobject_cast<T*>(QApplication::activeModalWidget())); }, 30000))
                return;
            fn(dialog);
        });
    }
    // The path settings: pattern chosen, then "Download" or "Enter". The answer to the dialog
    // that follows is set up in then, so that each waits inside the loop of the one before.
    void AnswerSetup(bool download, std::function<void()> then = {}, std::function<void()> before = {})
    {
        // Captures by value because the handler runs after this helper returns.
        OnModalOf<TunePathSettings>([=](TunePathSettings* dialog) {
            // before runs first, letting a test change files that the dialog is about to use.
            if (before)
                before();
            // then registers the next answer before the click that opens the next dialog.
            if (then)
                then();
            dialog->ui.lineXmlPath->setText(pattern);
            (download ? dialog->ui.buttonDownload : dialog->ui.buttonEnter)->click();
        });
    }
    void AnswerCheckList(bool start)
    {
        OnModalOf<TuningStart>([=](TuningStart* dialog) {
            dialog->ui.checkReadyAll->click();
            (start ? dialog->ui.buttonStart : dialog->ui.buttonCancel)->click();
        });
    }
    // The tuning download: OK once it succeeded; then what follows.
    void AnswerDownload(std::function<void()> then = {})
    {
        OnModalOf<SlaveDownloadProgress>([=](SlaveDownloadProgress* dialog) {
            // Waits until the simulator has taken a frame. On failure, the message lists the
            // commands the bridge took.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !sim.SlaveFrameTexts().empty(); }, 30000))
                << "the bridge took: " << CommandList();
            // Read in the middle of the download; the round trip expects it to be false.
            linkedDuringDownload = window->ReadLinked();
            // Then allows up to 30 s for the dialog to report success.
            EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->Succeeded(); }, 30000));
            if (then)
                then();
            dialog->ui.buttonAccept->click();
        });
    }
    // What the bridge took since its log was last cleared, for a failure's message.
    std::string CommandList() const
    {
        std::string list;
        for (const std::string& command : sim.CommandTexts())
            list += "[" + command.substr(0, 8) + "]";
        return list;
    }
    // Loads each image from DIALOG_TEST_DATA and concatenates its non-empty frames in the given
    // order, for comparison with the simulator's frame list.
    static Strings PagesOf(std::initializer_list<const char*> images)
    {
        Strings out;
        for (const char* name : images) {
            morvel_gui::SlaveImages image;
            std::vector<std::string> frames;
            EXPECT_TRUE(image.Load(Data(name).toLocal8Bit().constData()));
            EXPECT_TRUE(image.BuildFrames(frames));
            for (const std::string& frame : frames)
                if (!frame.empty())
                    out.push_back(frame);
        }
        return out;
    }
    bool InTunePanel()
    {
        // Needs both the log line and the checked tune action.
        return Waits(
            [&] { return log.Count("Enter tune mode") > 0 && window->ui.actionTuneMode->isChecked(); });
    }
    bool InUserMode()
    {
        // Comparing against userModeEntries requires a user-mode entry newer than the count taken
        // earlier.
        return Waits([&] {
            return window->ui.actionUserMode->isChecked() && !window->ui.actionTuneMode->isChecked() &&
                   window->ReadLinked() && log.Count("Enter user mode") > userModeEntries;
        });
    }
    std::string Stored(const char* key) const
    {
        ConfigParameter p;
        return window->Store()->Find(key, p) ? p.Value() : std::string("<none>");
    }
    // The tuning panel's rows: three parameters (one not read yet) and the four positions.
    void FillRows()
    {
        QListWidget* list = window->ui.listTuneParametersInfo;
        // Clears any earlier rows so that only these seven are present.
        list->clear();
        for (const char* row : {"TP_STRUCTURE:                13", "SCAN_MODE:                 0x20", "GAIN:",
                                "fingX:                         5", "fingY:                         6",
                                "noiseX:                        7", "noiseY:                        8"})
            list->addItem(QString::fromLatin1(row));
    }
    void StoreSetting(const char* key, const QString& value)
    {
        // Stored as local 8-bit text, replacing any earlier value under the key.
        window->Store()->InsertOrReplace(ConfigParameter(key, value.toLocal8Bit().toStdString()));
    }
    void StartTuneMode() { window->ui.actionTuneMode->trigger(); }

    // Removed together with the fixture; it holds the tool-chain folder env.
    QTemporaryDir tools;
    QString env;
    QString pattern;
    // Starts true, so a download dialog that never ran still fails the round trip's check.
    bool linkedDuringDownload = true;
    // The user-mode log count taken before an action; InUserMode needs more entries than this.
    int userModeEntries = 0;
};

TEST_F(KelvaneTuneSetup, MissingFirmwareImageWarnsCopiesNothingAndReturnsToUserMode)
{
    // A second firmware pair, 12.34, besides the 7.1 pair from SetUp.
    app.write("mrv_file/normal_12.34.mrv", ReadFile(Data("plain47.mrv")));
    app.write("mrv_file/nimbotune_12.34.mrv", ReadFile(Data("plain48.mrv")));
    OpenToUserMode();
    userModeEntries = log.Count("Enter user mode");
    // The tuning image of 12.34 is removed from inside the dialog before Download is clicked, so
    // the missing file is met at copy time.
    AnswerSetup(true, {}, [&] { QFile::remove(app.file("mrv_file/nimbotune_12.34.mrv")); });
    // 12.34 sorts before 7.1 and is the current entry.
    StartTuneMode();

    // One warning, naming the version and the folder.
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].title, "Missing file!");
    EXPECT_EQ(prompt.Messages()[0].text, "Can't find the 12.34 FW. files in the mrv_file folder.");
    // Neither image is copied to its fixed name.
    EXPECT_FALSE(QFile::exists(app.file("mrv_file/normal.mrv")));
    EXPECT_FALSE(QFile::exists(app.file("mrv_file/nimbotune.mrv")));
    EXPECT_EQ(Stored(keys::kMpVersion), "<none>");
    EXPECT_TRUE(InUserMode());
    EXPECT_EQ(log.Count("Tuning start dialog reject"), 1);
}

TEST_F(KelvaneTuneSetup, SetupWithoutDownloadGoesStraightToTheCheckList)
{
    OpenToUserMode();
    userModeEntries = log.Count("Enter user mode");
    // Enter, instead of Download, skips the firmware copy and the download; the check list is then
    // cancelled.
    AnswerSetup(false, [&] { AnswerCheckList(false); });
    StartTuneMode();
    EXPECT_FALSE(QFile::exists(app.file("mrv_file/normal.mrv")));
    EXPECT_EQ(Stored(keys::kMpVersion), "<none>");
    EXPECT_EQ(log.Count("Tuning start dialog reject"), 1);
    EXPECT_TRUE(InUserMode());
    // No frame reached the bridge.
    EXPECT_TRUE(sim.SlaveFrameTexts().empty());
}

TEST_F(KelvaneTuneSetup, FailedTuningDownloadLeavesTuneModeAndAsksTheBridgeAgain)
{
    OpenToUserMode();
    userModeEntries = log.Count("Enter user mode");
    // The script kills its own shell, so the tool-chain run fails.
    UseSteps("kill -SEGV $$\n");
    AnswerSetup(true);
    StartTuneMode();
    EXPECT_TRUE(prompt.Saw("Generate pattern mrv file fail"));
    EXPECT_TRUE(InUserMode());
    // The check list never opens.
    EXPECT_EQ(log.Count("Tuning start dialog start"), 0);
}

TEST_F(KelvaneTuneSetup, RoundTripDownloadsTunesAppliesAndFinishes)
{
    OpenToUserMode();
    // Three nested answers: the settings, then the download, then the check list started.
    AnswerSetup(true, [&] { AnswerDownload([&] { AnswerCheckList(true); }); });
    StartTuneMode();

    // The set-up: both copies, the version, one download of every frame while the window did not read.
    EXPECT_EQ(app.read("mrv_file/normal.mrv"), ReadFile(Data("plain47.mrv")));
    EXPECT_EQ(app.read("mrv_file/nimbotune.mrv"), ReadFile(Data("plain48.mrv")));
    EXPECT_EQ(Stored(keys::kMpVersion), "7.1");
    // The tuning firmware's pages, then the EEPROM pages, in that order.
    EXPECT_EQ(sim.SlaveFrameTexts(), PagesOf({"plain48.mrv", "tune/eeprom49.mrv"}));
    EXPECT_FALSE(linkedDuringDownload);
    EXPECT_TRUE(window->ReadLinked());
    ASSERT_TRUE(InTunePanel());
    EXPECT_FALSE(window->TuningApplied());

    // One parameter stepped in the panel once the scan has read them all.
    QListWidget* rows = window->ui.listTuneParametersInfo;
    // The value is the text after the first colon, trimmed; e.g. "GAIN:   5" gives "5".
    auto value = [&](int row) { return rows->item(row)->text().section(QLatin1Char(':'), 1).trimmed(); };
    // Increase becomes enabled once the scan has read the parameters.
    ASSERT_TRUE(Waits([&] { return window->ui.buttonTuneIncrease->isEnabled(); }));
    const QString old = value(0);
    window->ui.buttonTuneIncrease->click();
    // Waits for a changed value with the button enabled again, meaning the step completed.
    ASSERT_TRUE(Waits([&] { return value(0) != old && window->ui.buttonTuneIncrease->isEnabled(); }));
    // The first row's name, the text before the colon.
    const QByteArray name = rows->item(0)->text().section(QLatin1Char(':'), 0, 0).toLatin1();

    // Apply: the values read are written into the chosen document and its working copy.
    const QString tuned = app.file("patterns/tuned.xml");
    // The next file dialog returns this path.
    prompt.AnswerFile(tuned);
    window->ui.buttonTuneApply->click();
    const QByteArray written = ReadFile(tuned);
    // The new value appears under EEP_ plus the name, with exactly this line break and
    // indentation.
    EXPECT_TRUE(
        written.contains("<name>EEP_" + name + "</name>\n      <value>" + value(0).toLatin1() + "</value>"))
        << written.data();
    // The qualification positions are no EEPROM values.
    for (int row = rows->count() - 4; row < rows->count(); ++row)
        EXPECT_FALSE(
            written.contains("EEP_" + rows->item(row)->text().section(QLatin1Char(':'), 0, 0).toLatin1()))
            << row;
    // The working copy is identical to the written document.
    EXPECT_EQ(app.read("tune_xml.tmp"), written);
    // The stored pattern path now points at the new document.
    EXPECT_EQ(Stored(keys::kTuneXmlFile), tuned.toStdString());
    EXPECT_TRUE(window->TuningApplied());

    // Finish: one question, the normal firmware with the tuned document, then user mode.
    const size_t messages = prompt.Messages().size();
    // Clears the log so the frame list holds only the finishing download.
    sim.ClearLog();
    userModeEntries = log.Count("Enter user mode");
    // Registered before the click that opens the download dialog.
    AnswerDownload();
    window->ui.buttonTuneFinish->click();
    ASSERT_EQ(prompt.Messages().size(), messages + 1);
    EXPECT_EQ(prompt.Messages().back().title, "Finish Tuning?");
    // The normal firmware's pages, then the EEPROM pages.
    EXPECT_EQ(sim.SlaveFrameTexts(), PagesOf({"plain47.mrv", "tune/eeprom49.mrv"}));
    // The tool chain got the tuned document under its xml folder.
    EXPECT_EQ(ReadFile(env + "/xml/MORVEL_customer_pinmap.tmp"), written);
    EXPECT_TRUE(InUserMode());
    // Finish leaves the tuned document unchanged.
    EXPECT_EQ(ReadFile(tuned), written);
}

// Cancelled scripts no file answer. Failed stores a document that cannot be read and answers No to
// any question.
enum class ApplyEnd { Cancelled, Failed };

class TuneApply : public KelvaneTuneSetup, public ::testing::WithParamInterface<ApplyEnd>
{
};

TEST_P(TuneApply, ChangesNothing)
{
    // No port is opened; Apply works on the hand-filled rows.
    MakeWindow();
    FillRows();
    app.write("tune_xml.tmp", "working copy");
    const QString target = app.write("patterns/target.xml", "old document");
    if (GetParam() == ApplyEnd::Failed) {
        StoreSetting(keys::kTuneXmlFile, app.file("patterns/gone.xml")); // cannot be read
        prompt.AnswerFile(target);
        // Any question box gets No.
        prompt.AnswerButton(QMessageBox::No);
    } else {
        StoreSetting(keys::kTuneXmlFile, pattern);
    }
    const std::string before = Stored(keys::kTuneXmlFile);
    window->ui.buttonTuneApply->click();

    // Neither file nor the setting changed, and TuningApplied stays false.
    EXPECT_EQ(app.read("tune_xml.tmp"), "working copy");
    EXPECT_EQ(app.read("patterns/target.xml"), "old document");
    EXPECT_EQ(Stored(keys::kTuneXmlFile), before);
    EXPECT_FALSE(window->TuningApplied());
    if (GetParam() == ApplyEnd::Failed) {
        ASSERT_EQ(prompt.Messages().size(), 1);
        EXPECT_EQ(prompt.Messages()[0].title, "Apply failed...");
        // Only the failed apply logs "Apply and save"; a cancel ends before that log line.
        EXPECT_EQ(log.Count("Apply and save"), 1);
    } else {
        EXPECT_TRUE(prompt.Messages().isEmpty());
        EXPECT_EQ(log.Count("Apply and save"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, TuneApply, ::testing::Values(ApplyEnd::Cancelled, ApplyEnd::Failed));

TEST_F(KelvaneTuneSetup, FinishWithoutPatternAndNoFileChosenSendsNothing)
{
    OpenToUserMode();
    // A normal image is present, so only the missing pattern and the unchosen file stop Finish.
    app.write("mrv_file/normal.mrv", ReadFile(Data("plain47.mrv")));
    // Waits for the opening traffic before taking the count.
    ASSERT_TRUE(Waits([&] { return !sim.CommandTexts().empty(); }));
    const size_t commands = sim.QuietCommandCount();
    window->ui.buttonTuneFinish->click();
    // A command sent from the click is on the line when the click returns.
    ASSERT_TRUE(sim.WaitQuiet());
    // Finish added no command.
    EXPECT_EQ(sim.CommandTexts().size(), commands);
    QStringList titles;
    for (const auto& asked : prompt.Messages())
        titles << asked.title;
    // Three boxes in order: the not-applied question, the finish question, then the warning after
    // no file was chosen.
    EXPECT_EQ(titles, (QStringList{"Apply", "Finish Tuning?", "Warning..."}));
    // One file dialog was opened, with this caption.
    EXPECT_EQ(prompt.FileCaptions(), QStringList{"Select Xml File..."});
    EXPECT_TRUE(window->ReadLinked());
}

TEST_F(KelvaneTuneSetup, FinishAfterAFailedDownloadReturnsToUserMode)
{
    OpenToUserMode();
    app.write("mrv_file/normal.mrv", ReadFile(Data("plain47.mrv")));
    // A working copy exists, so Finish goes on to the tool chain, which the script makes fail.
    app.write("tune_xml.tmp", ReadFile(pattern));
    UseSteps("kill -SEGV $$\n");
    userModeEntries = log.Count("Enter user mode");
    window->ui.buttonTuneFinish->click();
    EXPECT_TRUE(prompt.Saw("Generate pattern mrv file fail"));
    EXPECT_TRUE(InUserMode());
    // The User Mode action is enabled again after the failure.
    EXPECT_TRUE(window->ui.actionUserMode->isEnabled());
    // Finish is logged once.
    EXPECT_EQ(log.Count("Finish Tune"), 1);
}

} // namespace

namespace {

TEST_F(KelvaneTuneSetup, ApplyLeavesOutValuesNotReadAndThePositions)
{
    MakeWindow();
    FillRows();
    StoreSetting(keys::kTuneXmlFile, pattern);
    const QString tuned = app.file("patterns/tuned.xml");
    prompt.AnswerFile(tuned);
    window->ui.buttonTuneApply->click();
    const QByteArray written = ReadFile(tuned);
    // The row value 13 is written under EEP_TP_STRUCTURE.
    EXPECT_TRUE(written.contains("<name>EEP_TP_STRUCTURE</name>\n      <value>13</value>")) << written.data();
    EXPECT_TRUE(written.contains("<value>0x20</value>"));
    // GAIN, with no value read, is left out, as are the positions such as fingX.
    EXPECT_FALSE(written.contains("EEP_GAIN"));
    EXPECT_FALSE(written.contains("fingX"));
    EXPECT_EQ(app.read("tune_xml.tmp"), written);
    EXPECT_EQ(Stored(keys::kTuneXmlFile), tuned.toStdString());
    EXPECT_TRUE(window->TuningApplied());
    // Apply asks for a save path once, starting at the stored pattern.
    EXPECT_EQ(prompt.FileCaptions(), QStringList{"Save to Xml File..."});
    EXPECT_EQ(prompt.FileStarts(), QStringList{pattern});
}

} // namespace

namespace {

TEST_F(KelvaneTuneSetup, FailedFirmwareCopyKeepsTheOldImageAndSaysSo)
{
    // An existing tuning image that must survive the failed copy.
    app.write("mrv_file/nimbotune.mrv", "old tuning image");
    // A folder in the way of the normal image: the rename cannot replace it.
    QDir().mkpath(app.file("mrv_file/normal.mrv/inside"));
    OpenToUserMode();
    userModeEntries = log.Count("Enter user mode");
    AnswerSetup(true);
    StartTuneMode();
    // Exactly one warning.
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].title, "Copy Fail...");
    // The old image is kept.
    EXPECT_EQ(app.read("mrv_file/nimbotune.mrv"), "old tuning image");
    EXPECT_EQ(Stored(keys::kMpVersion), "<none>");
    // No download started.
    EXPECT_TRUE(sim.SlaveFrameTexts().empty());
    EXPECT_TRUE(InUserMode());
}

} // namespace

namespace {

TEST_F(KelvaneTuneSetup, ApplyToADocumentWithoutEepromSectionFailsAndFinishStillWarns)
{
    MakeWindow();
    FillRows();
    app.write("tune_xml.tmp", "working copy");
    // A document with no EEPROM section; write returns the path that is stored as the pattern.
    StoreSetting(keys::kTuneXmlFile, app.write("patterns/bare.xml", ReadFile(Tuning("no_section.xml"))));
    const std::string before = Stored(keys::kTuneXmlFile);
    const QString tuned = app.file("patterns/tuned.xml");
    prompt.AnswerFile(tuned);
    prompt.AnswerButton(QMessageBox::No);
    window->ui.buttonTuneApply->click();

    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].title, "Apply failed...");
    // The target file was not created.
    EXPECT_FALSE(QFile::exists(tuned));
    EXPECT_EQ(app.read("tune_xml.tmp"), "working copy");
    EXPECT_EQ(Stored(keys::kTuneXmlFile), before);
    EXPECT_FALSE(window->TuningApplied());

    // Finish still says that nothing was applied; No ends it there.
    prompt.AnswerButton(QMessageBox::No);
    window->ui.buttonTuneFinish->click();
    // The second message is Finish's not-applied question.
    ASSERT_EQ(prompt.Messages().size(), 2);
    EXPECT_EQ(prompt.Messages()[1].title, "Apply");
}

} // namespace

namespace {

// Save and Apply reads the parameter source of the tool-chain folder and the pattern: either of
// them as no file of its kind fails the apply at once, with the event loop turning.
enum class ApplyInput { EepromSource, Pattern };

// Runs each apply input with each special path kind.
class TuneApplySpecialInput : public KelvaneTuneSetup,
                              public ::testing::WithParamInterface<std::tuple<ApplyInput, SpecialPath>>
{
};

TEST_P(TuneApplySpecialInput, FailsWithoutWaiting)
{
    const SpecialPath kind = std::get<1>(GetParam());
    FifoGuard guard;
    QString special;
    if (std::get<0>(GetParam()) == ApplyInput::EepromSource) {
        // Removed first so the special path can take its name.
        QFile::remove(env + "/MORVEL_eeprom.c");
        special = PlaceSpecialPath(kind, env, QStringLiteral("MORVEL_eeprom.c"));
    } else {
        special = MakeSpecialPath(kind, app.path(), QStringLiteral("special.xml"));
        // The pattern itself becomes the special path and is stored below as the document to
        // apply.
        pattern = special;
    }
    // Only a FIFO is watched by the guard.
    if (kind == SpecialPath::Fifo)
        guard.Watch(special);
    MakeWindow();
    FillRows();
    app.write("tune_xml.tmp", "working copy");
    StoreSetting(keys::kTuneXmlFile, pattern);
    const QString tuned = app.file("patterns/tuned.xml");
    prompt.AnswerFile(tuned);
    prompt.AnswerButton(QMessageBox::No);

    // Records the event loop's gaps while Apply runs.
    LoopGaps gaps;
    // The click runs while the loop keeps turning. The next check allows no gap of 5000 or more,
    // so Apply must not block on reading the input.
    ASSERT_TRUE(OpenWhileLoopRuns([&] { window->ui.buttonTuneApply->click(); }));
    EXPECT_LT(gaps.Longest(), 5000);
    // The guard must not have fired for any kind.
    EXPECT_FALSE(guard.fired());
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].title, "Apply failed...");
    EXPECT_FALSE(QFile::exists(tuned));
    EXPECT_EQ(app.read("tune_xml.tmp"), "working copy");
    EXPECT_FALSE(window->TuningApplied());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, TuneApplySpecialInput,
    ::testing::Combine(::testing::Values(ApplyInput::EepromSource, ApplyInput::Pattern),
                       ::testing::Values(SpecialPath::Fifo, SpecialPath::DevZero, SpecialPath::OverLimit)),
    [](const auto& info) {
        // Names each case by its input followed by SpecialPathName of its kind.
        return std::string(std::get<0>(info.param) == ApplyInput::EepromSource ? "EepromSource" : "Pattern") +
               SpecialPathName(std::get<1>(info.param));
    });

} // namespace
