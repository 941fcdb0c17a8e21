// The tuning panel: the parameter scan, selection, stepping and the tuning and drawing states.
#include "console/Kelvane.h"

#include "console/TuneHelp.h"
#include "device/TuneInitDevice.h"
#include "platform/GroupedProcess.h"
#include "platform/Prompt.h"
#include "qtlib/QtWindowImp.h"
#include "state/ParameterStates.h"

#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

#include <QActionGroup>
#include <QListWidget>
#include <QTimer>

namespace {
log4cplus::Logger Log()
{
    return log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("Kelvane"));
}

// A parameter answer comes within a few milliseconds; this long means it was lost.
constexpr int kParameterAnswerTimeOutMs = 3000;
} // namespace

// Builds the tune toolbar and wires the tuning buttons. The Tuning and Drawing actions share an
// exclusive group, so checking one unchecks the other; their toggled handlers ignore the unchecked
// side.
void Kelvane::SetupTuneActions()
{
    ui.tuneToolBar->show();
    ui.tuneToolBar->addAction(ui.actionTuning_Mode);
    ui.tuneToolBar->addAction(ui.actionDrawing_Mode);
    ui.tuneToolBar->addSeparator();
    ui.tuneToolBar->addAction(ui.actionCalibrate);
    ui.tuneToolBar->addAction(ui.actionReadOffset);
    auto* states = new QActionGroup(this);
    states->addAction(ui.actionTuning_Mode);
    states->addAction(ui.actionDrawing_Mode);
    connect(ui.actionTuning_Mode, &QAction::toggled, this, &Kelvane::EnterTuningState);
    connect(ui.actionDrawing_Mode, &QAction::toggled, this, &Kelvane::EnterDrawingState);

    connect(ui.buttonRefreshParameters, &QPushButton::clicked, this, &Kelvane::RefreshAllParameters);
    connect(ui.buttonTuneIncrease, &QPushButton::clicked, this, &Kelvane::IncreaseParameter);
    connect(ui.buttonTuneIncreaseMore, &QPushButton::clicked, this, &Kelvane::IncreaseTenParameter);
    connect(ui.buttonTuneDecrease, &QPushButton::clicked, this, &Kelvane::DecreaseParameter);
    connect(ui.buttonTuneDecreaseMore, &QPushButton::clicked, this, &Kelvane::DecreaseTenParameter);
    connect(ui.buttonTuneQualify, &QPushButton::clicked, this, &Kelvane::Qualification);

    using morvel_gui_qtlib::QtWindowImp;
    // The scan and its end are driven from windowImp. ScanParameters asks for the parameter at
    // currentParameter, and DrawEffect closes the wait for an answer.
    connect(windowImp, &QtWindowImp::ScanParameters, this, &Kelvane::ScanParameters);
    connect(windowImp, &QtWindowImp::DrawEffect, this, &Kelvane::DrawEffect);

    // One single-shot timer guards every parameter request. Each request restarts it, so the
    // timeout counts from the latest one.
    parameterAnswerTimer = new QTimer(this);
    parameterAnswerTimer->setObjectName(QStringLiteral("parameterAnswerTimer"));
    parameterAnswerTimer->setSingleShot(true);
    parameterAnswerTimer->setInterval(kParameterAnswerTimeOutMs);
    connect(parameterAnswerTimer, &QTimer::timeout, this, &Kelvane::ParameterAnswerTimedOut);

    qualifyProcess = new platform::GroupedProcess(this);
    connect(qualifyProcess, &QProcess::finished, this, &Kelvane::ProcessFinish);
    // Only a start failure is reported here.
    connect(qualifyProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A crash also ends in finished(), which reports it.
        if (error == QProcess::FailedToStart)
            platform::Warning(this, QStringLiteral("Qualification error!"),
                              QStringLiteral("Run script file fail!"));
    });
}

// Stops the device check and marks tune mode. Then it hides the other mode menus, locks user and
// I2C mode, shows the engineering panel and reads every parameter again.
void Kelvane::EnterTunePanel()
{
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Enter tune mode"));
    StopDeviceCheck();
    tuningApplied = false;
    ui.actionTuneMode->setChecked(true);
    // Checked without entering the tuning state: the refresh below asks for the values.
    disconnect(ui.actionTuning_Mode, &QAction::toggled, this, &Kelvane::EnterTuningState);
    ui.actionTuning_Mode->setChecked(true);
    connect(ui.actionTuning_Mode, &QAction::toggled, this, &Kelvane::EnterTuningState);
    SetModeMenusVisible(false);
    ui.menuTune->menuAction()->setVisible(true);
    ui.tuneToolBar->show();
    ui.dockWidgetInformation->show();
    ui.actionUserMode->setEnabled(false);
    ui.actionI2CMode->setEnabled(false);
    ui.actionCalibrate->setEnabled(true);
    ui.actionReadOffset->setEnabled(true);
    ui.dockWidget->setWindowTitle(tr("Tune Panel"));
    ui.controlPanel->setCurrentWidget(ui.engineeringPanel);
    ui.listTuneParameters->setFocus(Qt::OtherFocusReason);
    RefreshAllParameters();
}

// Closes the session and re-enters tune mode. The scan then restarts from the first parameter with
// refresh, stepping and selection locked; DrawEffect or a timeout unlocks them.
void Kelvane::RefreshAllParameters()
{
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Refresh all parameters"));
    device->CloseSession();
    device->EnterTuneMode();
    ui.buttonRefreshParameters->setEnabled(false);
    currentParameter = 0;
    // The scan walks currentParameter: no selection may move it until the scan is done.
    AwaitParameterAnswer(true);
    ScanParameters();
}

// While currentParameter is below the row count, the parameter at that index is requested and the
// timer restarted; this method never advances currentParameter. Past the end the scan returns to
// row 0.
void Kelvane::ScanParameters()
{
    if (currentParameter < ui.listTuneParameters->count()) {
        device->ScanParameters(currentParameter);
        parameterAnswerTimer->start();
        return;
    }
    currentParameter = 0;
    // Setting row 0 again when it is already current would emit no change, so the help text and
    // the mode request for parameter 0 are sent here.
    if (ui.listTuneParameters->currentRow() == 0) {
        ui.textInformation->setText(TuneHelpText(0));
        device->ChangeModeForParameter(0);
        parameterAnswerTimer->start();
    } else {
        ui.listTuneParameters->setCurrentRow(0);
    }
}

// Records the row even when nothing is sent. A request goes out only while the engineering panel
// is visible and the row lies in 0 to kTuneParameterCount - 1; the -1 of an empty selection sends
// nothing.
void Kelvane::ChangeModeForParameter(int row)
{
    currentParameter = row;
    if (!ui.engineeringPanel->isVisible() || row < 0 || row >= kTuneParameterCount)
        return;
    ui.textInformation->setText(TuneHelpText(row));
    // Until this parameter's value is in, "parameter_value" holds another one's.
    AwaitParameterAnswer(false);
    device->ChangeModeForParameter(row);
}

// The awaited answer has arrived: the timer stops, the effect for currentParameter is drawn, and
// refresh, stepping and selection unlock.
void Kelvane::DrawEffect()
{
    parameterAnswerTimer->stop();
    device->DrawEffect(currentParameter);
    ui.buttonRefreshParameters->setEnabled(true);
    SetStepButtonsEnabled(true);
    SetSelectionEnabled(true);
}

// Moves back one row. At the head item(-1) is null, so currentParameter is put back: 0 becomes -1
// and then 0 again.
void Kelvane::SelectPreviousParameter()
{
    --currentParameter;
    if (QListWidgetItem* item = ui.listTuneParameters->item(currentParameter)) {
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Select previous parameter"));
        ui.listTuneParameters->setCurrentItem(item);
    } else {
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Select previous parameter on head"));
        ++currentParameter;
    }
    ui.listTuneParameters->setFocus(Qt::OtherFocusReason);
}

// Same at the tail: with 10 rows, 9 becomes 10, item(10) is null and the index returns to 9.
void Kelvane::SelectNextParameter()
{
    ++currentParameter;
    if (QListWidgetItem* item = ui.listTuneParameters->item(currentParameter)) {
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Select next parameter"));
        ui.listTuneParameters->setCurrentItem(item);
    } else {
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Select next parameter on tail"));
        --currentParameter;
    }
    ui.listTuneParameters->setFocus(Qt::OtherFocusReason);
}

void Kelvane::IncreaseParameter()
{
    StepParameter("IncreaseParameter parameter", true, 1);
}

void Kelvane::IncreaseTenParameter()
{
    StepParameter("IncreaseParameter parameter by 10 steps", true, 10);
}

void Kelvane::DecreaseParameter()
{
    StepParameter("DecreaseParameter parameter", false, 1);
}

void Kelvane::DecreaseTenParameter()
{
    StepParameter("DecreaseParameter parameter by 10 steps", false, 10);
}

// Sends the value shown on the display with the direction and step. Only the step buttons lock;
// selection stays free.
void Kelvane::StepParameter(const char* message, bool increase, int step)
{
    LOG4CPLUS_INFO(Log(), message);
    AwaitParameterAnswer(false);
    device->ChangeParameter(currentParameter, ui.lcdNumber->intValue(), increase, step);
}

// Selection is locked only for a full scan, which walks currentParameter; a single change or step
// leaves it free.
void Kelvane::AwaitParameterAnswer(bool selectionToo)
{
    SetStepButtonsEnabled(false);
    if (selectionToo)
        SetSelectionEnabled(false);
    parameterAnswerTimer->start();
}

// The lost answer is forgotten in any case; a message follows only with the port open and the
// engineering panel shown. The name is the item text before the first colon, so "Gain: 12" gives
// "Gain", or the bare index when there is no item. Refresh and selection unlock, but the step
// buttons stay off.
void Kelvane::ParameterAnswerTimedOut()
{
    // What was lost will not come: the next request's answer is its own.
    device->Answers().Forget();
    if (!device->isOpen() || ui.controlPanel->currentWidget() != ui.engineeringPanel)
        return;
    const QListWidgetItem* item = ui.listTuneParameters->item(currentParameter);
    const QString name =
        item ? item->text().section(QLatin1Char(':'), 0, 0) : QString::number(currentParameter);
    const QString text = QStringLiteral("No answer from the controller for ") + name +
                         QStringLiteral(": press Refresh to read the parameters again.");
    LOG4CPLUS_INFO(Log(), text.toStdString());
    // Through the log pane, so that a pending update of the pane cannot overwrite it.
    windowImp->AppendLog(
        (QStringLiteral("<FONT COLOR=red>") + text.toHtmlEscaped() + QStringLiteral("</FONT>"))
            .toLatin1()
            .toStdString());
    ui.buttonRefreshParameters->setEnabled(true);
    SetSelectionEnabled(true);
}

void Kelvane::SetStepButtonsEnabled(bool enabled)
{
    for (QPushButton* button :
         {ui.buttonTuneDecrease, ui.buttonTuneIncrease, ui.buttonTuneDecreaseMore, ui.buttonTuneIncreaseMore})
        button->setEnabled(enabled);
}

void Kelvane::SetSelectionEnabled(bool enabled)
{
    for (QWidget* widget :
         {static_cast<QWidget*>(ui.listTuneParameters), static_cast<QWidget*>(ui.buttonTunePrev),
          static_cast<QWidget*>(ui.buttonTuneNext)})
        widget->setEnabled(enabled);
}

// Only the checking side acts: both docks reappear and the selected row's parameter is asked for.
void Kelvane::EnterTuningState(bool on)
{
    if (!on)
        return;
    ui.dockWidget->show();
    ui.dockWidgetInformation->show();
    ChangeModeForParameter(ui.listTuneParameters->currentRow());
}

// Before asking, the session is closed, the device flushed and tune mode entered again. Yes stops
// the timer, hides both docks and starts drawing; No asks again for the selected row's parameter.
void Kelvane::EnterDrawingState(bool on)
{
    if (!on)
        return;
    device->CloseSession();
    device->flush();
    device->EnterTuneMode();
    const QMessageBox::StandardButton answer = platform::Question(
        this, QStringLiteral("Enter Drawing Mode..."),
        QStringLiteral("<p>Are you sure you want to enter drawing mode with Tuning FW?</p><Font color = "
                       "red>ATTENTION: The performance is not as good as with normal FW!!!</font><p>Return "
                       "to Tuning with the 'Tuning Mode' button.</p>"),
        QMessageBox::Yes | QMessageBox::No);
    // An answer still owed came in while the question was up, to the closed session: none is
    // waited for any more.
    device->Answers().Forget();
    if (answer == QMessageBox::Yes) {
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Enter tuing drawing mode"));
        // No parameter answer is awaited while the touch view runs.
        parameterAnswerTimer->stop();
        ui.dockWidget->hide();
        ui.dockWidgetInformation->hide();
        device->EnterDrawing();
    } else {
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Cancel tuning drawing mode"));
        ChangeModeForParameter(ui.listTuneParameters->currentRow());
    }
}
