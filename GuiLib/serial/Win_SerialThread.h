#pragma once

#include <QThread>

#include <atomic>

class Win_SerialPort;

// Waits for device events of one port and emits the port's signals.
class Win_SerialThread : public QThread
{
    Q_OBJECT
public:
    explicit Win_SerialThread(Win_SerialPort* port);

    void RequestStop() { stop_ = true; }

protected:
    void run() override;

private:
    Win_SerialPort* port_;
    std::atomic<bool> stop_{false};
};
