#pragma once

#include <QBrush>
#include <QPen>

#include <vector>

class QGraphicsLineItem;
class QGraphicsScene;
class QGraphicsSimpleTextItem;

namespace morvel_gui_qtlib {

// The numbered grid of the crossing scenes: crossing (row r, column c) lies at
// (30 + c * stepX, 30 + r * stepY) on a drawing area inset by 30 on every side.
struct RasterGrid
{
    static constexpr double kMargin = 30;

    // The step between columns (or rows) of count lines over length; 0 for fewer than two
    // lines, which all lie on the margin then.
    static double Step(double length, double count);

    RasterGrid(std::vector<QGraphicsLineItem*>& rowLines, std::vector<QGraphicsLineItem*>& columnLines,
               std::vector<QGraphicsSimpleTextItem*>& rowLabels,
               std::vector<QGraphicsSimpleTextItem*>& columnLabels)
        : rowLines(rowLines), columnLines(columnLines), rowLabels(rowLabels), columnLabels(columnLabels)
    {
    }

    // Creates (create) or moves the lines and labels for columns x rows on the scene's area.
    void Layout(QGraphicsScene* scene, double columns, double rows, bool create, const QPen& pen,
                const QBrush& labelBrush);
    void SetVisible(bool visible);

    std::vector<QGraphicsLineItem*>& rowLines;
    std::vector<QGraphicsLineItem*>& columnLines;
    std::vector<QGraphicsSimpleTextItem*>& rowLabels;
    std::vector<QGraphicsSimpleTextItem*>& columnLabels;
};

} // namespace morvel_gui_qtlib
