/*
 * Turns bytes from the bridge into lines and hands them to a dialog one line at a time.
 * PortLineReader::Read drains the device into a line buffer. SerialPortDialog::ReadSerialPort
 * calls Read on each readyRead, walks a copy of the lines through HandleReplyLine and then calls
 * ReadHandled. It loops again when a nested event loop asked for another read. StopReading and
 * ResumeReading cut and restore the readyRead connection, and done and closeEvent both go through
 * RunCleanUp, so CleanUp runs once.
 */
#include "Dialog/SerialPortDialog.h"

#include "device/Device.h"
#include "platform/AppDir.h"
#include "platform/AtomicWrite.h"
#include "state/TextHelpers.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QTextEdit>

#include <cstring>

namespace morvel_gui {

qint64 PortLineReader::Read(std::vector<std::string>& lines)
{
    const qint64 first = device_->bytesAvailable();
    if (first <= 0)
        return first;
    lines.clear();
    // A read takes at most kSize bytes, so bytesAvailable is asked again after each read until the
    // port is empty.
    for (qint64 available = first; available > 0; available = device_->bytesAvailable()) {
        const qint64 count = device_->read(readBuffer_, kSize);
        if (count <= 0)
            break;
        // Example: 8000 pending bytes plus a 500-byte read make 8500 > 8192, so the pending text
        // is dropped and the buffer starts with the 500 new bytes; count never exceeds kSize, so
        // the copy then fits.
        if (lineLength_ + count > kSize)
            lineLength_ = 0; // an unfinished line this long is noise: drop it
        std::memcpy(lineBuffer_ + lineLength_, readBuffer_, static_cast<size_t>(count));
        lineLength_ += static_cast<int>(count);
        SplitLines(lineBuffer_, lineLength_, lines);
    }
    return first;
}

SerialPortDialog::SerialPortDialog(Device* device, QWidget* parent)
    : QDialog(parent, Qt::WindowFlags{}), device(device), reader_(device)
{
    readLink_ = connect(device, &QIODevice::readyRead, this, &SerialPortDialog::ReadSerialPort);
    if (parent && parent->metaObject()->indexOfSignal("SignalDeviceDisconnect()") >= 0)
        connect(parent, SIGNAL(SignalDeviceDisconnect()), this, SLOT(DeviceDisconnect()));
}

SerialPortDialog::~SerialPortDialog() = default;

void SerialPortDialog::ReadSerialPort()
{
    // A handler's nested event loop can deliver readyRead while this call is still walking lines;
    // the outer loop reads again instead of re-entering.
    if (reading_) {
        readAgain_ = true;
        return;
    }
    reading_ = true;
    do {
        readAgain_ = false;
        lastAvailable = reader_.Read(replyLines);
        if (lastAvailable <= 0)
            break;
        // Walks a copy because a nested read during a handler replaces replyLines.
        const std::vector<std::string> lines = replyLines;
        walkEnded_ = false;
        for (const std::string& line : lines) {
            if (portLost_ || !readLink_ || walkEnded_)
                break;
            HandleReplyLine(line);
        }
        if (!portLost_ && readLink_)
            ReadHandled();
    } while (readAgain_ && !portLost_ && readLink_);
    reading_ = false;
}

void SerialPortDialog::DeviceDisconnect()
{
    portLost_ = true;
    StopReading();
    reject();
}

void SerialPortDialog::HandleReplyLine(const std::string&) {}

void SerialPortDialog::CleanUp() {}

void SerialPortDialog::StopReading()
{
    disconnect(readLink_);
    readLink_ = QMetaObject::Connection();
}

bool SerialPortDialog::ResumeReading()
{
    if (portLost_ || cleanedUp_)
        return false;
    if (readLink_)
        return true;
    // Drains what arrived while reading was stopped; the empty-readAll test ends the loop even if
    // bytesAvailable keeps reporting bytes.
    while (device->bytesAvailable() > 0 && !device->readAll().isEmpty()) {
    }
    // An unfinished line from before the stop is dropped with the rest.
    reader_.Reset();
    readLink_ = connect(device, &QIODevice::readyRead, this, &SerialPortDialog::ReadSerialPort);
    return true;
}

void SerialPortDialog::RunCleanUp()
{
    // done and closeEvent can both fire for one dialog; only the first runs CleanUp.
    if (cleanedUp_)
        return;
    cleanedUp_ = true;
    CleanUp();
}

void SerialPortDialog::done(int result)
{
    RunCleanUp();
    QDialog::done(result);
}

void SerialPortDialog::closeEvent(QCloseEvent* event)
{
    RunCleanUp();
    QDialog::closeEvent(event);
}

bool SaveLogText(QTextEdit* log, const QString& prefix)
{
    const QString folder = platform::AppFile(QStringLiteral("LogFiles"));
    QDir().mkpath(folder);
    // The stamp has one-second resolution, so two saves with the same prefix in the same second
    // write to one file name.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
    return platform::WriteFileAtomically(folder + QLatin1Char('/') + prefix + QLatin1Char('_') + stamp +
                                             QStringLiteral(".log"),
                                         log->toPlainText().toLocal8Bit());
}

} // namespace morvel_gui
