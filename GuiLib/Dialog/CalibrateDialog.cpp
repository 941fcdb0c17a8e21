/*
 * Runs a controller calibration or reads its offset table, collecting the table from reply lines.
 * The constructor disables every button and, after a short single-shot delay, starts either the
 * calibration sequence or the offset read. HandleReplyLine matches each reply line against three
 * patterns. A header sets the table size, a "0s" countdown line ends a calibration, and hex rows
 * fill the table until the announced count is reached. The finished rows can be copied, optionally
 * also starting the configuration editor, and CleanUp logs lines that came beyond what was needed.
 */
#include "Dialog/CalibrateDialog.h"

#include "device/CoreDevice.h"
#include "images/ConfSettings.h"
#include "platform/AppDir.h"
#include "platform/ExternalProgram.h"
#include "platform/Prompt.h"

#include <boost/regex.hpp>

#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

#include <QTimer>

namespace morvel_gui {

namespace {

log4cplus::Logger Log()
{
    return log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("CalibrateDialog"));
}

constexpr int kStartDelayMs = 200;
// Rows expected until a header says otherwise; the progress bar starts with the same maximum.
constexpr int kDefaultRows = 384;

const boost::regex& HeaderPattern()
{
    // Two upper-case hex bytes at the start of a line, joined into one 16-bit byte count: "18 00"
    // gives 0x1800, that is 6144 bytes.
    static const boost::regex pattern("^([0-9A-F]{2}) ([0-9A-F]{2})");
    return pattern;
}

const boost::regex& CountdownPattern()
{
    static const boost::regex pattern("^([0-5]s).+K$");
    return pattern;
}

const boost::regex& RowPattern()
{
    // One or more 0x-prefixed bytes, commas optional, plus one optional non-space character; the
    // whole match becomes the stored row.
    static const boost::regex pattern("(0x[0-9A-F]{2},?)+\\S?");
    return pattern;
}

} // namespace

CalibrateDialog::CalibrateDialog(bool calibrate, Device* device, QWidget* parent)
    : SerialPortDialog(device, parent), commandDevice(device)
{
    ui.setupUi(this);
    expectedRows = kDefaultRows;
    ui.progressBar->setMaximum(kDefaultRows);
    connect(ui.pushButtonOK, &QPushButton::clicked, this, &CalibrateDialog::Close);
    connect(ui.pushButtonCheckOffset, &QPushButton::clicked, this, &CalibrateDialog::StartOffset);
    connect(ui.pushButtonCopy, &QPushButton::clicked, this, &CalibrateDialog::SetClipboard);
    connect(ui.buttonCopyStartNimboConfig, &QPushButton::clicked, this,
            &CalibrateDialog::SetClipboardAndStartNimboConfig);
    // Check Offset and OK are enabled when a reading starts or a calibration ends, and the two
    // copy buttons only when a table is complete.
    for (QPushButton* button :
         {ui.pushButtonCheckOffset, ui.pushButtonCopy, ui.buttonCopyStartNimboConfig, ui.pushButtonOK})
        button->setEnabled(false);
    if (calibrate) {
        calibrating = true;
        QTimer::singleShot(kStartDelayMs, this, &CalibrateDialog::StartCalibrate);
    } else {
        ui.label->setText(QStringLiteral("Reading Offset...!"));
        QTimer::singleShot(kStartDelayMs, this, &CalibrateDialog::StartOffset);
    }
}

void CalibrateDialog::StartCalibrate()
{
    if (PortLost())
        return;
    calibrating = true;
    commandDevice->UserModeSequence();
}

void CalibrateDialog::StartOffset()
{
    ui.textOffset->clear();
    ui.pushButtonCheckOffset->setEnabled(true);
    ui.pushButtonOK->setEnabled(true);
    ui.label->setText(QStringLiteral("Read Offset..."));
    ReadOffset();
}

void CalibrateDialog::ReadOffset()
{
    ui.label->setText(QStringLiteral("Reading Offset...!"));
    // Everything a previous reading left is reset here, so Check Offset can start a fresh reading
    // at any time, even mid-table.
    rowCount = 0;
    // Each reading shows and copies its own rows only.
    offsetRows.clear();
    tableRefused = false;
    ui.progressBar->setValue(0);
    ui.textOffset->clear();
    // Neither copy may take a table that is still arriving.
    ui.pushButtonCopy->setEnabled(false);
    ui.buttonCopyStartNimboConfig->setEnabled(false);
    if (PortLost())
        return;
    // The table is requested only from a CoreDevice; with any other device the reading waits with
    // its progress at zero.
    if (auto* core = qobject_cast<CoreDevice*>(commandDevice)) {
        core->EnterUserMode();
        core->ReadOffset();
    }
}

void CalibrateDialog::HandleReplyLine(const std::string& line)
{
    boost::smatch match;
    // The three patterns are tried independently, so a single line may update the header, the
    // countdown and the table at once.
    if (boost::regex_search(line, match, HeaderPattern()))
        TakeHeader(std::stoi(match.str(1) + match.str(2), nullptr, 16));
    if (boost::regex_search(line, match, CountdownPattern()) && match.str(1) == "0s") {
        // One "#q" per calibration: each copy would hold the window for the command's pause.
        if (calibrating)
            CalibrationDone();
        else
            ++repeatedCountdowns;
    }
    if (boost::regex_search(line, match, RowPattern()))
        TakeRow(match.str(0));
}

void CalibrateDialog::TakeHeader(int bytes)
{
    // Sixteen bytes per row: 6144 bytes give 384 rows, and any count under 16 gives 0.
    const int rows = bytes / 16;
    if (rows == 0) {
        // Such a reading could never complete: say so instead of waiting for ever.
        tableRefused = true;
        ui.progressBar->setValue(0);
        ui.label->setText(QStringLiteral("No offset data: the controller announced an empty table!"));
        return;
    }
    expectedRows = rows;
    ui.progressBar->setMaximum(rows);
}

void CalibrateDialog::TakeRow(const std::string& row)
{
    if (tableRefused)
        return;
    // Only the announced rows are shown and copied; a bridge that keeps sending is counted.
    if (offsetRows.size() < expectedRows)
        offsetRows.append(QString::fromLatin1(row.c_str()));
    // rowCount also counts rows beyond the table, so CleanUp can report them.
    ++rowCount;
    ui.progressBar->setValue(rowCount);
    // Only the row that makes rowCount equal expectedRows shows the table and enables copying.
    if (rowCount != expectedRows)
        return;
    ui.label->setText(QStringLiteral("Finish!"));
    ui.pushButtonCopy->setEnabled(true);
    ui.buttonCopyStartNimboConfig->setEnabled(true);
    for (const QString& text : offsetRows)
        ui.textOffset->append(text);
}

void CalibrateDialog::CalibrationDone()
{
    calibrating = false;
    // Ends the command session and flushes the device, then replaces any table with the success
    // message.
    commandDevice->CloseSession();
    commandDevice->flush();
    ui.textOffset->clear();
    offsetRows.clear();
    ui.textOffset->setText(QStringLiteral("Calibrate successfully!"));
    ui.pushButtonCheckOffset->setEnabled(true);
    ui.pushButtonOK->setEnabled(true);
    ui.label->setText(QStringLiteral("Calibrate successfully!"));
}

void CalibrateDialog::SetClipboard()
{
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Copy offset data to clipboard"));
    // Copying goes through the text area's selection, so it takes exactly the text shown there.
    ui.textOffset->selectAll();
    ui.textOffset->copy();
    ui.pushButtonOK->setFocus();
}

void CalibrateDialog::SetClipboardAndStartNimboConfig()
{
    SetClipboard();
    // Detached, so the editor and the table pasted into it outlive this dialog.
    QStringList arguments;
    const QString document = ConfValue(conf_keys::kLastFile);
    if (!document.isEmpty())
        arguments << document;
    // A failed start is reported through the same warning used for a process error; the copy has
    // already happened.
    if (!platform::StartDetachedProgram(platform::AppFile(QStringLiteral("NimboConfig")), arguments))
        SlaveConfigFail(QProcess::FailedToStart);
}

void CalibrateDialog::SlaveConfigFail(QProcess::ProcessError)
{
    platform::Warning(this, QStringLiteral("Start NimboConfig Fail..."),
                      QStringLiteral("Start NimboConfig.exe fail, make sure it's in the current folder!"));
}

void CalibrateDialog::Close()
{
    close();
}

void CalibrateDialog::CleanUp()
{
    // Reading stops first; the counters are only logged here, never reset.
    StopReading();
    if (repeatedCountdowns > 0)
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Ignored ")
                                  << repeatedCountdowns << LOG4CPLUS_TEXT(" repeated '0s' countdown lines"));
    if (rowCount > expectedRows)
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Ignored ") << rowCount - expectedRows
                                                         << LOG4CPLUS_TEXT(" offset rows beyond the table"));
}

} // namespace morvel_gui
