#include "qtlib/RasterGrid.h"

#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>

namespace morvel_gui_qtlib {

double RasterGrid::Step(double length, double count)
{
    // count lines span the length with count - 1 gaps: a length of 600 with 7 columns gives a step
    // of 100. With one line or fewer the step is 0, which puts the line on the margin.
    return count > 1 ? length / (count - 1) : 0;
}

void RasterGrid::Layout(QGraphicsScene* scene, double columns, double rows, bool create, const QPen& pen,
                        const QBrush& labelBrush)
{
    const QRectF area = scene->sceneRect();
    const double w = area.width() - 2 * kMargin;
    const double h = area.height() - 2 * kMargin;
    const double stepX = Step(w, columns);
    const double stepY = Step(h, rows);
    const auto label = [&](int number, double x, double y) {
        QGraphicsSimpleTextItem* text = scene->addSimpleText(QString::number(number));
        text->setBrush(labelBrush);
        text->setPos(x, y);
        return text;
    };
    for (int r = 0; r < rows; ++r) {
        // Each line is drawn half a unit before its grid position, and its label 10 units before
        // it.
        const double y = r * stepY - 0.5 + kMargin;
        const double labelY = r * stepY - 10 + kMargin;
        if (create) {
            rowLines.push_back(scene->addLine(kMargin, y, w + kMargin, y, pen));
            // Row 0 has no label, so rowLabels[r - 1] holds the label of row r; the update branch
            // indexes it the same way.
            if (r >= 1)
                rowLabels.push_back(label(r, 15, labelY));
            continue;
        }
        if (size_t(r) < rowLines.size())
            rowLines[size_t(r)]->setLine(kMargin, y, w + kMargin, y);
        if (r >= 1 && size_t(r - 1) < rowLabels.size())
            rowLabels[size_t(r - 1)]->setPos(15, labelY);
    }
    for (int c = 0; c < columns; ++c) {
        const double x = c * stepX - 0.5 + kMargin;
        const double labelX = c * stepX - 10 + kMargin;
        if (create) {
            columnLines.push_back(scene->addLine(x, kMargin, x, h + kMargin, pen));
            if (c >= 1)
                columnLabels.push_back(label(c, labelX, 15));
            continue;
        }
        if (size_t(c) < columnLines.size())
            columnLines[size_t(c)]->setLine(x, kMargin, x, h + kMargin);
        // Column labels follow the same offset-by-one indexing as row labels.
        if (c >= 1 && size_t(c - 1) < columnLabels.size())
            columnLabels[size_t(c - 1)]->setPos(labelX, 15);
    }
}

void RasterGrid::SetVisible(bool visible)
{
    for (QGraphicsLineItem* line : rowLines)
        line->setVisible(visible);
    for (QGraphicsSimpleTextItem* text : rowLabels)
        text->setVisible(visible);
    for (QGraphicsLineItem* line : columnLines)
        line->setVisible(visible);
    for (QGraphicsSimpleTextItem* text : columnLabels)
        text->setVisible(visible);
}

} // namespace morvel_gui_qtlib
