/*
 * Reads whatever the port holds into a fixed array and hands it to a ReceiveBuffer that collects
 * lines into lines_. A read that is too large, or that the buffer has no room for, discards the
 * lines and the buffer and turns the overflow label red and yellow.
 */
#include "qtlib/QtSerialPortWindow.h"

#include <QIODevice>
#include <QLabel>

namespace morvel_gui_qtlib {

const char QtSerialPortWindow::kOverflowStyle[] = "background:red; color:yellow; border-style:flat";

QtSerialPortWindow::QtSerialPortWindow(QIODevice* port, QWidget* parent)
    : QWidget(parent), port_(port), overflow_(new QLabel(this))
{
}

void QtSerialPortWindow::ReadDeviceData() {}

void QtSerialPortWindow::ReadSerialPort()
{
    if (!port_ || port_->bytesAvailable() <= 0)
        return;
    // Reads at most the buffer's size, even when more bytes wait.
    const qint64 count = port_->read(read_, ReceiveBuffer::kSize);
    // This window takes a read whole or not at all.
    if (count >= kOverflowRead || (count > 0 && count > buffer_.Room())) {
        lines_.clear();
        buffer_.Reset();
        overflow_->setStyleSheet(QString::fromLatin1(kOverflowStyle));
        return;
    }
    buffer_.Take(read_, count, lines_);
}

} // namespace morvel_gui_qtlib
