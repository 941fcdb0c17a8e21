#pragma once

#include "qtlib/FramePacer.h"

#include <QObject>

class QWidget;

namespace morvel_gui_qtlib {

// Paints a window at most once per display frame. Its widgets still mark what changed as
// often as they like; the window's one paint request of a frame is held back until the frame
// ends and then paints everything marked, as it is at that moment. Lives as long as the window.
class WindowPaintPacer : public QObject
{
    Q_OBJECT
public:
    explicit WindowPaintPacer(QWidget* window);

    bool Pending() const { return pacer_.Pending(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Release();

    QWidget* window_;
    FramePacer pacer_{[this] { Release(); }};
    bool releasing_ = false;
};

} // namespace morvel_gui_qtlib
