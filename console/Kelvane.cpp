/*
 * Builds the console's main window and runs its display, start-up and sibling-program slots. The
 * constructor first calls CreateSystem, which makes the widget bundle, the view, the window
 * interface (which owns the settings store), the closed-port state, the device and the read loop.
 * Only then does it build the tool bars and panels, connect every action, start watching ports and
 * put the window into the closed-port interface. The window, the device and the read loop share
 * the current-state pointer. The destructor takes things down in reverse order: the qualification
 * process, then the saved settings, the device, the state, the window interface and finally the
 * widgets.
 */
#include "console/Kelvane.h"

#include "Dialog/AboutDialog.h"
#include "console/DeviceCheck.h"
#include "console/KelvaneIcons.h"
#include "console/OffsetFiles.h"
#include "console/ReadLoop.h"
#include "console/SiblingPrograms.h"
#include "device/TuneInitDevice.h"
#include "platform/AppDir.h"
#include "platform/GroupedProcess.h"
#include "platform/PortWatcher.h"
#include "qtlib/DisplayView.h"
#include "qtlib/KelvaneResources.h"
#include "qtlib/QtWindowImp.h"
#include "qtlib/WindowPaintPacer.h"
#include "qtlib/WindowWidgets.h"
#include "serial/BridgePorts.h"
#include "state/CloseState.h"
#include "state/SettingsKeys.h"

#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

#include <QActionGroup>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QShortcut>

namespace {
// Fetches the named logger on each call; the other window files use the same name, so all their
// messages go to one logger.
log4cplus::Logger Log()
{
    return log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("Kelvane"));
}

// Each entry holds six digits plus the terminating null, hence 7. The array order is the combo's
// index order, which SetupPortToolBar relies on when it restores the saved rate.
const char kBitRates[][7] = {"230400", "460800"};

// The sibling programs, by their file names in the program folder.
const char kConfigProgram[] = "NimboConfig";
const char kReplayProgram[] = "NimboReplay";
const char kVexDownloadProgram[] = "Vex_Downloader";
} // namespace

// Icons and resources are registered before setupUi so the form can find them when it loads.
Kelvane::Kelvane(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags)
{
    InitKelvaneIcons();
    InitKelvaneResources();
    ui.setupUi(this);
    ui.frame_backup->hide();

    // Must come before the lines below: OffsetFiles takes windowImp, SetupPortToolBar reads
    // settings, and ConnectWindowImp connects to windowImp, all of which are set here.
    CreateSystem();

    ui.action_Record->setEnabled(false);
    ui.groupBoxTimeOutSetting->hide();
    ui.actionRecord_Segment->setVisible(false);
    ui.actionSave_Offset->setVisible(false);
    ui.actionRead_Offset->setVisible(false);

    // The check drives the progress bar and label of the checking page; it is parented to the
    // window, so Qt deletes it with the window.
    deviceCheck = new DeviceCheck(ui.progressChecking, ui.labelChecking, this);
    connect(deviceCheck, &DeviceCheck::GaveUp, this, &Kelvane::DeviceCheckGaveUp);
    offsets = std::make_unique<OffsetFiles>(this, windowImp, ui.actionRecord_Segment, ui.actionSave_Offset,
                                            ui.actionRead_Offset);

    ui.controlPanel->setCurrentWidget(ui.commonPanel);
    ui.action_Stop->setChecked(false);
    // Pixel sizes of the two splitter parts; Qt rescales them proportionally when the splitter's
    // real size differs.
    ui.splitterEngineeringPanel->setSizes({360, 400});

    SetupPortToolBar();
    // Must run before the overflow button is connected below, since Build creates
    // status.buttonOverflow.
    status.Build(this);
    BuildUserCommandPanel();
    BuildI2cCommandPanel();

    connect(ui.buttonEnter, &QPushButton::clicked, this, &Kelvane::EnterSystem);
    connect(ui.buttonMasterDownload, &QPushButton::clicked, this, &Kelvane::MasterDownload);
    connect(ui.actionDisplayFullScreen, &QAction::toggled, this, &Kelvane::DisplayFullScreen);
    connect(ui.actionFullScreen, &QAction::toggled, this, &Kelvane::SwitchFullScreen);
    connect(ui.actionClear, &QAction::triggered, this, &Kelvane::Clear);
    connect(ui.action_Stop, &QAction::triggered, this, &Kelvane::ViewStop);
    connect(ui.actionExtraDisplay, &QAction::triggered, this, &Kelvane::SetExtraDisplay);
    connect(ui.action_About, &QAction::triggered, this, &Kelvane::About);
    connect(ui.actionDefault_Settings, &QAction::triggered, this, &Kelvane::SetDefaultSettings);
    // Connected on toggled rather than triggered because the read loop unchecks this action in
    // code when the record limit is reached; only toggled fires for setChecked, so
    // DataRecord(false) still runs then.
    connect(ui.action_Record, &QAction::toggled, this, &Kelvane::DataRecord);
    connect(ui.actionRecord_View, &QAction::triggered, this, &Kelvane::DataRecordView);
    connect(ui.action_Nimbo_Replay, &QAction::triggered, this, &Kelvane::NimboReplay);
    connect(ui.actionStart_Nimbo_Config, &QAction::triggered, this, &Kelvane::StartNimboConfig);
    connect(ui.actionStart_VEX_download, &QAction::triggered, this, &Kelvane::StartVexDownload);
    ConnectWindowImp();
    connect(status.buttonOverflow, &QPushButton::clicked, this, &Kelvane::ClearOverflow);

    // Escape leaves full screen even while the drawing is a window of its own.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::ApplicationShortcut);
    // DisableFullScreen only unchecks the two actions; their toggled signals then run
    // SwitchFullScreen and DisplayFullScreen with false.
    connect(escape, &QShortcut::activated, this, &Kelvane::DisableFullScreen);

    connect(ui.buttonSlaveDownload, &QPushButton::clicked, this, &Kelvane::SlaveDownload);
    connect(ui.actionOpen, &QAction::triggered, this, &Kelvane::SwitchPort);
    connect(ui.action_Direct_Mode, &QAction::triggered, this, &Kelvane::SwitchPortDirect);

    // Port arrivals and removals drive DeviceArrived and DeviceRemoved for as long as the window
    // lives.
    portWatcher = new platform::PortWatcher(this);
    connect(portWatcher, &platform::PortWatcher::PortArrived, this, &Kelvane::DeviceArrived);
    connect(portWatcher, &platform::PortWatcher::PortRemoved, this, &Kelvane::DeviceRemoved);

    // Runs last because it uses offsets, windowImp and status, all of which are built above.
    SetControlPanelUI();
    StopDeviceCheck();

    // Shown only after the whole layout and its closed-port state are set.
    showMaximized();
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("GUI start"));
}

void Kelvane::CreateSystem()
{
    // The bundle has no Qt parent; the destructor deletes it after windowImp, which was built on
    // it.
    widgets = new WindowWidgets();
    widgets->SetLog(ui.textBrowser);

    view = new morvel_gui_qtlib::DisplayView(this);
    // Lines may come faster than a screen shows them: the window paints once per frame.
    new morvel_gui_qtlib::WindowPaintPacer(this);
    ui.layoutDisplay->addWidget(view);
    view->show();
    widgets->SetView(view);
    // The bundle receives the address of currentParameter, so that field must outlive the bundle;
    // both end in the destructor.
    widgets->SetParameterWidgets(ui.lcdNumber, ui.listTuneParametersInfo, &currentParameter);

    windowImp = new morvel_gui_qtlib::QtWindowImp(widgets);
    // The settings pointer points into windowImp, so it becomes invalid once windowImp is deleted;
    // the destructor saves the settings first for that reason.
    settings = &windowImp->settings;

    // The first state is the closed-port state.
    currentState.reset(new morvel_gui::CloseState(windowImp));

    // The file sits in the program folder; its path is passed in local 8-bit encoding because the
    // store takes a char pointer.
    settings->Load(platform::AppFile(QStringLiteral("config.ini")).toLocal8Bit().constData());
    // Empty in every run until the tuning flow sets it.
    settings->InsertOrReplace(ConfigParameter(keys::kNormalXmlFile, ""));

    // The device gets the address of the shared pointer, not a copy, so it sees any state that
    // later replaces this one.
    device = new morvel_gui::TuneInitDevice(windowImp, &currentState);
    // Queued, so PortHungUp runs from the event loop after the device's emitting call has
    // returned, never inside it.
    connect(device, &SerialPortBase::hungUp, this, &Kelvane::PortHungUp, Qt::QueuedConnection);
    readLoop = new ReadLoop(device, &currentState, this);
    // A backlog is read on only while the window reads the port at all.
    readLoop->SetReadAllowed([this] { return static_cast<bool>(readLink); });
    connect(readLoop, &ReadLoop::Overflow, this, [this] { status.ShowOverflow(); });
    connect(readLoop, &ReadLoop::LineHandled, this, [this] { status.Beat(); });
    // setChecked(false) emits toggled, which runs DataRecord(false) and stops the recording.
    connect(readLoop, &ReadLoop::RecordLimitReached, this, [this] { ui.action_Record->setChecked(false); });
    // Builds readLink, which the read-permission lambda above tests.
    MakeReadLink();
}

Kelvane::~Kelvane()
{
    // A qualification script still running is ended here, with whatever it started, while the
    // window is whole: its finish must not reach a half-destroyed window.
    if (qualifyProcess) {
        // disconnect(this) removes every connection from the process to this window, so its finish
        // during delete cannot call ProcessFinish.
        qualifyProcess->disconnect(this);
        delete qualifyProcess;
        qualifyProcess = nullptr;
    }
    // Saved while windowImp, which owns the store, still exists.
    settings->Save(platform::AppFile(QStringLiteral("config.ini")).toLocal8Bit().constData());
    // A recording still running ends with a complete file.
    readLoop->StopRecording();
    device->close();
    delete device;
    device = nullptr;
    // No scene may read the state once it is gone.
    windowImp->ShowScene();
    // Released only after the device is gone and no scene is shown.
    currentState.reset();
    // Deleted before widgets because it was built on them.
    delete windowImp;
    delete widgets;
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("GUI exit"));
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("*******************************************"));
}

void Kelvane::SetupPortToolBar()
{
    comboPort = new QComboBox(this);
    comboPort->setObjectName(QStringLiteral("comboPort"));
    comboPort->setMinimumWidth(70);
    ui.mainToolBar->addWidget(comboPort);

    comboBitRate = new QComboBox(this);
    comboBitRate->setObjectName(QStringLiteral("comboBitRate"));
    // Items are added in kBitRates order, so combo index i matches kBitRates[i]. With no saved
    // rate, or one that is not listed, the first item added stays current.
    for (const char* rate : kBitRates)
        comboBitRate->addItem(QString::fromLatin1(rate));
    ConfigParameter rate;
    if (settings->Find(keys::kPortBitRate, rate)) {
        // For example, a saved "460800" matches i = 1 and selects the second item.
        for (int i = 0; i < comboBitRate->count(); ++i)
            if (rate.Value() == kBitRates[i])
                comboBitRate->setCurrentIndex(i);
    }
    ui.mainToolBar->addWidget(comboBitRate);

    ui.mainToolBar->addAction(ui.actionOpen);
    ui.actionOpen->setCheckable(true);

    QStringList ports;
    ListBridgePorts(ports);
    // With no bridge port listed, there is nothing to open, so both open actions start disabled.
    if (ports.isEmpty()) {
        ui.actionOpen->setEnabled(false);
        ui.action_Direct_Mode->setEnabled(false);
    }
    comboPort->addItems(ports);

    ui.modeToolBar->addAction(ui.actionUserMode);
    ui.modeToolBar->addAction(ui.actionI2CMode);
    ui.modeToolBar->addAction(ui.actionTuneMode);
    // A QActionGroup is exclusive by default: checking one mode unchecks the other two, and any
    // that was checked emits toggled(false).
    auto* modes = new QActionGroup(this);
    modes->addAction(ui.actionUserMode);
    modes->addAction(ui.actionI2CMode);
    modes->addAction(ui.actionTuneMode);
    ui.modeToolBar->addSeparator();

    // User and I2C modes listen to toggled, so they also hear when they are switched off. Tune
    // mode uses triggered, which fires only on a click and not when the group unchecks it.
    connect(ui.actionUserMode, &QAction::toggled, this, &Kelvane::UserModeUI);
    connect(ui.actionI2CMode, &QAction::toggled, this, &Kelvane::I2cModeUI);
    connect(ui.actionCalibrate, &QAction::triggered, this, &Kelvane::StartCalibrate);
    connect(ui.actionReadOffset, &QAction::triggered, this, &Kelvane::UserReadOffset);
    connect(ui.actionTuneMode, &QAction::triggered, this, &Kelvane::TuneModeUI);
    SetupTuneActions();

    // SetupTuneActions must already have run; ConnectViewActions goes on to call ConnectTuneSetup.
    ConnectViewActions();
    ui.utilityToolBar->addAction(ui.action_Record);
}

void Kelvane::ConnectViewActions()
{
    QToolBar* bar = ui.userToolBar;
    bar->addAction(ui.actionNormal);
    bar->addAction(ui.actionDebug);
    bar->addAction(ui.actionRaster);
    bar->addAction(ui.actionRaster_LiftY);
    bar->addAction(ui.action_Picture_View);
    bar->addSeparator();
    bar->addAction(ui.actionMasterDownload);
    bar->addAction(ui.actionSlaveDownload);
    bar->addSeparator();
    bar->addAction(ui.actionCalibrate);
    bar->addAction(ui.actionReadOffset);
    bar->addSeparator();
    bar->addAction(ui.actionRecord_Segment);
    bar->addAction(ui.actionSave_Offset);
    bar->addAction(ui.actionRead_Offset);
    // The bar starts hidden; SetModeMenusVisible shows it.
    bar->hide();
    connect(ui.actionRaster, &QAction::triggered, this, &Kelvane::raster);
    connect(ui.actionRaster_LiftY, &QAction::triggered, this, &Kelvane::rasterLiftY);
    connect(ui.actionDebug, &QAction::triggered, this, &Kelvane::debug);
    connect(ui.action_Picture_View, &QAction::triggered, this, &Kelvane::PictureView);
    connect(ui.actionNormal, &QAction::triggered, this, &Kelvane::normal);
    // Both this action and the check page's button at the constructor lead to MasterDownload.
    connect(ui.actionMasterDownload, &QAction::triggered, this, &Kelvane::MasterDownload);
    connect(ui.actionSlaveDownload, &QAction::triggered, this, &Kelvane::SlaveDownload);
    ConnectTuneSetup();
}

void Kelvane::ConnectWindowImp()
{
    using morvel_gui_qtlib::QtWindowImp;
    // Each window-interface signal drives its matching slot; windowImp must exist, which
    // CreateSystem ensures.
    connect(windowImp, &QtWindowImp::SignalMasterVersion, this, &Kelvane::DisplayMasterVersion);
    connect(windowImp, &QtWindowImp::SignalReadMasterVersion, this, &Kelvane::ReadMasterVersion);
    connect(windowImp, &QtWindowImp::SignalSlaveVersion, this, &Kelvane::DisplaySlaveVersion);
    connect(windowImp, &QtWindowImp::SignalElectrodesX, this, &Kelvane::DisplayElectrodesX);
    connect(windowImp, &QtWindowImp::SignalElectrodesY, this, &Kelvane::DisplayElectrodesY);
    connect(windowImp, &QtWindowImp::SignalEepromStructVersion, this, &Kelvane::DisplayEepromStructVersion);
    connect(windowImp, &QtWindowImp::SignalCheckInformationTimeOut, this, &Kelvane::CheckInformationTimeOut);
    connect(windowImp, &QtWindowImp::SignalStopRecord, this, &Kelvane::StopRecord);
    connect(windowImp, &QtWindowImp::SignalRequestMasterDownload, this, &Kelvane::RequestMasterDownload);
}

// Returns the window to the closed-port interface: offsets cleared, scene shown and display
// cleared, then every mode menu, panel and command hidden or disabled.
void Kelvane::SetControlPanelUI()
{
    offsets->Reset();
    windowImp->ShowScene();
    windowImp->ClearDisplay();

    ui.labelEnter->hide();
    ui.buttonEnter->hide();
    ui.buttonMasterDownload->hide();
    ui.buttonSlaveDownload->hide();

    ui.dockWidget->setWindowTitle(tr("Contral Panel"));
    ui.controlPanel->setCurrentWidget(ui.commonPanel);

    ui.menuTune->menuAction()->setVisible(false);
    ui.tuneToolBar->hide();
    ui.dockWidgetInformation->hide();

    SetModeMenusVisible(false);
    // If User mode was checked, this emits toggled(false) and so runs UserModeUI(false).
    ui.actionUserMode->setChecked(false);
    ui.modeToolBar->hide();

    // Calibrate and Read Offset were already disabled by SetModeMenusVisible(false); the loop
    // disables them together with the rest.
    for (QAction* action : {ui.actionCalibrate, ui.actionReadOffset, ui.actionSlaveDownload,
                            ui.actionMasterDownload, ui.actionUserMode, ui.actionI2CMode, ui.actionTuneMode})
        action->setEnabled(false);

    for (QMenu* menu : {ui.menuMode, ui.menuTune, ui.menuUser, ui.menuControl})
        menu->menuAction()->setVisible(false);
    ui.dockWidget->show();

    ResetVersionLabels();
}

void Kelvane::ResetVersionLabels()
{
    status.ResetVersionLabels();
}

void Kelvane::SetModeMenusVisible(bool visible)
{
    ui.menuUser->menuAction()->setVisible(visible);
    ui.userToolBar->setVisible(visible);
    ui.actionCalibrate->setEnabled(visible);
    ui.actionReadOffset->setEnabled(visible);
    // Both combos are hidden whichever value is passed.
    ui.comboNormal->hide();
    ui.comboFlags->hide();
}

void Kelvane::SwitchFullScreen(bool on)
{
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Full screen change"));
    // Turning it off returns to maximized, not to any earlier window size.
    if (on)
        showFullScreen();
    else
        showMaximized();
}

void Kelvane::DisplayFullScreen(bool on)
{
    if (on) {
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Full screen display"));
        // Qt::Dialog makes the view a top-level window so it can cover the screen; Qt::SubWindow
        // puts it back in the layout. setWindowFlags hides the widget, which is why a show call
        // follows each time.
        view->setWindowFlags(Qt::Dialog);
        view->showFullScreen();
    } else {
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Normal display"));
        view->setWindowFlags(Qt::SubWindow);
        view->showNormal();
    }
}

void Kelvane::DisableFullScreen()
{
    if (ui.actionFullScreen->isChecked())
        ui.actionFullScreen->setChecked(false);
    if (ui.actionDisplayFullScreen->isChecked())
        ui.actionDisplayFullScreen->setChecked(false);
}

void Kelvane::Clear()
{
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Display clear"));
    // Also clears the overflow mark, so a fresh display starts without it.
    windowImp->ClearAll();
    ClearOverflow();
}

void Kelvane::SetExtraDisplay()
{
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("NimboC wizzgard change"));
    // Triggered carries no state that is used here, so the action's check state is read directly.
    windowImp->SetSceneVisible(ui.actionExtraDisplay->isChecked());
}

void Kelvane::About()
{
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("About dialog start"));
    // Modal: exec blocks until the dialog closes, and the dialog is deleted straight after.
    auto* dialog = new AboutDialog(this);
    dialog->exec();
    delete dialog;
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("About dialog exit"));
}

void Kelvane::SetDebugUI(bool) {}

void Kelvane::Rate()
{
    // Does nothing if the view has no text item; otherwise it shows the scene's BSP tree depth in
    // green.
    if (QGraphicsTextItem* text = view->TextItem())
        text->setHtml(QStringLiteral("<FONT COLOR=GREEN>%1</FONT>").arg(view->scene()->bspTreeDepth()));
}

void Kelvane::StartNimboConfig()
{
    // When the start fails, the failure slot shows the warning. FailedToStart is passed only
    // because the slot takes an error argument, which it ignores.
    if (!StartSiblingProgram(QString::fromLatin1(kConfigProgram)))
        SlaveConfigFail(QProcess::FailedToStart);
}

void Kelvane::NimboReplay()
{
    if (!StartSiblingProgram(QString::fromLatin1(kReplayProgram)))
        StartNimboReplayFail(QProcess::FailedToStart);
}

void Kelvane::StartVexDownload()
{
    if (!StartSiblingProgram(QString::fromLatin1(kVexDownloadProgram)))
        StartVexDownloadFail(QProcess::FailedToStart);
}

// The error is ignored; every error gives the same warning naming the program.
void Kelvane::SlaveConfigFail(QProcess::ProcessError)
{
    ReportSiblingStartFail(this, QString::fromLatin1(kConfigProgram));
}

void Kelvane::StartVexDownloadFail(QProcess::ProcessError)
{
    ReportSiblingStartFail(this, QString::fromLatin1(kVexDownloadProgram));
}

void Kelvane::StartNimboReplayFail(QProcess::ProcessError)
{
    ReportSiblingStartFail(this, QString::fromLatin1(kReplayProgram));
}
