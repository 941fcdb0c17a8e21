/*
 * Checks that the generated setup of the main window builds the expected actions, menus, bars,
 * docks and texts. The Actions table drives a parameterized suite with one test per row: each test
 * looks up an action by object name and compares its text, shortcut, check state, tooltip, icons
 * and owning menu, and a separate test requires the window's direct child actions to appear in
 * table order. The other tests each build a fresh Form, reach widgets through its ui member and
 * compare window settings, menu and bar order, dock placement and texts. A translator that
 * prefixes "T:" to every text in the window context shows which strings pass through
 * retranslateUi.
 */
#include "FormFixture.h"

#include <QDockWidget>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QTranslator>

namespace {

// ---- the 34 actions, in creation order
struct ActionCase
{
    // Object name used both to find the action and to check creation order against the table.
    const char* name;
    const char* text;
    // Shortcut as QKeySequence::toString gives it; an empty string asserts the action has no
    // shortcut.
    const char* shortcut;
    bool checkable;
    bool checked;
    // Resource file name for the unchecked picture, looked up under the test's resource prefix;
    // empty asserts the icon has no Off picture.
    const char* iconOff;
    // Picture for the checked state; only its file's existence is checked per row, and
    // FurtherActionProperties checks that two actions actually use one.
    const char* iconOn;
    // Empty means the tooltip is not compared at all.
    const char* toolTip;
    // Object name of the single menu holding the action; empty asserts the action sits in no
    // widget.
    const char* menu;
};

// Row order must equal the order the window creates its actions, because
// MembersAreCreatedInTableOrder compares the two lists. Three rows share "&Calibrate..." and
// Ctrl+Z, and only actionCalibrate is placed in a menu.
const ActionCase Actions[] = {
    {"actionDefault_Settings", "Default &Settings...", "Ctrl+Alt+S", false, false, "LegendHS.png", "", "",
     "menuSettings"},
    {"action_About", "&About", "", false, false, "", "", "", "menuHelp"},
    {"action_Calibrate", "&Calibrate...", "Ctrl+Z", false, false, "", "", "", ""},
    {"actionMasterDownload", "&Master Download...", "Ctrl+M", false, false, "", "", "", "menuControl"},
    {"actionI2CMode", "&I2C", "Ctrl+2", true, false, "1507_ParallelPort_48x48.png", "", "Enter i2c mode",
     "menuMode"},
    {"actionTuneMode", "&Tune", "Ctrl+5", true, false, "IssueTracking_32x32.png", "", "Enter tune mode",
     "menuMode"},
    {"actionFullScreen", "&Full Screen GUI", "Ctrl+F", true, false, "", "", "", "menuView"},
    {"actionDisplayFullScreen", "Full Screen &Drawing", "Alt+Return", true, false, "", "", "", "menuView"},
    {"actionExtraDisplay", "Nimbo &Wizzard", "Ctrl+H", true, true, "", "", "", "menuView"},
    {"actionClear", "&Clear", "C", false, false, "", "", "", "menuView"},
    {"actionOpen", "Open/Close &Port", "Ctrl+Return", true, false, "Network_Drive.png",
     "DisconnectedDrive.png", "Open/Close the connection to device", "menuSettings"},
    {"actionNormal", "Normal", "Ctrl+N", false, false, "", "", "", "menuUser"},
    {"actionDebug", "Debug", "Ctrl+D", false, false, "", "", "", "menuUser"},
    {"actionUserMode", "User", "Ctrl+3", true, false, "Users.png", "", "Enter user mde", "menuMode"},
    {"actionRaster", "Raster LiftX", "Ctrl+R", false, false, "", "", "", "menuUser"},
    {"actionRead_Control_Register", "&Read Control Register", "Ctrl+G", false, false, "", "", "", ""},
    {"actionTuneCalibrate", "&Calibrate...", "Ctrl+Z", false, false, "", "", "", ""},
    {"actionSlaveDownload", "Slave Download...", "Ctrl+W", false, false, "", "", "", "menuControl"},
    {"actionTuning_Mode", "&Tuning Mode", "", true, true, "", "", "", "menuTune"},
    {"actionDrawing_Mode", "&Drawing Mode...", "", true, false, "", "", "", "menuTune"},
    {"action_Stop", "&Pause", "Ctrl+P", true, true, "", "", "", "menuView"},
    {"actionCalibrate", "&Calibrate...", "Ctrl+Z", false, false, "", "", "", "menuControl"},
    {"action_Picture_View", "&Picture View", "Ctrl+T", false, false, "", "", "", "menuUser"},
    {"action_Record", "&Record", "Ctrl+Alt+R", true, false, "Record1.png", "1385_Disable_16x16_72.png", "",
     "menuUtility"},
    {"actionRecord_View", "Record &Viewer...", "", false, false, "", "", "", "menuUtility"},
    {"actionStart_Nimbo_Config", "Start Nimbo &Config...", "", false, false, "", "", "", "menuUtility"},
    {"actionReadOffset", "&Read Offset...", "", false, false, "", "", "", "menuControl"},
    {"action_Direct_Mode", "&Open Device Without Check", "Ctrl+Shift+Return", true, false, "", "",
     "Open device without any checking", "menuSettings"},
    {"actionRecord_Segment", "Record &Segment...", "", true, false, "", "", "", "menuUser"},
    {"actionSave_Offset", "Save &Offset...", "", true, false, "", "", "", "menuUser"},
    {"actionRead_Offset", "&Load Offset...", "", true, false, "", "", "", "menuUser"},
    {"actionStart_VEX_download", "Start VEX &Download...", "", false, false, "", "", "", "menuUtility"},
    {"actionRaster_LiftY", "Raster LiftY", "", false, false, "", "", "", "menuUser"},
    {"action_Nimbo_Replay", "&Nimbo Replay...", "", false, false, "", "", "", "menuUtility"},
};

// Gives the parameterized suite its name; the row under test reaches each test through GetParam.
class FormActions : public SharedForm<ActionCase>
{
};

// An icon built from a resource file knows the picture's size; an unknown file gives none.
bool HasPicture(const QIcon& icon, QIcon::State state)
{
    return !icon.availableSizes(QIcon::Normal, state).isEmpty();
}

TEST_P(FormActions, CarryTheirTextsStatesAndIcons)
{
    const ActionCase& c = GetParam();
    // Looked up by object name under the window.
    QAction* action = FindIn<QAction>(window(), c.name);
    ASSERT_NE(action, nullptr);
    // The window must be the direct parent, which is also what the order test's direct-children
    // search depends on.
    EXPECT_EQ(action->parent(), window());
    EXPECT_EQ(action->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(action->shortcut().toString(), QString::fromLatin1(c.shortcut));
    EXPECT_EQ(action->isCheckable(), c.checkable);
    EXPECT_EQ(action->isChecked(), c.checked);
    EXPECT_TRUE(action->isEnabled());
    EXPECT_TRUE(action->isVisible());
    // Skipped on empty rows because an action with no tooltip set reports one derived from its
    // text, so there is nothing fixed to compare.
    if (*c.toolTip) {
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(c.toolTip));
    }
    // Off-state presence must match the row both ways: a named file must yield a picture and an
    // empty name must yield none.
    EXPECT_EQ(HasPicture(action->icon(), QIcon::Off), *c.iconOff != '\0');
    if (*c.iconOff) {
        // A wrong file name would leave the icon empty, so the file's existence is asserted
        // separately to tell a bad name from a missing icon.
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/Kelvane/Resources/") + c.iconOff));
    }
    if (*c.iconOn) {
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/Kelvane/Resources/") + c.iconOn));
    }

    QStringList menus;
    // Every widget the action was added to is listed; the tool bars are required to be empty
    // elsewhere, so only menus show up here. For actionOpen the list is {"menuSettings"}.
    for (QObject* user : action->associatedObjects())
        menus << user->objectName();
    EXPECT_EQ(menus, *c.menu ? QStringList{c.menu} : QStringList{});
}

// Yields one test per table row, 34 in all.
INSTANTIATE_TEST_SUITE_P(Form, FormActions, ::testing::ValuesIn(Actions));

TEST(FormActionOrder, MembersAreCreatedInTableOrder)
{
    Form form;
    QStringList created;
    // Direct children come back in creation order; a submenu's own action belongs to that menu, so
    // menus add no entries here.
    for (QAction* action : form.window->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
        created << qPrintable(action->objectName());
    QStringList expected;
    for (const ActionCase& c : Actions)
        expected << c.name;
    EXPECT_EQ(created, expected);
}

TEST(FormActionOrder, FurtherActionProperties)
{
    Form form;
    Ui::KelvaneClass& ui = form.ui;
    // These two use ApplicationShortcut, so their keys work whichever top-level window has focus.
    EXPECT_EQ(ui.actionDisplayFullScreen->shortcutContext(), Qt::ApplicationShortcut);
    EXPECT_EQ(ui.actionClear->shortcutContext(), Qt::ApplicationShortcut);
    // These five are expected to keep the window-scoped context.
    for (QAction* action :
         {ui.actionI2CMode, ui.actionTuneMode, ui.actionUserMode, ui.actionOpen, ui.actionNormal})
        EXPECT_EQ(action->shortcutContext(), Qt::WindowShortcut) << qPrintable(action->objectName());
    for (QAction* action : {ui.actionI2CMode, ui.actionTuneMode, ui.actionOpen, ui.actionUserMode})
        EXPECT_FALSE(action->autoRepeat()) << qPrintable(action->objectName());
    // Record is the only one of these expected to repeat while its key is held.
    EXPECT_TRUE(ui.action_Record->autoRepeat());
    // An unset icon text is derived from the text with the mnemonic stripped, so expecting the
    // ampersand means the icon text was set explicitly.
    EXPECT_EQ(ui.actionOpen->iconText(), "Open/Close &Port");
    // The two-state actions show another picture while on.
    EXPECT_TRUE(HasPicture(ui.actionOpen->icon(), QIcon::On));
    EXPECT_TRUE(HasPicture(ui.action_Record->icon(), QIcon::On));
    // Rendering both states at 32 pixels and comparing the images proves the On picture differs,
    // not merely that one exists.
    const QImage off = ui.actionOpen->icon().pixmap(32, QIcon::Normal, QIcon::Off).toImage();
    const QImage on = ui.actionOpen->icon().pixmap(32, QIcon::Normal, QIcon::On).toImage();
    EXPECT_NE(off, on);
}

// ---- window-level settings
TEST(FormWindowSettings, AppliedToAnUnnamedWindow)
{
    Form form;
    QMainWindow* window = form.window.get();
    // setupUi names a window that has no name yet; the next test shows a preset name survives.
    EXPECT_EQ(window->objectName(), "KelvaneClass");
    // Size as set by setup, read before the window is shown.
    EXPECT_EQ(window->size(), QSize(800, 600));
    EXPECT_EQ(window->font().family(), "Tahoma");
    EXPECT_EQ(window->contextMenuPolicy(), Qt::NoContextMenu);
    // Passes only if the window icon holds at least one picture.
    EXPECT_FALSE(window->windowIcon().availableSizes().isEmpty());
    EXPECT_EQ(window->locale(), QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(window->windowTitle(), "Nimbo Engineering GUI");
}

TEST(FormWindowSettings, ANamedWindowKeepsItsName)
{
    // Called before setupUi because this test builds the window itself instead of using Form.
    InitKelvaneIcons();
    FormWindow window;
    window.setObjectName("Console");
    Ui::KelvaneClass ui;
    ui.setupUi(&window);
    EXPECT_EQ(window.objectName(), "Console");
}

// ---- menus
QStringList Entries(QWidget* widget)
{
    // Maps a widget's entries to names: separators become "|", submenu entries use the submenu's
    // object name and plain actions their own name. For menuHelp this gives {"action_About", "|"}.
    QStringList names;
    for (QAction* action : widget->actions()) {
        if (action->isSeparator())
            names << "|";
        else if (action->menu())
            names << action->menu()->objectName();
        else
            names << qPrintable(action->objectName());
    }
    return names;
}

TEST(FormMenus, BarAndEntriesInOrder)
{
    Form form;
    Ui::KelvaneClass& ui = form.ui;
    EXPECT_EQ(ui.menuBar->geometry(), QRect(0, 0, 800, 20));
    EXPECT_EQ(ui.menuBar->font().family(), "Tahoma");
    EXPECT_FALSE(ui.menuBar->font().bold());
    EXPECT_EQ(ui.menuBar->font().weight(), QFont::Normal);
    EXPECT_EQ(form.window->menuBar(), ui.menuBar);

    // Display order on the bar, which differs from the creation order checked next; menuControl,
    // for one, is created second but shown fourth.
    EXPECT_EQ(Entries(ui.menuBar), (QStringList{"menuSettings", "menuView", "menuMode", "menuControl",
                                                "menuUser", "menuTune", "menuUtility", "menuHelp"}));
    QStringList created;
    // Direct child menus of the bar, listed in the order they were created.
    for (QMenu* menu : ui.menuBar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        created << menu->objectName();
    EXPECT_EQ(created, (QStringList{"menuSettings", "menuControl", "menuHelp", "menuMode", "menuView",
                                    "menuUser", "menuTune", "menuUtility"}));

    EXPECT_EQ(ui.menuSettings->title(), "&Settings");
    EXPECT_EQ(ui.menuView->title(), "&View");
    EXPECT_EQ(ui.menuMode->title(), "&Mode");
    EXPECT_EQ(ui.menuControl->title(), "&Control");
    EXPECT_EQ(ui.menuUser->title(), "&User");
    EXPECT_EQ(ui.menuTune->title(), "&Tuning");
    EXPECT_EQ(ui.menuUtility->title(), "Utilit&y");
    EXPECT_EQ(ui.menuHelp->title(), "&Help");

    EXPECT_EQ(Entries(ui.menuSettings),
              (QStringList{"actionDefault_Settings", "actionOpen", "action_Direct_Mode"}));
    EXPECT_EQ(Entries(ui.menuView), (QStringList{"actionFullScreen", "actionDisplayFullScreen",
                                                 "actionExtraDisplay", "actionClear", "action_Stop"}));
    EXPECT_EQ(Entries(ui.menuMode), (QStringList{"actionUserMode", "actionI2CMode", "actionTuneMode"}));
    EXPECT_EQ(Entries(ui.menuControl), (QStringList{"actionMasterDownload", "actionSlaveDownload",
                                                    "actionCalibrate", "actionReadOffset"}));
    EXPECT_EQ(Entries(ui.menuUser),
              (QStringList{"actionNormal", "actionDebug", "actionRaster", "actionRaster_LiftY",
                           "action_Picture_View", "|", "actionRecord_Segment", "actionSave_Offset",
                           "actionRead_Offset"}));
    EXPECT_EQ(Entries(ui.menuTune), (QStringList{"actionTuning_Mode", "actionDrawing_Mode"}));
    EXPECT_EQ(Entries(ui.menuUtility),
              (QStringList{"action_Record", "actionRecord_View", "action_Nimbo_Replay", "|",
                           "actionStart_Nimbo_Config", "actionStart_VEX_download"}));
    // A trailing separator counts as an entry, so it must stay for this list to match.
    EXPECT_EQ(Entries(ui.menuHelp), (QStringList{"action_About", "|"}));
}

// ---- status bar, tool bars and docks
TEST(FormBars, StatusBarAndToolBars)
{
    Form form;
    Ui::KelvaneClass& ui = form.ui;
    QMainWindow* window = form.window.get();
    EXPECT_EQ(window->statusBar(), ui.statusBar);
    EXPECT_TRUE(ui.statusBar->children().size() <= 2); // only its own layout machinery

    // Tool bars come back in creation order, which the layout check below relies on.
    const QList<QToolBar*> bars = window->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
    QStringList names;
    QStringList titles;
    for (QToolBar* bar : bars) {
        names << qPrintable(bar->objectName());
        titles << bar->windowTitle();
        EXPECT_EQ(window->toolBarArea(bar), Qt::TopToolBarArea) << qPrintable(bar->objectName());
        EXPECT_EQ(bar->contextMenuPolicy(), Qt::NoContextMenu) << qPrintable(bar->objectName());
        // Every bar is required to start empty; that also keeps actions' associated objects down
        // to menus.
        EXPECT_TRUE(bar->actions().isEmpty()) << qPrintable(bar->objectName());
    }
    EXPECT_EQ(names,
              (QStringList{"mainToolBar", "modeToolBar", "tuneToolBar", "userToolBar", "utilityToolBar"}));
    // Two bars share the title "toolBar", so object names, not titles, tell them apart.
    EXPECT_EQ(titles,
              (QStringList{"Main Tool Bar", "Normal Tool Bar", "Tune Tool Bar", "toolBar", "toolBar"}));

    // They line up left to right in the order they were added.
    window->show();
    // Bar positions are only laid out once the window is shown and exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Starting at -1 lets a first bar at x = 0 pass the strict comparison.
    int previous = -1;
    for (QToolBar* bar : bars) {
        // Strictly greater, so two bars sharing an x, such as bars stacked in separate rows, fail.
        EXPECT_GT(bar->x(), previous) << qPrintable(bar->objectName());
        previous = bar->x();
    }
}

TEST(FormBars, DocksSitLeftAndRight)
{
    Form form;
    Ui::KelvaneClass& ui = form.ui;
    QMainWindow* window = form.window.get();
    EXPECT_EQ(window->dockWidgetArea(ui.dockWidget), Qt::LeftDockWidgetArea);
    EXPECT_EQ(ui.dockWidget->windowTitle(), "ControlPanel");
    // The left dock lacks DockWidgetClosable, unlike the right one, so it cannot be closed.
    EXPECT_EQ(ui.dockWidget->features(), QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    EXPECT_EQ(ui.dockWidget->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    // Each dock must hold its own contents widget from the form.
    EXPECT_EQ(ui.dockWidget->widget(), ui.dockWidgetContents);

    EXPECT_EQ(window->dockWidgetArea(ui.dockWidgetInformation), Qt::RightDockWidgetArea);
    EXPECT_EQ(ui.dockWidgetInformation->windowTitle(), "Information");
    EXPECT_EQ(ui.dockWidgetInformation->features(), QDockWidget::DockWidgetClosable |
                                                        QDockWidget::DockWidgetMovable |
                                                        QDockWidget::DockWidgetFloatable);
    EXPECT_EQ(ui.dockWidgetInformation->allowedAreas(), Qt::AllDockWidgetAreas);
    EXPECT_EQ(ui.dockWidgetInformation->widget(), ui.dockWidgetContents_2);

    QStringList docks;
    for (QDockWidget* dock : window->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly))
        docks << dock->objectName();
    EXPECT_EQ(docks, (QStringList{"dockWidget", "dockWidgetInformation"}));
}

// ---- the text pass
// Marks every text it is asked for in the window's context, so a retranslation shows
// which texts go through translation and under which context.
class MarkingTranslator : public QTranslator
{
public:
    // Returns an empty string for other contexts and for empty sources, which leaves the source
    // text in place; so "Information" in the window context becomes "T:Information" while anything
    // else stays unchanged.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArray(context) != "KelvaneClass" || !*source)
            return QString();
        return QStringLiteral("T:") + QString::fromUtf8(source);
    }
    // It loads no file, so this override reports it as holding translations.
    bool isEmpty() const override { return false; }
};

TEST(FormTexts, GoThroughTranslationInTheWindowContext)
{
    Form form;
    Ui::KelvaneClass& ui = form.ui;
    MarkingTranslator translator;
    // Installed only around retranslateUi and removed before the translator leaves scope, so the
    // application never holds a pointer to a destroyed object.
    QCoreApplication::installTranslator(&translator);
    ui.retranslateUi(form.window.get());
    QCoreApplication::removeTranslator(&translator);

    EXPECT_EQ(form.window->windowTitle(), "T:Nimbo Engineering GUI");
    EXPECT_EQ(ui.actionOpen->text(), "T:Open/Close &Port");
    EXPECT_EQ(ui.actionOpen->toolTip(), "T:Open/Close the connection to device");
    EXPECT_EQ(ui.menuUtility->title(), "T:Utilit&y");
    EXPECT_EQ(ui.mainToolBar->windowTitle(), "T:Main Tool Bar");
    EXPECT_EQ(ui.dockWidgetInformation->windowTitle(), "T:Information");
    EXPECT_EQ(ui.buttonEnter->text(), "T:Enter System");
    // Combo and list item texts are also expected to pass through translation.
    EXPECT_EQ(ui.comboIntMode->itemText(0), "T:08");
    EXPECT_EQ(ui.listTuneParameters->item(0)->text(), "T:SPI_SPEED_ME0_X");
    EXPECT_EQ(ui.buttonTuneIncreaseMore->text(), "T:+10");
    EXPECT_EQ(ui.buttonTuneStatus->statusTip(), "T:show the extra status display window");
    // The one text set outside the text pass.
    EXPECT_EQ(ui.buttonTuneIncrease->text(), "+");
}

TEST(FormTexts, LigaturesAndQuirksAreShownAsWritten)
{
    Form form;
    Ui::KelvaneClass& ui = form.ui;
    // Expected texts are built from UTF-8 bytes, so non-ASCII characters are compared exactly as
    // the form stores them.
    EXPECT_EQ(ui.buttonTuneQualify->statusTip(), QString::fromUtf8("start quali\xef\xac\x81"
                                                                   "cation mode"));
    EXPECT_EQ(ui.buttonTunePrev->statusTip(),
              QString::fromUtf8("\xef\xac\x81nish this parameter and go to previous"));
    // Compared character for character with the texts as the form writes them.
    EXPECT_EQ(ui.actionExtraDisplay->text(), "Nimbo &Wizzard");
    EXPECT_EQ(ui.actionUserMode->toolTip(), "Enter user mde");
}

} // namespace
