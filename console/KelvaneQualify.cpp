// The qualification run: the log dialogs, the analysis script and the SPI speed restore.
#include "console/Kelvane.h"

#include "Dialog/QualificationSetup.h"
#include "Dialog/QualifyLogDialog.h"
#include "console/QualifyScript.h"
#include "device/TuneInitDevice.h"
#include "platform/GroupedProcess.h"
#include "platform/Prompt.h"
#include "state/ParameterStates.h"
#include "state/Settings.h"
#include "state/SettingsKeys.h"

#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

#include <QListWidget>
#include <QTimer>

namespace {
log4cplus::Logger Log()
{
    return log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("Kelvane"));
}

// Title shared by every qualification warning in this file.
const QString kErrorTitle = QStringLiteral("Qualification error!");
} // namespace

// Refuses while the script still runs. A cancelled file prompt or setup dialog ends the run early,
// before the timer is stopped or the port is touched. An accepted setup stores its lines, and then
// the log dialog takes over the port.
void Kelvane::Qualification()
{
    if (qualifyProcess->state() != QProcess::NotRunning) {
        platform::Warning(this, kErrorTitle,
                          QStringLiteral("The qualification script is still running, please wait until "
                                         "it ends."));
        return;
    }
    const QString logFile = platform::Prompt::Current().SaveFileName(
        this, tr("Select Log File..."), QString(), tr("Log files(*.log);;All files(*.*)"));
    if (logFile.isEmpty())
        return;
    settings->InsertOrReplace(ConfigParameter(keys::kQualifyLogFile, logFile.toLocal8Bit().toStdString()));
    // Selects the fourth item from the end: with 20 parameters, that is row 16.
    ui.listTuneParameters->setCurrentRow(ui.listTuneParameters->count() - 4);

    QualificationSetup setup(this);
    if (setup.exec() != QDialog::Accepted)
        return;
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Start Qualification"));
    settings->InsertOrReplace(
        ConfigParameter(keys::kQualificationLines, setup.LoggingLines().toLocal8Bit().toStdString()));

    parameterAnswerTimer->stop();
    bool logged = false;
    {
        // Scoped so the dialog is destroyed before the owed answer is forgotten.
        morvel_gui::QualifyLogDialog logDialog(settings, device, this);
        RunPortDialog(&logDialog);
        logged = logDialog.Logged();
    }
    // The dialog read whatever answer was still owed: the scan below waits for its own only.
    device->Answers().Forget();
    // The port went away during the run: nothing more to do on it.
    if (!device->isOpen())
        return;
    // The script runs only when the dialog logged something; the SPI speeds are restored and the
    // parameters read again either way.
    if (logged)
        StartQualifyScript(logFile);
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Exit Qualification"));
    RestoreSpiSpeeds();
    device->EnterTuneMode();
    RefreshAllParameters();
}

bool Kelvane::StartQualifyScript(const QString& logFile)
{
    if (::StartQualifyScript(*qualifyProcess, logFile))
        return true;
    platform::Warning(this, kErrorTitle, QStringLiteral("Write script file fail!"));
    return false;
}

// Switches to I2C mode first, then sends each restore command with Pause(50) after it. Every speed
// that was skipped is named in one warning.
void Kelvane::RestoreSpiSpeeds()
{
    device->EnterI2cMode();
    QStringList skipped;
    for (const std::string& command : SpiRestoreCommands(*settings, skipped)) {
        device->SendCommand(command);
        device->Pause(50);
    }
    if (!skipped.isEmpty())
        platform::Warning(
            this, QStringLiteral("Warning..."),
            QStringLiteral("These SPI speeds were not restored (missing or outside 0 to 255): ") +
                skipped.join(QStringLiteral(", ")));
}

// A crash and a nonzero exit code each give a warning; a normal exit with code 0 is silent.
void Kelvane::ProcessFinish(int exitCode, QProcess::ExitStatus status)
{
    if (status == QProcess::CrashExit)
        platform::Warning(this, kErrorTitle, QStringLiteral("Run script file fail!"));
    else if (exitCode != 0)
        platform::Warning(this, kErrorTitle,
                          QStringLiteral("The qualification script ended with exit code %1.").arg(exitCode));
}

// Error output is appended before standard output, each HTML-escaped so that the script's text is
// shown as written.
void Kelvane::ProgressStatusLog()
{
    ui.textBrowser->append(QString::fromLocal8Bit(qualifyProcess->readAllStandardError()).toHtmlEscaped());
    ui.textBrowser->append(QString::fromLocal8Bit(qualifyProcess->readAllStandardOutput()).toHtmlEscaped());
}
