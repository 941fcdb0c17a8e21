/*
 * Starts the clock and a 10 ms ticker whose slot keeps the largest time since the previous tick.
 * last_ starts at 0, so the first gap is measured from clock start.
 */
#include "support/LoopGaps.h"

#include <algorithm>

LoopGaps::LoopGaps()
{
    QObject::connect(&ticker_, &QTimer::timeout, [this] {
        longest_ = std::max(longest_, clock_.elapsed() - last_);
        last_ = clock_.elapsed();
    });
    clock_.start();
    ticker_.start(10);
}
