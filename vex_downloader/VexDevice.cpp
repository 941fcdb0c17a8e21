/*
 * Opens the bootloader's serial port with fixed settings and writes its one-letter commands,
 * pausing after each one so the bootloader can take the next.
 */
#include "VexDevice.h"

#include <QThread>

#include <cstring>

namespace morvel_gui {

namespace {
// The bootloader needs a moment after each command and after the port settles.
constexpr unsigned long kCommandPauseMs = 5;
constexpr unsigned long kOpenPauseMs = 100;
constexpr long kTimeoutMs = 500;
} // namespace

VexDevice::VexDevice() : Win_SerialPort(VexBaudTable(), OpenFlow::DriverHandshake) {}

VexDevice::~VexDevice()
{
    // Only an open port is flushed and closed; destroying an unopened device does nothing to the
    // port.
    if (isOpen()) {
        flush();
        close();
    }
}

bool VexDevice::OpenPort(const QString& name)
{
    setPortName(name);
    setQueryMode(EventDriven);
    if (!open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false;
    setBaudRate(BAUD115200);
    setDataBits(DATA_8);
    setParity(PAR_NONE);
    setStopBits(STOP_2);
    setTimeout(kTimeoutMs);
    // Waits for the port to settle and flushes it before the first command is written.
    QThread::msleep(kOpenPauseMs);
    flush();
    return true;
}

qint64 VexDevice::Write(const char* text)
{
    // strlen stops at the first NUL, so text must be NUL-terminated and no NUL byte is ever sent.
    return write(text, static_cast<qint64>(std::strlen(text)));
}

void VexDevice::SendCommand(const char* letter)
{
    Write(letter);
    QThread::msleep(kCommandPauseMs);
}

void VexDevice::SendVersionCommand()
{
    SendCommand("V");
}

void VexDevice::SendEraseModeCommand()
{
    SendCommand("T");
}

void VexDevice::SendReadFlashCommand()
{
    SendCommand("R");
}

} // namespace morvel_gui
