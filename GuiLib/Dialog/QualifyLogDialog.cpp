/*
 * Logs the controller's qualification reports to a file. The constructor reads the line limit and
 * log path from the settings and fails at once on a limit below 1 or a file that will not open.
 * Otherwise it starts logging after a short delay. Each reply line holding a full report becomes
 * one labelled row, shown and written until the limit, where the dialog closes. CleanUp closes the
 * file and returns a started controller to normal mode.
 */
#include "Dialog/QualifyLogDialog.h"

#include "device/TuneInitDevice.h"
#include "platform/Prompt.h"
#include "state/Settings.h"
#include "state/SettingsKeys.h"

#include <boost/regex.hpp>

#include <QTimer>

namespace morvel_gui {

namespace {

// Labels pair one to one with the twelve report fields in order; reordering either shifts every
// column of the log.
const char* const kLabels[12] = {"spiME1x", "spiME1y", "M1_fingX", "M1_fingY", "M1_noisX", "M1_noisY",
                                 "spiME0x", "spiME0y", "M0_fingY", "M0_fingX", "M0_noisY", "M0_noisX"};

const boost::regex& ReportPattern()
{
    // "Q:" followed by twelve signed five-digit fields, each with one white-space character and
    // all but the last with a comma; group 1 is the whole list.
    static const boost::regex pattern(
        "Q:(([-+]\\d{5}\\s,)([-+]\\d{5}\\s,)([-+]\\d{5}\\s,)([-+]\\d{5}\\s,)([-+]\\d{5}\\s,)([-+]\\d{5}\\s,)"
        "([-+]\\d{5}\\s,)([-+]\\d{5}\\s,)([-+]\\d{5}\\s,)([-+]\\d{5}\\s,)([-+]\\d{5}\\s,)([-+]\\d{5}\\s))");
    return pattern;
}

const QString kFailTitle = QStringLiteral("Logging fail!");

} // namespace

std::string QualificationRow(const std::string& line)
{
    boost::smatch match;
    if (!boost::regex_search(line, match, ReportPattern()))
        return std::string();
    // Each field keeps its white-space character and, but for the last, its comma.
    std::string row;
    for (int i = 0; i < 12; ++i)
        row += std::string(kLabels[i]) + "," + match[i + 2].str();
    return row;
}

QualifyLogDialog::QualifyLogDialog(Settings* settings, Device* device, QWidget* parent)
    : SerialPortDialog(device, parent), commandDevice(device), settings(settings)
{
    setupUi(this);
    connect(buttonFinish, &QPushButton::clicked, this, &QualifyLogDialog::Finish);

    ConfigParameter lines;
    if (settings->Find(keys::kQualificationLines, lines)) {
        bool ok = false;
        const int limit = QString::fromStdString(lines.Value()).trimmed().toInt(&ok);
        // Text that is not a number reads as 0 and fails below; with no stored setting the 111000
        // default stays.
        lineLimit = ok ? limit : 0;
        // A run that could never reach its limit is not started.
        if (lineLimit < 1) {
            Fail(QStringLiteral("The number of logging lines must be at least 1!"));
            return;
        }
        progressDownload->setMaximum(lineLimit);
    }
    ConfigParameter path;
    // Without a stored path no file is opened: rows are still shown, but Logged() is false.
    if (settings->Find(keys::kQualifyLogFile, path) && !path.Value().empty()) {
        logFile.setFileName(QString::fromLocal8Bit(path.Value().c_str()));
        logOpen_ = logFile.open(QIODevice::WriteOnly | QIODevice::Truncate);
        if (!logOpen_) {
            Fail(QStringLiteral("Open logging file error!"));
            return;
        }
    }
    QTimer::singleShot(200, this, &QualifyLogDialog::StartLogging);
}

QualifyLogDialog::~QualifyLogDialog() = default;

void QualifyLogDialog::Fail(const QString& text)
{
    failed_ = true;
    StopReading();
    platform::Warning(parentWidget(), kFailTitle, text);
}

int QualifyLogDialog::exec()
{
    if (failed_) {
        done(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return SerialPortDialog::exec();
}

void QualifyLogDialog::Finish()
{
    close();
}

void QualifyLogDialog::StartLogging()
{
    if (ended_ || failed_ || PortLost())
        return;
    started_ = true;
    // A TuneInitDevice starts the report its own way; any other device gets a plain "N".
    if (auto* tune = qobject_cast<TuneInitDevice*>(commandDevice))
        tune->StartQualifyLog();
    else
        commandDevice->SendCommand("N");
}

void QualifyLogDialog::HandleReplyLine(const std::string& line)
{
    const std::string row = QualificationRow(line);
    if (row.empty())
        return;
    ++lineCount;
    progressDownload->setValue(lineCount);
    // Lines past the limit only move the counter; the dialog closes when the count first reaches
    // the limit.
    if (lineCount <= lineLimit) {
        textBrowserLog->setPlainText(QString::fromLatin1(row.c_str()));
        if (logOpen_ && !writeFailed_) {
            const QByteArray bytes = QByteArray::fromStdString(row) + '\n';
            // A short write or a failed flush stops all further writing and closes the dialog
            // after the warning.
            if (logFile.write(bytes) != bytes.size() || !logFile.flush()) {
                writeFailed_ = true;
                EndWalk();
                platform::Warning(this, kFailTitle, QStringLiteral("Write logging file error!"));
                close();
                return;
            }
        }
    }
    if (lineCount == lineLimit) {
        EndWalk();
        close();
    }
}

void QualifyLogDialog::CleanUp()
{
    ended_ = true;
    if (logFile.isOpen())
        logFile.close();
    StopReading();
    // The controller leaves its qualification report; a lost port takes nothing more.
    if (started_ && !PortLost())
        commandDevice->SendNormalMode();
}

} // namespace morvel_gui
