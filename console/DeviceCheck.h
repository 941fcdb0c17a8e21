#pragma once

#include <QObject>
#include <QTimer>

class QLabel;
class QProgressBar;

// The wait for the controller's EEPROM structure version after the information query:
// a 100 ms tick runs the checking bar as a busy indicator and gives up on its 100th tick.
class DeviceCheck : public QObject
{
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 100;
    static constexpr int kLastCountedTick = 99;

    // The bar and its label are shown while the check runs; not owned.
    DeviceCheck(QProgressBar* bar, QLabel* label, QObject* parent = nullptr);

    // Starts counting from zero with the bar at 0 and shown.
    void Start();
    // Stops the timer, sets the bar to 0 and hides it and its label.
    void Stop();

    bool IsRunning() const { return timer_.isActive(); }
    int Ticks() const { return ticks_; }

signals:
    // The 100th tick came without an answer; the timer has stopped.
    void GaveUp();

public slots:
    void Tick();

private:
    QTimer timer_;
    QProgressBar* bar_;
    QLabel* label_;
    int ticks_ = 0;
};
