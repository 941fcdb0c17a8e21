#pragma once

#include "state/ReceiveBuffer.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <string>
#include <vector>

class QIODevice;
class QLabel;

namespace morvel_gui_qtlib {

// A window that reads the bridge port itself and cuts what arrives into lines. It hands the
// lines to nobody; they wait in Lines() until the next read.
class QtSerialPortWindow : public QWidget
{
    Q_OBJECT
public:
    // port is not owned.
    explicit QtSerialPortWindow(QIODevice* port, QWidget* parent = nullptr);

    const std::vector<std::string>& Lines() const { return lines_; }
    // Turns red and yellow when a read was dropped.
    QLabel* OverflowIndicator() const { return overflow_; }

    static const char kOverflowStyle[];
    // A read this large means the window fell behind.
    static constexpr qint64 kOverflowRead = 4096;

signals:
    void SignalsDeviceArrival(QStringList& ports);
    void SignalsDeviceEmoveComplete(QStringList& ports, QString port);

public slots:
    void ReadDeviceData();
    // Reads what the port holds, keeping every byte; a read of 4096 bytes or more, or a line
    // that would outgrow the buffer, is dropped and shown as an overflow.
    void ReadSerialPort();

private:
    QIODevice* port_;
    QLabel* overflow_;
    char read_[ReceiveBuffer::kSize];
    ReceiveBuffer buffer_{ReceiveBuffer::Keep::Everything};
    std::vector<std::string> lines_;
};

} // namespace morvel_gui_qtlib
