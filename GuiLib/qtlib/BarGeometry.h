#pragma once

#include <QGraphicsScene>
#include <QRectF>

#include <algorithm>
#include <cstddef>

namespace morvel_gui_qtlib {

// The drawing area of a bar scene, read afresh at every call.
struct BarArea
{
    explicit BarArea(const QGraphicsScene* scene)
    {
        const QRectF rect = scene->sceneRect();
        w = rect.width();
        h = rect.height();
        cx = w * 0.5;
        cy = h * 0.5;
    }
    double w, h, cx, cy;
};

// The integer half of a value, truncated toward zero.
inline int IntegerHalf(int value)
{
    return value / 2;
}

// How many indexes every one of the lists holds: a redraw between frames may find lists of
// different lengths, and visits only the indexes they all have.
template <typename A, typename B> size_t Common(const A& a, const B& b)
{
    return std::min(size_t(a.size()), size_t(b.size()));
}
template <typename A, typename B, typename... Rest> size_t Common(const A& a, const B& b, const Rest&... rest)
{
    return std::min(Common(a, b), Common(b, rest...));
}

} // namespace morvel_gui_qtlib
