/*
 * Gives every port the defaults, accessors and line reading that do not depend on the device;
 * size(), bytesAvailable() and readData() come from the subclass. The port points at a baud table
 * it does not own.
 */
#include "serial/SerialPortBase.h"

SerialPortBase::SerialPortBase(const BaudTable& baudTable)
    : portName_(QStringLiteral("/dev/ttyS0")), baudTable_(&baudTable)
{
    initSettings();
}

SerialPortBase::~SerialPortBase()
{
    // initSettings creates mutex_, and the port owns it.
    delete mutex_;
}

bool SerialPortBase::isSequential() const
{
    return true;
}

bool SerialPortBase::atEnd() const
{
    // atEnd asks the subclass's size(), so it follows the driver's input queue.
    return size() == 0;
}

void SerialPortBase::initSettings()
{
    baudRate_ = BAUD115200;
    dataBits_ = DATA_8;
    parity_ = PAR_NONE;
    stopBits_ = STOP_1;
    flowControl_ = FLOW_HARDWARE;
    timeout_ = 500;
    // A repeated initSettings keeps the existing mutex rather than making a second one.
    if (!mutex_)
        mutex_ = new QRecursiveMutex;
    setOpenMode(QIODevice::NotOpen);
}

void SerialPortBase::setPortName(const QString& name)
{
    portName_ = name;
}

QString SerialPortBase::portName() const
{
    return portName_;
}

void SerialPortBase::setQueryMode(int mode)
{
    queryMode_ = mode;
}

int SerialPortBase::baudRate() const
{
    return baudRate_;
}

int SerialPortBase::dataBits() const
{
    return dataBits_;
}

int SerialPortBase::parity() const
{
    return parity_;
}

int SerialPortBase::stopBits() const
{
    return stopBits_;
}

int SerialPortBase::flowControl() const
{
    return flowControl_;
}

unsigned long SerialPortBase::lastError() const
{
    return lastError_;
}

qint64 SerialPortBase::readLine(char* data, qint64 maxSize)
{
    if (maxSize < 2)
        return -1;
    const qint64 available = bytesAvailable();
    qint64 count = 0;
    // Reading stops after a newline, which is kept. It also stops at maxSize - 1 bytes, at the
    // count available on entry, or when a read gives no byte. Example: with maxSize 4 and "ab\ncd"
    // waiting, the buffer gets "ab\n" and 3 is returned.
    while (count < available && count < maxSize - 1) {
        char c;
        if (readData(&c, 1) != 1)
            break;
        data[count++] = c;
        if (c == '\n')
            break;
    }
    data[count] = '\0';
    return count;
}
