#pragma once

#include <QColor>

namespace morvel_gui_qtlib {

// How a raster crossing of a value is drawn: a circle that grows with the magnitude, red to
// yellow for positive values, blue to cyan for negative ones, black within -10 .. 10.
struct HeatCell
{
    QColor color;
    double radius;
};

// The same colours and sizes as summing the terms 10 .. |value| - 1 one by one, at the same
// cost for every value.
HeatCell HeatCellOf(int value);

} // namespace morvel_gui_qtlib
