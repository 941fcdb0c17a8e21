/*
 * Draws one rectangle per column and row of the grid source and repaints them from the source's
 * list of failed cells. Init creates the rectangles once through Layout(true), stored as
 * cells[column][row]. Each Update runs Layout(false), which fits every rectangle to the current
 * scene rectangle and resets it to the sound brush, then blackens each listed failed cell. A cell
 * that has dropped out of the failed list therefore turns green again on the next Update.
 */
#include "qtlib/OpenShortScene.h"

#include "qtlib/ScenePens.h"
#include "state/OpenShortGrid.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsScene>

namespace morvel_gui_qtlib {

namespace {
const QColor kSound(0, 100, 0, 160);
const QColor kFailed(0, 0, 0, 255);
// kBorder is the total margin taken from the scene size before dividing it into cells, kOrigin
// offsets the first cell and kGap shrinks each cell. Example: a scene 460 wide with 4 columns
// gives cw = (460 - 60) / 4 = 100, so column 1 starts at x 132 and is 96 wide.
constexpr double kBorder = 60;
constexpr double kOrigin = 32;
constexpr double kGap = 4;
} // namespace

OpenShortScene::OpenShortScene(QGraphicsScene* scene, morvel_gui::OpenShortGrid* source)
    : Scene(scene), source(source)
{
}

void OpenShortScene::Init()
{
    Layout(true);
}

void OpenShortScene::Layout(bool create)
{
    // A grid with no columns or rows would divide by zero; no cells are created, so Update later
    // finds none to paint.
    if (!source || source->columnCount <= 0 || source->rowCount <= 0)
        return;
    const QRectF area = scene->sceneRect();
    const double cw = (area.width() - kBorder) / source->columnCount;
    const double ch = (area.height() - kBorder) / source->rowCount;
    const auto cell = [&](size_t c, size_t r) {
        return QRectF(c * cw + kOrigin, r * ch + kOrigin, cw - kGap, ch - kGap);
    };
    if (create) {
        for (size_t c = 0; c < size_t(source->columnCount); ++c) {
            std::vector<QGraphicsRectItem*> column;
            for (size_t r = 0; r < size_t(source->rowCount); ++r)
                column.push_back(scene->addRect(cell(c, r), OpenShortBarPenGreen, QBrush(kSound)));
            cells.push_back(column);
        }
        return;
    }
    // Re-layout walks the stored cells, not the source's current counts, so the cell count stays
    // as Init made it.
    for (size_t c = 0; c < cells.size(); ++c) {
        for (size_t r = 0; r < cells[c].size(); ++r) {
            cells[c][r]->setRect(cell(c, r));
            cells[c][r]->setBrush(QBrush(kSound));
        }
    }
}

void OpenShortScene::Update()
{
    if (!source)
        return;
    Layout(false);
    const std::vector<std::pair<int, int>> failed = source->FailedCells;
    for (const auto& [c, r] : failed) {
        // Negative or out-of-range coordinates in the failed list are skipped.
        if (c < 0 || r < 0 || size_t(c) >= cells.size() || size_t(r) >= cells[size_t(c)].size())
            continue;
        cells[size_t(c)][size_t(r)]->setBrush(QBrush(kFailed));
    }
}

} // namespace morvel_gui_qtlib
