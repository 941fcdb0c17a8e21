#pragma once

#include <QElapsedTimer>
#include <QTimer>

// Measures how long the event loop went without turning while it lives: a 10 ms ticker notes
// the longest time between two of its ticks.
class LoopGaps
{
public:
    LoopGaps();
    // The longest time between two ticks so far, in milliseconds.
    qint64 Longest() const { return longest_; }

private:
    QElapsedTimer clock_;
    QTimer ticker_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};
