#pragma once

#include "serial/BaudTable.h"

#include <QIODevice>
#include <QRecursiveMutex>
#include <QString>

// Setting codes kept by a port (the same numbers go to the setters).
enum DataBitsCode { DATA_5 = 0, DATA_6 = 1, DATA_7 = 2, DATA_8 = 3 };
enum ParityCode { PAR_NONE = 0, PAR_ODD = 1, PAR_EVEN = 2, PAR_MARK = 3, PAR_SPACE = 4 };
enum StopBitsCode { STOP_1 = 0, STOP_1_5 = 1, STOP_2 = 2 };
enum FlowCode { FLOW_OFF = 0, FLOW_HARDWARE = 1, FLOW_XONXOFF = 2 };
enum QueryModeCode { Polling = 0, EventDriven = 1 };
enum BaudRateCode {
    BAUD50 = 0,
    BAUD75,
    BAUD110,
    BAUD134,
    BAUD150,
    BAUD200,
    BAUD300,
    BAUD600,
    BAUD1200,
    BAUD1800,
    BAUD2400,
    BAUD4800,
    BAUD9600,
    BAUD14400,
    BAUD19200,
    BAUD38400,
    BAUD56000,
    BAUD57600,
    BAUD76800,
    BAUD115200,
    BAUD128000,
    BAUD256000,
    BAUD230400,
    BAUD460800,
    BAUD921600
};

// Last-error codes.
enum PortError : unsigned long {
    E_NO_ERROR = 0,
    E_INVALID_FD = 1,
    E_NO_MEMORY = 2,
    E_CAUGHT_NON_BLOCKED_SIGNAL = 3,
    E_PORT_TIMEOUT = 4,
    E_INVALID_DEVICE = 5,
    E_BREAK_CONDITION = 6,
    E_FRAMING_ERROR = 7,
    E_IO_ERROR = 8,
    E_BUFFER_OVERRUN = 9,
    E_RECEIVE_OVERFLOW = 10,
    E_RECEIVE_PARITY_ERROR = 11,
    E_TRANSMIT_OVERFLOW = 12,
    E_READ_FAILED = 13,
    E_WRITE_FAILED = 14
};

// Line-status bits of lineStatus().
enum LineStatusBit : unsigned long { LS_CTS = 0x01, LS_DSR = 0x02, LS_DCD = 0x04, LS_RI = 0x08 };

// A serial port as a sequential QIODevice: the name and line settings, the setting
// rules left to the implementation.
class SerialPortBase : public QIODevice
{
    Q_OBJECT
public:
    // baudTable: what each baud code means to this port (not owned, lives for the program).
    explicit SerialPortBase(const BaudTable& baudTable = BridgeBaudTable());
    ~SerialPortBase() override;

    bool isSequential() const override;
    bool atEnd() const override;

    virtual void initSettings();
    virtual void setPortName(const QString& name);
    virtual QString portName() const;
    virtual void setQueryMode(int mode);
    virtual void setBaudRate(int code) = 0;
    virtual int baudRate() const;
    virtual void setDataBits(int code) = 0;
    virtual int dataBits() const;
    virtual void setParity(int code) = 0;
    virtual int parity() const;
    virtual void setStopBits(int code) = 0;
    virtual int stopBits() const;
    virtual void setFlowControl(int code) = 0;
    virtual int flowControl() const;
    virtual void setTimeout(long ms) = 0;
    virtual void flush() = 0;
    // Bytes waiting: the driver's queue plus what QIODevice has buffered.
    qint64 bytesAvailable() const override = 0;
    virtual void ungetChar(char c) = 0;
    // One line, byte by byte, up to maxSize - 1 bytes, NUL-terminated; -1 when maxSize < 2.
    virtual qint64 readLine(char* data, qint64 maxSize);
    using QIODevice::readLine;
    virtual unsigned long lastError() const;
    virtual void translateError(unsigned long flags) = 0;
    virtual void setDtr(bool on) = 0;
    virtual void setRts(bool on) = 0;
    virtual unsigned long lineStatus() = 0;

    int queryMode() const { return queryMode_; }
    const BaudTable& baudTable() const { return *baudTable_; }

signals:
    void dsrChanged(bool on);
    // The device hung up (unplugged, or the other end closed): sent once, from the reader.
    void hungUp();

protected:
    QRecursiveMutex* mutex_ = nullptr;
    QString portName_;
    int baudRate_ = BAUD115200;
    int dataBits_ = DATA_8;
    int parity_ = PAR_NONE;
    int stopBits_ = STOP_1;
    int flowControl_ = FLOW_HARDWARE;
    long timeout_ = 500;
    mutable unsigned long lastError_ = E_NO_ERROR;
    int queryMode_ = EventDriven;
    const BaudTable* baudTable_;
};
