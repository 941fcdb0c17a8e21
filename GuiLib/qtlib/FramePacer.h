#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

namespace morvel_gui_qtlib {

// Runs a drawing routine at most once per display frame however often it is asked for: the
// first request after a quiet frame draws at the next pass of the event loop, later ones wait
// for the frame to end. What is drawn is whatever is current then, so the latest content wins.
class FramePacer : public QObject
{
    Q_OBJECT
public:
    explicit FramePacer(std::function<void()> draw, QObject* parent = nullptr);

    void Request();
    // True, and counted as drawn, when a draw may happen right now; otherwise requests one.
    bool TryNow();
    bool Pending() const { return timer_.isActive(); }
    // Draws now what is pending (before reading back what was drawn).
    void Flush();

    // One frame of the primary screen, in milliseconds.
    static int FrameMs();

private:
    void Draw();

    std::function<void()> draw_;
    QTimer timer_;
    QElapsedTimer lastDraw_;
};

} // namespace morvel_gui_qtlib
