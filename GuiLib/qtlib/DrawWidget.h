#pragma once

#include "state/TextHelpers.h"

#include <boost/dynamic_bitset.hpp>

#include <QColor>
#include <QPainterPath>
#include <QWidget>

#include <vector>

namespace morvel_gui_qtlib {

// Keeps touch paths, debug lists or a raster of coloured cells for drawing; it paints
// nothing of its own.
class DrawWidget : public QWidget
{
    Q_OBJECT
public:
    enum Mode { kNone = 0, kTouch = 1, kDebug = 2, kRaster = 3 };

    struct Cell
    {
        float weight = 0;
        QColor color;
    };

    explicit DrawWidget(QWidget* parent = nullptr);

    int mode = kNone;
    // One path per touch slot.
    std::vector<QPainterPath> paths;
    std::vector<int> xList;
    std::vector<int> yList;
    std::vector<std::vector<Cell>> raster;

    // The cell of a raster value: colours as the heat-map crossings, a weight that grows
    // with the magnitude beyond 10.
    static Cell CellOf(int value);

public slots:
    // Extends the path of every slot touching now and before, starts it anew for a slot that
    // begins touching. The previous positions are not read.
    void DrawNormal(const std::vector<TouchPoint>& positions, const boost::dynamic_bitset<>& touching,
                    const std::vector<TouchPoint>& previousPositions,
                    const boost::dynamic_bitset<>& previousTouching);
    // Keeps both lists when both hold values.
    void DrawDebug(const std::vector<int>& x, const std::vector<int>& y);
    void DrawRaster(const std::vector<std::vector<int>>& rows);
};

} // namespace morvel_gui_qtlib
