/*
 * Drives a QTimer whose ticks advance the progress bar and count up. Start resets the count and
 * shows the bar, Stop hides it, and once the count reaches its limit the next tick stops the timer
 * and emits GaveUp.
 */
#include "console/DeviceCheck.h"

#include <QLabel>
#include <QProgressBar>

DeviceCheck::DeviceCheck(QProgressBar* bar, QLabel* label, QObject* parent)
    : QObject(parent), bar_(bar), label_(label)
{
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &DeviceCheck::Tick);
}

void DeviceCheck::Start()
{
    ticks_ = 0;
    timer_.start();
    bar_->setValue(0);
    label_->show();
    bar_->show();
}

void DeviceCheck::Stop()
{
    timer_.stop();
    bar_->setValue(0);
    label_->hide();
    bar_->hide();
}

void DeviceCheck::Tick()
{
    // Ticks 1 to 99 each raise the count by one; the 100th finds 99, gives up, and still moves the
    // bar once.
    const bool givingUp = ticks_ >= kLastCountedTick;
    if (!givingUp)
        ++ticks_;
    else
        timer_.stop();
    // Busy indicator: 0..99 and round again.
    bar_->setValue((bar_->value() + 1) % 100);
    if (givingUp)
        emit GaveUp();
}
