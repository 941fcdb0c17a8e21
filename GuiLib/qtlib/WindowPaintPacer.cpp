#include "qtlib/WindowPaintPacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace morvel_gui_qtlib {

WindowPaintPacer::WindowPaintPacer(QWidget* window) : QObject(window), window_(window)
{
    window_->installEventFilter(this);
}

bool WindowPaintPacer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_ || event->type() != QEvent::UpdateRequest || releasing_)
        return false;
    // Held back: the window keeps its marked regions and asks no more until it has painted.
    return !pacer_.TryNow();
}

void WindowPaintPacer::Release()
{
    releasing_ = true;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window_, &request);
    releasing_ = false;
}

} // namespace morvel_gui_qtlib
