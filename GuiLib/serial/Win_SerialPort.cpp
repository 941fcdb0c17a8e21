/*
 * Implements the port on the platform layer's file-descriptor calls while keeping the base class's
 * codes, warnings and error names. The setters store codes and, while the device is open,
 * translate them into config_ and write it at once. open reads the device's current settings, then
 * applies every stored code. In event-driven mode, open also attaches events_ and starts the
 * reader thread, and writeData queues in pending_ whatever the driver cannot take at once. mutex_
 * guards the port, pendingLock_ the queue, and bytesToWriteLock_ the byte counter.
 */
#include "serial/Win_SerialPort.h"

#include "platform/AppDir.h"
#include "serial/Win_SerialThread.h"

#include <QMutexLocker>
#include <QReadLocker>
#include <QWriteLocker>

#include <cerrno>

namespace {
// Events-driven reads return at once; these mirror what the driver is given on open.
constexpr long kReadIntervalImmediate = -1;
} // namespace

Win_SerialPort::Win_SerialPort(const BaudTable& baudTable, OpenFlow openFlow)
    : SerialPortBase(baudTable), openFlow_(openFlow), thread_(new Win_SerialThread(this))
{
}

Win_SerialPort::~Win_SerialPort()
{
    if (isOpen())
        close();
    delete thread_;
}

bool Win_SerialPort::open(OpenMode mode)
{
    QMutexLocker lock(mutex_);
    // Asking for NotOpen changes nothing and only reports whether the port is already open.
    if (mode == QIODevice::NotOpen)
        return isOpen();
    if (isOpen())
        return false;

    const int fd = platform::OpenSerialDevice(platform::DevicePath(portName_).toStdString());
    if (fd < 0)
        return false;
    fd_ = fd;
    platform::ReadLineSettings(fd_, config_);
    // Software flow control and parity checking read from the device are cleared, so only the
    // stored codes applied below can turn them on.
    config_.xonXoff = false;
    config_.parityCheck = false;
    errorCounts_ = {};
    // Line errors already present at open are taken into errorCounts_ before the port is used.
    platform::TakeLineErrors(fd_, errorCounts_);

    ApplyBaudRate(baudRate_);
    ApplyDataBits(dataBits_);
    ApplyStopBits(stopBits_);
    ApplyParity(parity_);
    // Under any other OpenFlow, the flow fields stay as the device had them, apart from the
    // cleared xonXoff.
    if (openFlow_ == OpenFlow::StoredCode)
        ApplyFlowControl(flowControl_);
    setTimeout(timeout_);
    // Each Apply call already writes; this last write also covers a skipped Apply and a code that
    // none of them accepted.
    WriteConfig();

    if (queryMode_ == EventDriven) {
        // These replace what setTimeout just set, so event-driven reads return at once.
        readInterval_ = kReadIntervalImmediate;
        readConstant_ = 0;
        writeMultiplier_ = 0;
        if (!events_.Attach(fd_)) {
            qWarning("Failed to set Comm Mask. Error code: %ld", static_cast<long>(errno));
            // On failure the descriptor is closed and fd_ reset, so the port stays closed.
            platform::CloseSerialDevice(fd_);
            fd_ = -1;
            return false;
        }
        thread_->start(QThread::InheritPriority);
    }
    // QIODevice is marked open only after the device and the reader are set up.
    QIODevice::open(mode);
    return isOpen();
}

void Win_SerialPort::close()
{
    QMutexLocker lock(mutex_);
    if (!isOpen())
        return;
    // The flush runs before the reader is stopped, so queued bytes are written first.
    flush();
    if (thread_->isRunning()) {
        thread_->RequestStop();
        // Waking events_ lets a reader blocked on events see the stop request.
        events_.Wake();
        // The reader never takes the port lock, so waiting here while holding it is safe.
        if (QThread::currentThread() != thread_)
            thread_->wait();
    }
    events_.Detach();
    platform::CloseSerialDevice(fd_);
    fd_ = -1;
    {
        // Dropping the queue and zeroing the counter leaves nothing behind for a later open.
        QMutexLocker pending(&pendingLock_);
        pending_.clear();
    }
    {
        QWriteLocker counter(&bytesToWriteLock_);
        bytesToWrite_ = 0;
    }
    QIODevice::close();
}

qint64 Win_SerialPort::size() const
{
    if (fd_ < 0)
        return 0;
    const int64_t n = platform::InputQueueSize(fd_);
    // Reports only the driver's input queue, and 0 when the port is closed or the query fails.
    return n < 0 ? 0 : n;
}

qint64 Win_SerialPort::bytesToWrite() const
{
    QReadLocker lock(&bytesToWriteLock_);
    return bytesToWrite_;
}

bool Win_SerialPort::waitForReadyRead(int)
{
    return false;
}

bool Win_SerialPort::readerRunning() const
{
    return thread_->isRunning();
}

qint64 Win_SerialPort::bytesAvailable() const
{
    QMutexLocker lock(mutex_);
    if (!isOpen())
        return 0;
    // A failed queue query gives -1 at once, without taking line errors.
    const int64_t queued = platform::InputQueueSize(fd_);
    if (queued < 0)
        return -1;
    const unsigned long flags = platform::TakeLineErrors(fd_, errorCounts_);
    if (flags)
        const_cast<Win_SerialPort*>(this)->translateError(flags);
    else
        lastError_ = E_NO_ERROR;
    return queued + QIODevice::bytesAvailable();
}

qint64 Win_SerialPort::readData(char* data, qint64 maxSize)
{
    QMutexLocker lock(mutex_);
    // Returns whatever ReadSome gives, which may be fewer bytes than maxSize, or none.
    const int64_t n = platform::ReadSome(fd_, data, maxSize);
    if (n < 0) {
        lastError_ = E_READ_FAILED;
        return -1;
    }
    return n;
}

qint64 Win_SerialPort::writeData(const char* data, qint64 maxSize)
{
    QMutexLocker lock(mutex_);
    if (fd_ < 0) {
        lastError_ = E_WRITE_FAILED;
        return -1;
    }
    // Polling writes loop until everything is out. When the driver takes nothing, the write waits
    // up to timeout_ for the device. A failure after some bytes returns that count, and -1 only
    // when nothing went out.
    if (queryMode_ != EventDriven) {
        qint64 done = 0;
        while (done < maxSize) {
            const int64_t n = platform::WriteSome(fd_, data + done, maxSize - done);
            if (n < 0 || (n == 0 && !platform::WaitWritable(fd_, static_cast<int>(timeout_)))) {
                lastError_ = E_WRITE_FAILED;
                return done > 0 ? done : -1;
            }
            done += n;
        }
        return done;
    }

    {
        QWriteLocker counter(&bytesToWriteLock_);
        // The counter grows by the whole request before anything is written.
        bytesToWrite_ += maxSize;
    }
    {
        QMutexLocker pending(&pendingLock_);
        qint64 taken = 0;
        // Bytes go straight to the driver only while nothing is queued, so new data never
        // overtakes older queued data. Example: for 100 bytes of which the driver takes 60, the
        // other 40 are queued and 100 is returned.
        if (pending_.isEmpty()) {
            const int64_t n = platform::WriteSome(fd_, data, maxSize);
            if (n < 0) {
                lastError_ = E_WRITE_FAILED;
                QWriteLocker counter(&bytesToWriteLock_);
                // On failure the request is taken back out of the counter.
                bytesToWrite_ -= maxSize;
                return -1;
            }
            taken = n;
        }
        pending_.append(data + taken, static_cast<int>(maxSize - taken));
    }
    // The reader finishes what the driver could not take and reports the empty queue.
    events_.Wake();
    return maxSize;
}

bool Win_SerialPort::HasPending()
{
    QMutexLocker pending(&pendingLock_);
    return !pending_.isEmpty();
}

// Stops at the first write that takes nothing or fails and returns false, leaving the rest queued.
bool Win_SerialPort::WritePending()
{
    QMutexLocker pending(&pendingLock_);
    while (!pending_.isEmpty()) {
        const int64_t n = platform::WriteSome(fd_, pending_.constData(), pending_.size());
        if (n <= 0)
            return false;
        pending_.remove(0, static_cast<int>(n));
    }
    return true;
}

void Win_SerialPort::FinishPending()
{
    QMutexLocker pending(&pendingLock_);
    while (!pending_.isEmpty()) {
        const int64_t n = platform::WriteSome(fd_, pending_.constData(), pending_.size());
        if (n < 0)
            break;
        if (n == 0) {
            // A timeout of zero or less would not wait at all, so 500 ms is used instead.
            if (!platform::WaitWritable(fd_, static_cast<int>(timeout_ > 0 ? timeout_ : 500)))
                break; // the other side takes nothing more: give up rather than hang
            continue;
        }
        pending_.remove(0, static_cast<int>(n));
    }
    // Whatever could not be written is dropped, so a flush never leaves bytes queued.
    pending_.clear();
}

void Win_SerialPort::flush()
{
    QMutexLocker lock(mutex_);
    if (fd_ < 0)
        return;
    FinishPending();
    // Queued bytes go to the driver first; only then is the device's output drained.
    platform::DrainOutput(fd_);
}

void Win_SerialPort::ungetChar(char)
{
    qWarning("Win_SerialPort: ungetChar() called on an unbuffered sequential device - operation is "
             "meaningless");
}

void Win_SerialPort::translateError(unsigned long flags)
{
    // With several flags set, the first in this order wins; flags outside the list leave
    // lastError_ as it was.
    if (flags & platform::kCeBreak)
        lastError_ = E_BREAK_CONDITION;
    else if (flags & platform::kCeFrame)
        lastError_ = E_FRAMING_ERROR;
    else if (flags & platform::kCeIoe)
        lastError_ = E_IO_ERROR;
    else if (flags & platform::kCeMode)
        lastError_ = E_INVALID_FD;
    else if (flags & platform::kCeOverrun)
        lastError_ = E_BUFFER_OVERRUN;
    else if (flags & platform::kCeRxParity)
        lastError_ = E_RECEIVE_PARITY_ERROR;
    else if (flags & platform::kCeRxOver)
        lastError_ = E_RECEIVE_OVERFLOW;
    else if (flags & platform::kCeTxFull)
        lastError_ = E_TRANSMIT_OVERFLOW;
}

void Win_SerialPort::setDtr(bool on)
{
    QMutexLocker lock(mutex_);
    if (fd_ >= 0)
        platform::SetModemLine(fd_, platform::kDtr, on);
}

void Win_SerialPort::setRts(bool on)
{
    QMutexLocker lock(mutex_);
    if (fd_ >= 0)
        platform::SetModemLine(fd_, platform::kRts, on);
}

unsigned long Win_SerialPort::lineStatus()
{
    QMutexLocker lock(mutex_);
    if (fd_ < 0)
        return 0;
    const unsigned long status = platform::ModemStatus(fd_);
    // Maps the platform's modem bits onto the LS_ bits; any other status bits are dropped.
    unsigned long bits = 0;
    if (status & platform::kMsCtsOn)
        bits |= LS_CTS;
    if (status & platform::kMsDsrOn)
        bits |= LS_DSR;
    if (status & platform::kMsRlsdOn)
        bits |= LS_DCD;
    if (status & platform::kMsRingOn)
        bits |= LS_RI;
    return bits;
}

// ---- line settings ----

void Win_SerialPort::WriteConfig()
{
    if (fd_ >= 0)
        platform::WriteLineSettings(fd_, config_);
}

void Win_SerialPort::ApplyBaudRate(int code)
{
    // An unknown code leaves config_.rate as it was, but config_ is still written.
    if (const BaudCode* entry = FindBaudCode(*baudTable_, code)) {
        // The warning is printed every time the code is applied, including when the port opens.
        if (entry->message)
            qWarning("%s", entry->message);
        config_.rate = entry->deviceRate;
    }
    WriteConfig();
}

void Win_SerialPort::setBaudRate(int code)
{
    QMutexLocker lock(mutex_);
    if (code != baudRate_) {
        const BaudCode* entry = FindBaudCode(*baudTable_, code);
        // The kept code may differ from the one asked for: code 9 is kept as 8. The device still
        // gets the requested code's rate. A code the table lacks is kept unchanged.
        baudRate_ = entry ? entry->storedAs : code;
    }
    if (fd_ >= 0)
        ApplyBaudRate(code);
}

bool Win_SerialPort::ApplyDataBits(int code)
{
    // The check reads the stored stop-bit code, not what config_ holds.
    if (code == DATA_5) {
        if (stopBits_ == STOP_2) {
            qWarning("Win_SerialPort: 5 Data bits cannot be used with 2 stop bits.");
            return false;
        }
        config_.dataBits = 5;
    } else if (code >= DATA_6 && code <= DATA_8) {
        if (stopBits_ == STOP_1_5) {
            qWarning("Win_SerialPort: %d Data bits cannot be used with 1.5 stop bits.", code + 5);
            return false;
        }
        // Codes DATA_6 to DATA_8 are 1 to 3, so adding 5 gives 6 to 8 bits.
        config_.dataBits = code + 5;
    } else {
        // Out-of-range codes change nothing and write nothing.
        return false;
    }
    WriteConfig();
    return true;
}

void Win_SerialPort::setDataBits(int code)
{
    QMutexLocker lock(mutex_);
    if (code != dataBits_) {
        // The same pairings that ApplyDataBits refuses leave the stored code as it was. Apply
        // still runs with the new code and prints its warning.
        const bool refused = (code == DATA_5 && stopBits_ == STOP_2) ||
                             (code >= DATA_6 && code <= DATA_8 && stopBits_ == STOP_1_5);
        if (!refused)
            dataBits_ = code;
    }
    if (fd_ >= 0)
        ApplyDataBits(code);
}

void Win_SerialPort::ApplyParity(int code)
{
    switch (code) {
    case PAR_NONE:
        config_.parity = platform::Parity::None;
        break;
    case PAR_ODD:
        config_.parity = platform::Parity::Odd;
        break;
    case PAR_EVEN:
        config_.parity = platform::Parity::Even;
        break;
    case PAR_MARK:
        qWarning("Win_SerialPort Portability Warning:  Mark parity is not supported by POSIX systems");
        config_.parity = platform::Parity::Mark;
        break;
    case PAR_SPACE:
        if (dataBits_ == DATA_8)
            qWarning("Win_SerialPort Portability Warning: Space parity with 8 data bits is not supported by "
                     "POSIX systems.");
        config_.parity = platform::Parity::Space;
        break;
    default:
        // An unknown code leaves config_.parity as it was, and the check below does not apply to
        // it.
        break;
    }
    if (code >= PAR_NONE && code <= PAR_SPACE)
        config_.parityCheck = code != PAR_NONE;
    WriteConfig();
}

void Win_SerialPort::setParity(int code)
{
    QMutexLocker lock(mutex_);
    parity_ = code;
    if (fd_ >= 0)
        ApplyParity(code);
}

bool Win_SerialPort::ApplyStopBits(int code)
{
    switch (code) {
    case STOP_1:
        config_.stopBits = platform::StopBits::One;
        break;
    case STOP_1_5:
        // The portability warning comes before the data-bits check, so it is printed even when the
        // setting is refused.
        qWarning("Win_SerialPort Portability Warning: 1.5 stop bit operation is not supported by POSIX.");
        if (dataBits_ != DATA_5) {
            qWarning("Win_SerialPort: 1.5 stop bits can only be used with 5 data bits");
            return false;
        }
        config_.stopBits = platform::StopBits::OneAndHalf;
        break;
    case STOP_2:
        if (dataBits_ == DATA_5) {
            qWarning("Win_SerialPort: 2 stop bits cannot be used with 5 data bits");
            return false;
        }
        config_.stopBits = platform::StopBits::Two;
        break;
    default:
        return false;
    }
    WriteConfig();
    return true;
}

void Win_SerialPort::setStopBits(int code)
{
    QMutexLocker lock(mutex_);
    if (code != stopBits_) {
        // The same pairings that ApplyStopBits refuses leave the stored code as it was.
        const bool refused =
            (code == STOP_2 && dataBits_ == DATA_5) || (code == STOP_1_5 && dataBits_ != DATA_5);
        if (!refused)
            stopBits_ = code;
    }
    if (fd_ >= 0)
        ApplyStopBits(code);
}

bool Win_SerialPort::ApplyFlowControl(int code)
{
    switch (code) {
    case FLOW_OFF:
        config_.ctsFlow = false;
        config_.xonXoff = false;
        config_.rtsHandshake = false;
        break;
    case FLOW_HARDWARE:
        config_.ctsFlow = true;
        config_.xonXoff = false;
        config_.rtsHandshake = true;
        break;
    case FLOW_XONXOFF:
        config_.ctsFlow = false;
        config_.xonXoff = true;
        config_.rtsHandshake = false;
        break;
    default:
        // An unknown code leaves the flow fields alone and writes nothing.
        return false;
    }
    WriteConfig();
    return true;
}

void Win_SerialPort::setFlowControl(int code)
{
    QMutexLocker lock(mutex_);
    flowControl_ = code;
    if (fd_ >= 0)
        ApplyFlowControl(code);
}

void Win_SerialPort::setTimeout(long ms)
{
    QMutexLocker lock(mutex_);
    timeout_ = ms;
    // Event-driven ports keep returning at once; the values only matter when polling,
    // where they bound how long a write waits for the device.
    readInterval_ = ms;
    // A timeout of -1 gives a read constant of zero rather than a negative one.
    readConstant_ = ms == -1 ? 0 : ms;
    writeMultiplier_ = ms;
}
