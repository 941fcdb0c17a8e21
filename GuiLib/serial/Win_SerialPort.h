#pragma once

#include "platform/PortEvents.h"
#include "platform/SerialDevice.h"
#include "serial/SerialPortBase.h"

#include <QByteArray>
#include <QMutex>
#include <QReadWriteLock>

#include <atomic>

class Win_SerialThread;

// What open does about flow control. The console's port applies its stored flow code (its
// device then sets XON/XOFF). The bootloader downloader's port turns XON/XOFF off and keeps
// the driver's hardware handshake: a bootloader that does not drive CTS would otherwise
// receive nothing.
enum class OpenFlow { StoredCode, DriverHandshake };

// The serial port on a termios device, with a reader thread that turns device events
// into readyRead, bytesWritten and dsrChanged. Writes return at once: what the driver
// cannot take yet is kept and finished by the reader thread, in order.
class Win_SerialPort : public SerialPortBase
{
    Q_OBJECT
    friend class Win_SerialThread;

public:
    explicit Win_SerialPort(const BaudTable& baudTable = BridgeBaudTable(),
                            OpenFlow openFlow = OpenFlow::StoredCode);
    ~Win_SerialPort() override;

    bool open(OpenMode mode) override;
    void close() override;
    qint64 size() const override;
    qint64 bytesToWrite() const override;
    bool waitForReadyRead(int msecs) override;

    void setBaudRate(int code) override;
    void setDataBits(int code) override;
    void setParity(int code) override;
    void setStopBits(int code) override;
    void setFlowControl(int code) override;
    void setTimeout(long ms) override;
    void flush() override;
    qint64 bytesAvailable() const override;
    void ungetChar(char c) override;
    void translateError(unsigned long flags) override;
    void setDtr(bool on) override;
    void setRts(bool on) override;
    unsigned long lineStatus() override;

    // True while the reader thread runs (it stops on close and when the device is lost).
    bool readerRunning() const;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    void ApplyBaudRate(int code);
    bool ApplyDataBits(int code);
    bool ApplyStopBits(int code);
    void ApplyParity(int code);
    bool ApplyFlowControl(int code);
    void WriteConfig();
    // Reader thread: hands kept output to the driver; true when nothing is kept any more.
    bool WritePending();
    bool HasPending();
    // Writes kept output out on the calling thread, giving up after a stall of timeout_ ms.
    void FinishPending();

    const OpenFlow openFlow_;
    int fd_ = -1;
    platform::LineSettings config_;
    long readInterval_ = 0, readConstant_ = 0, writeMultiplier_ = 0;
    platform::PortEvents events_;
    mutable platform::LineErrorCounts errorCounts_;

    mutable QReadWriteLock bytesToWriteLock_;
    qint64 bytesToWrite_ = 0;
    QMutex pendingLock_;
    QByteArray pending_;

    Win_SerialThread* thread_;
};
