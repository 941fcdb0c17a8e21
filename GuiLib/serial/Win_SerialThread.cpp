/*
 * Runs one port's event loop: it waits on the port's events, emits readyRead on input, lets the
 * port finish kept output when the device is writable or woken, reports DSR edges, and ends on a
 * failed wait, a hang-up or a stop request. stop_ is cleared on every exit, so the thread can be
 * started again.
 */
#include "serial/Win_SerialThread.h"

#include "serial/Win_SerialPort.h"

#include <QReadLocker>
#include <QWriteLocker>

#include <cerrno>

Win_SerialThread::Win_SerialThread(Win_SerialPort* port) : port_(port) {}

void Win_SerialThread::run()
{
    // A stop requested before the thread got here is used up without touching the device.
    if (stop_) {
        stop_ = false;
        return;
    }
    // Every wake-up looks at DSR, where there is one to look at.
    const bool modemLines = platform::HasModemLines(port_->fd_);
    bool dsr = modemLines && (platform::ModemStatus(port_->fd_) & platform::kMsDsrOn) != 0;
    do {
        const unsigned events = port_->events_.Wait(port_->HasPending());
        if (events & platform::PortEvents::kFailed) {
            qCritical("WaitCommEvent error %ld\n", static_cast<long>(errno));
            stop_ = true;
            break;
        }
        if (stop_)
            break;
        if (events & platform::PortEvents::kReceived)
            emit port_->readyRead();
        if (events & (platform::PortEvents::kWritable | platform::PortEvents::kWoken)) {
            // bytesWritten is emitted only once all kept output has left, with the total counted
            // so far, which is then zeroed.
            if (port_->WritePending()) {
                QWriteLocker lock(&port_->bytesToWriteLock_);
                if (port_->bytesToWrite_ > 0) {
                    emit port_->bytesWritten(port_->bytesToWrite_);
                    port_->bytesToWrite_ = 0;
                }
            }
        }
        const bool nowDsr = modemLines && (platform::ModemStatus(port_->fd_) & platform::kMsDsrOn) != 0;
        if (nowDsr != dsr) {
            dsr = nowDsr;
            emit port_->dsrChanged(dsr);
        }
        if (events & platform::PortEvents::kHangUp) {
            // The device (or the other end of a pseudo-terminal) is gone: say so once and stop.
            qWarning("Comm event overlapped error %ld", static_cast<long>(EIO));
            stop_ = true;
            emit port_->hungUp();
        }
    } while (!stop_);
    stop_ = false;
}
