/*
 * Paces a drawing callback with a single-shot precise timer measured from the last draw; TryNow
 * lets callers that draw themselves claim a frame.
 */
#include "qtlib/FramePacer.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace morvel_gui_qtlib {

FramePacer::FramePacer(std::function<void()> draw, QObject* parent) : QObject(parent), draw_(std::move(draw))
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &FramePacer::Draw);
}

int FramePacer::FrameMs()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double rate = screen ? screen->refreshRate() : 60.0;
    // A screen that reports nonsense gets the common 60 Hz.
    if (!(rate >= 20.0 && rate <= 500.0))
        return 16;
    // 144 Hz gives lround(6.94) = 7 ms; the negated range test above also sends NaN to 16.
    return std::max(2, int(std::lround(1000.0 / rate)));
}

void FramePacer::Request()
{
    if (timer_.isActive())
        return;
    // Never drawn counts as a full frame ago, so the timer fires at the next event-loop pass;
    // drawn 5 ms ago at 16 ms, it waits 11.
    const qint64 since = lastDraw_.isValid() ? lastDraw_.elapsed() : FrameMs();
    timer_.start(int(std::max<qint64>(0, FrameMs() - since)));
}

bool FramePacer::TryNow()
{
    if (!timer_.isActive() && (!lastDraw_.isValid() || lastDraw_.elapsed() >= FrameMs())) {
        lastDraw_.restart();
        return true;
    }
    Request();
    return false;
}

void FramePacer::Flush()
{
    if (!timer_.isActive())
        return;
    timer_.stop();
    Draw();
}

void FramePacer::Draw()
{
    lastDraw_.restart();
    draw_();
}

} // namespace morvel_gui_qtlib
