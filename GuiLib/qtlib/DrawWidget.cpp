/*
 * Turns touch reports, debug lists and raster rows into the state kept for painting: per-slot
 * paths, copied X/Y lists or rows of weighted, coloured cells. Each entry point sets mode to tell
 * the painter which one to draw.
 */
#include "qtlib/DrawWidget.h"

#include "qtlib/HeatCell.h"

namespace morvel_gui_qtlib {

namespace {
constexpr int kDead = 10;
constexpr float kPositiveWeight = 0.08f;
constexpr float kNegativeWeight = 0.005f;
} // namespace

DrawWidget::DrawWidget(QWidget* parent) : QWidget(parent) {}

// Weight stays 0 within -10 .. 10; 15 gives 0.08 * 5 = 0.4 and -30 gives 0.005 * 20 = 0.1. The
// value is widened before negation so INT_MIN does not overflow.
DrawWidget::Cell DrawWidget::CellOf(int value)
{
    Cell cell;
    cell.color = HeatCellOf(value).color;
    // One step per term of 10 .. |value| - 1, counted at once.
    if (value > kDead)
        cell.weight = kPositiveWeight * float(value - kDead);
    else if (value < -kDead)
        cell.weight = kNegativeWeight * float(-(long long)value - kDead);
    return cell;
}

void DrawWidget::DrawNormal(const std::vector<TouchPoint>& positions, const boost::dynamic_bitset<>& touching,
                            const std::vector<TouchPoint>&, const boost::dynamic_bitset<>& previousTouching)
{
    mode = kTouch;
    if (paths.size() < touching.size())
        paths.resize(touching.size());
    for (size_t i = 0; i < touching.size() && i < positions.size(); ++i) {
        if (!touching[i])
            continue;
        const QPointF at(positions[i].x, positions[i].y);
        if (i < previousTouching.size() && previousTouching[i])
            paths[i].lineTo(at);
        else
            paths[i].moveTo(at);
    }
    // update() lets Qt merge the paints of several reports; DrawDebug and DrawRaster repaint at
    // once.
    update();
}

void DrawWidget::DrawDebug(const std::vector<int>& x, const std::vector<int>& y)
{
    if (x.empty() || y.empty())
        return;
    xList = x;
    yList = y;
    mode = kDebug;
    repaint();
}

void DrawWidget::DrawRaster(const std::vector<std::vector<int>>& rows)
{
    raster.clear();
    for (const std::vector<int>& row : rows) {
        std::vector<Cell> cells;
        cells.reserve(row.size());
        for (int v : row)
            cells.push_back(CellOf(v));
        raster.push_back(std::move(cells));
    }
    mode = kRaster;
    repaint();
}

} // namespace morvel_gui_qtlib
