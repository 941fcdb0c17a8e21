/*
 * Checks the main window from construction to destruction with no device traffic. This covers the
 * user log's start and exit lines, the closed-port widgets and tool bars, port discovery from the
 * fake sysfs tree, and the bit rate restored from config.ini. It also covers settings saved on
 * exit, leaving full screen, and sibling programs started from the program folder. Several slots
 * reached only by name are invoked through QMetaObject and their effects checked. Snapshot records
 * every action's and widget's flags so a test can show that a call changed none of them.
 */
#include "ConsoleFixture.h"

#include "console/UserLog.h"
#include "qtlib/DisplayView.h"
#include "state/Settings.h"

#include <log4cplus/logger.h>

#include <QComboBox>
#include <QDockWidget>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>

namespace {

class KelvaneStart : public ConsoleFixture
{
};

TEST_F(KelvaneStart, LogsStartAndExitIntoUserLog)
{
    // Attached before the window is made so the start line lands in the file.
    log4cplus::SharedAppenderPtr file = AttachUserLog(app.file("User.log"));
    MakeWindow();
    // Destroying the window writes the exit lines.
    window.reset();
    // Detached and closed before reading, so the file holds everything written.
    DetachUserLog(file);
    file->close();
    // Splitting on \n leaves an empty last element after the final newline. Hence, for [start,
    // ..., exit, stars, ""], the exit line sits at size-3 and the star line at size-2.
    const QList<QByteArray> lines = app.read("User.log").split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(" GUI start"));
    EXPECT_TRUE(lines[lines.size() - 3].endsWith(" GUI exit"));
    // A line of 43 asterisks follows the exit line.
    EXPECT_TRUE(lines[lines.size() - 2].endsWith(" " + QByteArray(43, '*')));
}

TEST_F(KelvaneStart, ClosedPortUserInterface)
{
    MakeWindow();
    Ui::KelvaneClass& ui = window->ui;
    // The fake sysfs tree holds one port, ttyUSB0, which the next test removes.
    EXPECT_EQ(window->PortCombo()->count(), 1);
    EXPECT_EQ(window->PortCombo()->currentText(), "ttyUSB0");
    EXPECT_TRUE(ui.actionOpen->isEnabled());
    EXPECT_TRUE(ui.action_Direct_Mode->isEnabled());
    // Record stays disabled while the port is closed.
    EXPECT_FALSE(ui.action_Record->isEnabled());
    EXPECT_FALSE(ui.action_Stop->isChecked());
    EXPECT_EQ(ui.controlPanel->currentWidget(), ui.commonPanel);
    EXPECT_EQ(ui.dockWidget->windowTitle(), "Contral Panel");
    EXPECT_FALSE(ui.labelEnter->isVisible());
    EXPECT_FALSE(ui.buttonEnter->isVisible());
    EXPECT_FALSE(ui.progressChecking->isVisible());
    EXPECT_FALSE(ui.frame_backup->isVisibleTo(ui.userPanel));
    EXPECT_FALSE(ui.groupBoxTimeOutSetting->isVisibleTo(ui.i2cPanel));
    EXPECT_FALSE(ui.actionRecord_Segment->isVisible());
    // Each menu is checked separately; its objectName identifies the one that fails.
    for (QMenu* menu : {ui.menuMode, ui.menuTune, ui.menuUser, ui.menuControl})
        EXPECT_FALSE(menu->menuAction()->isVisible()) << menu->objectName().toStdString();
    for (QAction* action :
         {ui.actionCalibrate, ui.actionMasterDownload, ui.actionUserMode, ui.actionTuneMode})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_FALSE(ui.modeToolBar->isVisible());
    EXPECT_FALSE(ui.dockWidgetInformation->isVisible());
    EXPECT_EQ(ui.splitterEngineeringPanel->orientation(), Qt::Vertical);
    // Tool bars filled by the window.
    EXPECT_TRUE(ui.mainToolBar->actions().contains(ui.actionOpen));
    // Only the first three entries of the mode tool bar are fixed here.
    EXPECT_EQ(ui.modeToolBar->actions().mid(0, 3),
              (QList<QAction*>{ui.actionUserMode, ui.actionI2CMode, ui.actionTuneMode}));
    EXPECT_EQ(ui.utilityToolBar->actions(), QList<QAction*>{ui.action_Record});
    EXPECT_EQ(ui.userToolBar->actions().first(), ui.actionNormal);
    // The drawing view lives in the display frame.
    EXPECT_EQ(window->View()->parentWidget(), ui.displayFrame);
    // A closed port leaves the window in CloseState.
    EXPECT_STREQ(window->CurrentState()->ClassName(), "CloseState");
    // Status labels as reset.
    EXPECT_EQ(window->Status().labelMasterVersion->text(),
              "<FONT COLOR=green>M-Version: </FONT><FONT COLOR=steelblue> </FONT>");
    EXPECT_TRUE(window->ReadLinked());
    EXPECT_EQ(log.Count("GUI start"), 1);
}

TEST_F(KelvaneStart, NoBridgePortDisablesTheOpenActions)
{
    // Removing the sysfs entry leaves no port to list.
    QDir(sys.sysRoot() + "/class/tty/ttyUSB0").removeRecursively();
    MakeWindow();
    EXPECT_EQ(window->PortCombo()->count(), 0);
    EXPECT_FALSE(window->ui.actionOpen->isEnabled());
    EXPECT_FALSE(window->ui.action_Direct_Mode->isEnabled());
}

struct RateCase
{
    // Either the rate written to config.ini or, when null, no file at all.
    const char* stored; // nullptr: no config.ini
    // The text the bit-rate combo must show.
    const char* shown;
};

class KelvaneBitRate : public ConsoleFixture, public ::testing::WithParamInterface<RateCase>
{
};

TEST_P(KelvaneBitRate, ComesBackFromConfigIni)
{
    // Without a stored rate, no config.ini is written at all.
    if (GetParam().stored)
        app.write("config.ini", QByteArray("[General]\nport_bit_rate=") + GetParam().stored + "\n");
    MakeWindow();
    EXPECT_EQ(window->BitRateCombo()->currentText(), GetParam().shown);
    // The combo offers two rates whatever was stored.
    EXPECT_EQ(window->BitRateCombo()->count(), 2);
}

// An unlisted rate (115200), a non-number and a missing file all fall back to 230400.
INSTANTIATE_TEST_SUITE_P(Rates, KelvaneBitRate,
                         ::testing::Values(RateCase{nullptr, "230400"}, RateCase{"460800", "460800"},
                                           RateCase{"230400", "230400"}, RateCase{"115200", "230400"},
                                           RateCase{"fast", "230400"}));

TEST_F(KelvaneStart, SettingsSavedOnExitAndNormalXmlClearedEachRun)
{
    // A stale pattern path in config.ini, which must not survive the run.
    app.write("config.ini", "[General]\nnormal_xml_file=/old/pattern.xml\nx_res=640\n");
    MakeWindow();
    // The normal XML path is cleared on start even though the file held one.
    EXPECT_EQ(window->Store()->Value("normal_xml_file"), "");
    // Index 1 is 460800, as the saved value below shows.
    window->BitRateCombo()->setCurrentIndex(1);
    Open();
    // Destroying the window writes config.ini.
    window.reset();
    QSettings ini(app.file("config.ini"), QSettings::IniFormat);
    EXPECT_EQ(ini.value("port_bit_rate").toString(), "460800");
    EXPECT_EQ(ini.value("normal_xml_file").toString(), "");

    // A second window reads the saved rate back.
    MakeWindow();
    EXPECT_EQ(window->BitRateCombo()->currentText(), "460800");
}

TEST_F(KelvaneStart, EscapeLeavesFullScreenDrawing)
{
    MakeWindow();
    Ui::KelvaneClass& ui = window->ui;
    // Full screen detaches the view into its own top-level window.
    ui.actionDisplayFullScreen->trigger();
    EXPECT_TRUE(window->View()->isWindow());
    EXPECT_EQ(log.Count("Full screen display"), 1);
    window->DisableFullScreen();
    EXPECT_FALSE(ui.actionDisplayFullScreen->isChecked());
    EXPECT_FALSE(window->View()->isWindow());
    // On leaving full screen, the view is placed back in displayFrame.
    EXPECT_EQ(window->View()->parentWidget(), ui.displayFrame);
    EXPECT_EQ(log.Count("Normal display"), 1);
    // Nothing checked: Escape changes nothing.
    window->DisableFullScreen();
    // Still one: the second call logs nothing.
    EXPECT_EQ(log.Count("Normal display"), 1);
}

TEST_F(KelvaneStart, SiblingProgramsStartFromTheProgramFolder)
{
    MakeWindow();
    // No sibling program exists in the program folder yet, so each start fails with a warning.
    window->ui.action_Nimbo_Replay->trigger();
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].title, "Start NimboReplay Fail...");
    window->ui.actionStart_VEX_download->trigger();
    EXPECT_EQ(prompt.Messages()[1].title, "Start Vex_Downloader Fail...");

    // The script touches this marker, which shows that it was started.
    const QString marker = app.file("config-started");
    const QString script =
        app.write("NimboConfig", QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
    // Owner execute permission is needed for the process to start.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    window->ui.actionStart_Nimbo_Config->trigger();
    EXPECT_TRUE(Waits([&] { return QFile::exists(marker); }));
    // No new warning after the successful start.
    EXPECT_EQ(prompt.Messages().size(), 2);
}

// Each sibling program with the slot that reports a failed start and the action that starts it.
struct SiblingCase
{
    const char* program;
    const char* failSlot;
    // Pointer to member, applied to a window as window->ui.*action.
    QAction* Ui::KelvaneClass::*action;
};
const SiblingCase kSiblings[] = {
    {"NimboConfig", "SlaveConfigFail", &Ui::KelvaneClass::actionStart_Nimbo_Config},
    {"NimboReplay", "StartNimboReplayFail", &Ui::KelvaneClass::action_Nimbo_Replay},
    {"Vex_Downloader", "StartVexDownloadFail", &Ui::KelvaneClass::actionStart_VEX_download},
};

// Checks one warning box's kind, title, text, parent and button set against the program name.
void ExpectStartFailBox(const ScriptedPrompt::Asked& asked, const QString& program, QWidget* window)
{
    EXPECT_EQ(asked.kind, platform::Prompt::Kind::Warning);
    EXPECT_EQ(asked.title, "Start " + program + " Fail...");
    EXPECT_EQ(asked.text, "Start " + program + " fail, make sure it's in the current folder!");
    EXPECT_EQ(asked.parent, window);
    EXPECT_EQ(asked.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST_F(KelvaneStart, EachStartFailureSlotWarnsWhateverTheError)
{
    MakeWindow();
    qsizetype shown = 0;
    for (const SiblingCase& c : kSiblings) {
        // The slot is looked up by the signature name(QProcess::ProcessError), which indexOfSlot
        // matches exactly.
        const QByteArray signature = QByteArray(c.failSlot) + "(QProcess::ProcessError)";
        EXPECT_GE(window->metaObject()->indexOfSlot(signature), 0) << signature.constData();
        // Three error kinds, each expected to produce the same box.
        for (QProcess::ProcessError error :
             {QProcess::FailedToStart, QProcess::Crashed, QProcess::UnknownError}) {
            // invokeMethod returns false if no slot of that name takes this argument type.
            ASSERT_TRUE(
                QMetaObject::invokeMethod(window.get(), c.failSlot, Q_ARG(QProcess::ProcessError, error)))
                << c.failSlot << " " << error;
            // ++shown requires each call to add exactly one message.
            ASSERT_EQ(prompt.Messages().size(), ++shown) << c.failSlot;
            ExpectStartFailBox(prompt.Messages().last(), c.program, window.get());
        }
    }
}

TEST_F(KelvaneStart, AMissingSiblingProgramIsReportedByItsFailureSlot)
{
    MakeWindow();
    qsizetype shown = 0;
    for (const SiblingCase& c : kSiblings) {
        // The program must be absent for the start to fail.
        ASSERT_FALSE(QFile::exists(app.file(c.program)));
        (window->ui.*c.action)->trigger();
        ASSERT_EQ(prompt.Messages().size(), ++shown) << c.program;
        ExpectStartFailBox(prompt.Messages().last(), c.program, window.get());
    }
}

TEST_F(KelvaneStart, AboutRunsModally)
{
    MakeWindow();
    // Escape closes the About dialog so the trigger returns.
    OnModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    window->ui.action_About->trigger();
    EXPECT_EQ(log.Count("About dialog start"), 1);
    EXPECT_EQ(log.Count("About dialog exit"), 1);
}

// Every action's and widget's state, to see that a call changed none of them.
QStringList Snapshot(const QWidget* window)
{
    // Holds each action's name with its enabled, checked and visible flags, then each widget's
    // name with its visibility relative to the window and its enabled flag. Two lists compare
    // equal only if none of these changed.
    QStringList states;
    for (const QAction* action : window->findChildren<QAction*>())
        states << QStringLiteral("%1 %2%3%4")
                      .arg(action->objectName())
                      .arg(action->isEnabled())
                      .arg(action->isChecked())
                      .arg(action->isVisible());
    // isVisibleTo(window) keeps the result independent of whether the window itself is shown.
    for (const QWidget* widget : window->findChildren<QWidget*>())
        states << QStringLiteral("%1 %2%3")
                      .arg(widget->objectName())
                      .arg(widget->isVisibleTo(window))
                      .arg(widget->isEnabled());
    return states;
}

// Nothing is connected to these two slots; they are reached by name.
TEST_F(KelvaneStart, SetDebugUiByNameChangesNothing)
{
    MakeWindow();
    // Taken before the calls; both true and false must leave it unchanged.
    const QStringList before = Snapshot(window.get());
    const QString title = window->windowTitle();
    for (bool on : {true, false})
        EXPECT_TRUE(QMetaObject::invokeMethod(window.get(), "SetDebugUI", Q_ARG(bool, on))) << on;
    EXPECT_EQ(Snapshot(window.get()), before);
    EXPECT_EQ(window->windowTitle(), title);
    // The view's text item stays empty too.
    EXPECT_TRUE(window->View()->TextItem()->toPlainText().isEmpty());
}

TEST_F(KelvaneStart, RateByNameShowsTheSceneIndexDepthInGreen)
{
    MakeWindow();
    QGraphicsScene* scene = window->View()->scene();
    // Restored at the end so later code sees the scene's own index method.
    const QGraphicsScene::ItemIndexMethod live = scene->itemIndexMethod();
    // Calls the Rate slot, then checks that the text item shows the depth in RGB(0,128,0).
    const auto rateShows = [&](int depth) {
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "Rate"));
        const QGraphicsTextItem* text = window->View()->TextItem();
        EXPECT_EQ(text->toPlainText(), QString::number(depth));
        const QTextCharFormat format = text->document()->begin().begin().fragment().charFormat();
        EXPECT_EQ(format.foreground().color(), QColor(0, 128, 0)) << depth;
    };
    // The live scenes keep no index, whose depth reads 0; with a tree its depth is shown.
    rateShows(0);
    // With a BSP tree, Rate shows the depth that was set: 6, then 0.
    scene->setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    for (int depth : {6, 0}) {
        scene->setBspTreeDepth(depth);
        rateShows(depth);
    }
    scene->setItemIndexMethod(live);
}

} // namespace
