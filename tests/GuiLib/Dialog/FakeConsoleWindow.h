#pragma once

#include <QWidget>

// Stands in for the console window as the parent of a port dialog: it tells of a lost port.
class FakeConsoleWindow : public QWidget
{
    Q_OBJECT
signals:
    void SignalDeviceDisconnect();
};
