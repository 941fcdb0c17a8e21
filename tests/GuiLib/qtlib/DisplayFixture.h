/*
 * Shared rig for the qtlib scene tests. ViewRig shows a display view of a given size, hands it and
 * a log view to the widgets, and builds a window bridge over them. Set writes a setting into the
 * bridge, Current fetches the view's scene as a given type, and Render paints the scene alone;
 * Feed passes one line to any state.
 */
#pragma once

#include "qtlib/DisplayView.h"
#include "qtlib/QtWindowImp.h"
#include "qtlib/WindowWidgets.h"
#include "state/ConfigParameter.h"
#include "state/State.h"

#include <boost/pointer_cast.hpp>

#include <QApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QTextEdit>

#include <string>

namespace qtlib_test {

// A display view of a given size with its log view and the window bridge on them.
struct ViewRig
{
    // bridge is declared last, so widgets, log and view exist before it is built; processEvents
    // lets the shown view take its size.
    ViewRig(int w, int h)
    {
        widgets.SetLog(&log);
        widgets.SetView(&view);
        view.resize(w, h);
        view.show();
        QApplication::processEvents();
    }

    void Set(const char* name, const char* value)
    {
        bridge.settings.InsertOrReplace(ConfigParameter(name, value));
    }

    template <typename SceneT> boost::shared_ptr<SceneT> Current() const
    {
        // Null when no scene is current or it has another type.
        return boost::dynamic_pointer_cast<SceneT>(view.CurrentScene());
    }

    // What the graphics scene draws, without the logo background.
    QImage Render()
    {
        // Only the scene is rendered into a transparent image, so the view's logo brush is left
        // out.
        const QRectF area = view.scene()->sceneRect();
        QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        view.scene()->render(&painter, QRectF(QPointF(0, 0), area.size()), area);
        return image;
    }

    WindowWidgets widgets;
    QTextEdit log;
    morvel_gui_qtlib::DisplayView view;
    morvel_gui_qtlib::QtWindowImp bridge{&widgets};
};

inline void Feed(morvel_gui::State& state, const std::string& line)
{
    state.HandleLine(line.c_str());
}

} // namespace qtlib_test
