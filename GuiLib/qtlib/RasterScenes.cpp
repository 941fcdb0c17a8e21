/*
 * Draws raster frames as heat maps and flag grids on a graphics scene. Init takes the grid size
 * from the state's first frame: columns from the first row, rows from the row count. It then
 * creates one ellipse per crossing and calls Layout(true), which builds the lines and labels
 * through RasterGrid. Update moves the grid to the current scene size and redraws each crossing
 * from the state's current rows. MultiFingerLiftScene adds per-crossing value texts,
 * QualificationScene adds two ring markers, and MultiFingerScene rebuilds its dots on every
 * update.
 */
#include "qtlib/RasterScenes.h"

#include "qtlib/HeatCell.h"
#include "qtlib/RasterGrid.h"
#include "qtlib/ScenePens.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>

#include <algorithm>

namespace morvel_gui_qtlib {

namespace {
// Same inset as the grid, so cells, markers and texts line up with its lines.
constexpr double kMargin = RasterGrid::kMargin;

// For example, a scene rect 400 wide leaves 340; a rect narrower than 60 gives a negative width,
// which HasArea rejects.
double InnerWidth(const QGraphicsScene* scene)
{
    return scene->sceneRect().width() - 2 * kMargin;
}
double InnerHeight(const QGraphicsScene* scene)
{
    return scene->sceneRect().height() - 2 * kMargin;
}
} // namespace

RasterScene::RasterScene(QGraphicsScene* scene, morvel_gui::State* state) : StateScene(scene, state) {}

// Recomputed on each call, so the step follows a resized scene while the count stays as Init set
// it.
double RasterScene::StepX() const
{
    return RasterGrid::Step(InnerWidth(scene), cellColumns);
}

double RasterScene::StepY() const
{
    return RasterGrid::Step(InnerHeight(scene), cellRows);
}

bool RasterScene::HasArea() const
{
    return InnerWidth(scene) > 0 && InnerHeight(scene) > 0;
}

// RasterGrid only holds references to these four vectors, so the items it creates stay in this
// scene's members after the temporary is gone.
void RasterScene::Layout(bool create)
{
    RasterGrid(rowLines, columnLines, rowLabels, columnLabels)
        .Layout(scene, cellColumns, cellRows, create, RasterGridPen, QBrush(Qt::lightGray));
}

// Must run before Update draws anything, because DrawCell skips any crossing that this table
// lacks; a state with no rows gives a 0 x 0 grid.
void RasterScene::Init()
{
    if (!state)
        return;
    const auto& rows = state->rows;
    cellColumns = rows.empty() ? 0 : double(rows.front().size());
    cellRows = double(rows.size());
    const double stepX = StepX();
    const double stepY = StepY();
    for (int r = 0; r < cellRows; ++r) {
        std::vector<QGraphicsEllipseItem*> row;
        for (int c = 0; c < cellColumns; ++c)
            row.push_back(scene->addEllipse(c * stepX - 0.5 + kMargin, r * stepY - 0.5 + kMargin, 1, 1,
                                            QPen(), QBrush()));
        cells.push_back(std::move(row));
    }
    // The grid is added after the cells, so with equal z values its lines stack above them.
    Layout(true);
}

void RasterScene::DrawCell(int value, int row, int column, double stepX, double stepY)
{
    // Indices outside the table are ignored, because later frames may differ in size from the grid
    // built by Init.
    if (row < 0 || size_t(row) >= cells.size() || column < 0 || size_t(column) >= cells[size_t(row)].size())
        return;
    // For example, radius 4 at row 2, column 3 with steps 10 and 20 gives the rect (3*20 - 4 + 30,
    // 2*10 - 4 + 30, 8, 8) = (86, 46, 8, 8).
    const HeatCell look = HeatCellOf(value);
    const double r = look.radius;
    QGraphicsEllipseItem* cell = cells[size_t(row)][size_t(column)];
    cell->setRect(column * stepX - r + kMargin, row * stepY - r + kMargin, 2 * r, 2 * r);
    cell->setPen(QPen(look.color, 0));
    cell->setBrush(QBrush(look.color));
}

void RasterScene::DrawFrame()
{
    const double stepX = StepX();
    const double stepY = StepY();
    const auto& rows = state->rows;
    // Only crossings present in both the frame and the cell table are drawn.
    const size_t rowCount = std::min(rows.size(), cells.size());
    for (size_t r = 0; r < rowCount; ++r) {
        const size_t columns = std::min(rows[r].size(), cells[r].size());
        for (size_t c = 0; c < columns; ++c)
            DrawCell(rows[r][c], int(r), int(c), stepX, stepY);
    }
}

void RasterScene::Update()
{
    if (!state)
        return;
    // The grid is moved before the area check, so it follows the size even when no cells are
    // drawn.
    Layout(false);
    if (!HasArea())
        return;
    RasterGrid(rowLines, columnLines, rowLabels, columnLabels).SetVisible(visible);
    DrawFrame();
}

// lift is null when the state is not a TuneMultiFingerLift; Update then uses threshold 0.
MultiFingerLiftScene::MultiFingerLiftScene(QGraphicsScene* scene, morvel_gui::State* state)
    : RasterScene(scene, state), lift(dynamic_cast<const morvel_gui::TuneMultiFingerLift*>(this->state))
{
}

void MultiFingerLiftScene::Layout(bool create)
{
    RasterScene::Layout(create);
    if (!create)
        return;
    const double stepX = StepX();
    const double stepY = StepY();
    // The loop runs column by column but pushes onto each row, so row r ends up holding its texts
    // in column order.
    valueTexts.assign(size_t(cellRows), {});
    for (int c = 0; c < cellColumns; ++c) {
        for (int r = 0; r < cellRows; ++r) {
            QGraphicsSimpleTextItem* text = scene->addSimpleText(QStringLiteral("0"));
            text->setPos(c * stepX + kMargin, r * stepY + kMargin);
            text->setBrush(QBrush(Qt::magenta));
            text->hide();
            valueTexts[size_t(r)].push_back(text);
        }
    }
}

void MultiFingerLiftScene::Update()
{
    if (!state)
        return;
    Layout(false);
    if (!HasArea())
        return;
    const double stepX = StepX();
    const double stepY = StepY();
    RasterGrid(rowLines, columnLines, rowLabels, columnLabels).SetVisible(visible);
    const int threshold = lift ? lift->threshold : 0;
    const auto& rows = state->rows;
    // Before Layout(true), valueTexts is empty and nothing is drawn.
    const size_t rowCount = std::min({rows.size(), cells.size(), valueTexts.size()});
    for (size_t r = 0; r < rowCount; ++r) {
        const size_t columns = std::min({rows[r].size(), cells[r].size(), valueTexts[r].size()});
        for (size_t c = 0; c < columns; ++c) {
            const int v = rows[r][c];
            QGraphicsSimpleTextItem* text = valueTexts[r][c];
            // For example, with threshold 50 the value 49 becomes a zero-size, unpainted cell with
            // its text hidden, while 50 is drawn.
            if (v < threshold) {
                QGraphicsEllipseItem* cell = cells[r][c];
                cell->setRect(c * stepX - 0.5 + kMargin, r * stepY - 0.5 + kMargin, 0, 0);
                cell->setPen(QPen());
                cell->setBrush(QBrush());
                text->hide();
                continue;
            }
            DrawCell(v, int(r), int(c), stepX, stepY);
            if (visible)
                text->setText(QString::number(v));
            text->setVisible(visible);
            text->setPos(c * stepX + kMargin, r * stepY + kMargin);
        }
    }
}

QualificationScene::QualificationScene(QGraphicsScene* scene, morvel_gui::State* state)
    : RasterScene(scene, state),
      qualification(dynamic_cast<const morvel_gui::TuneQualification*>(this->state))
{
}

void QualificationScene::Layout(bool create)
{
    RasterScene::Layout(create);
    if (!create)
        return;
    // 29.5 is kMargin - 0.5; the markers stay empty until Update sizes them.
    fingerMarker = scene->addEllipse(29.5, 29.5, 0, 0, QualificationFingerPen, QBrush());
    noiseMarker = scene->addEllipse(29.5, 29.5, 0, 0, QualificationNoisePen, QBrush());
}

void QualificationScene::Update()
{
    if (!state)
        return;
    Layout(false);
    // The markers below are placed even when the heat map is skipped.
    if (HasArea())
        DrawFrame();
    if (!qualification || !fingerMarker)
        return;
    const double stepX = StepX();
    const double stepY = StepY();
    // The finger ring is 20 across and centred on its crossing; for example, fingerX 2 with stepX
    // 15 gives a left edge of 2*15 - 10 + 30 = 50.
    fingerMarker->setRect(qualification->fingerX * stepX - 10 + kMargin,
                          qualification->fingerY * stepY - 10 + kMargin, 20, 20);
    noiseMarker->setRect(qualification->noiseX * stepX - 8 + kMargin,
                         qualification->noiseY * stepY - 8 + kMargin, 16, 16);
}

MultiFingerScene::MultiFingerScene(QGraphicsScene* scene, morvel_gui::State* state) : StateScene(scene, state)
{
}

void MultiFingerScene::Init()
{
    Layout(true);
}

void MultiFingerScene::Reset()
{
    Layout(false);
}

void MultiFingerScene::Layout(bool create)
{
    if (!state)
        return;
    // The counts are read only on create, so Reset keeps the start size.
    if (create) {
        cellColumns = double(state->xValues.size());
        cellRows = double(state->yValues.size());
    }
    RasterGrid(rowLines, columnLines, rowLabels, columnLabels)
        .Layout(scene, cellColumns, cellRows, create, MultiFingerGridPen, QBrush(MultiFingerGridPen.color()));
}

void MultiFingerScene::Update()
{
    if (!state)
        return;
    const double stepX = RasterGrid::Step(InnerWidth(scene), cellColumns);
    const double stepY = RasterGrid::Step(InnerHeight(scene), cellRows);
    // removeItem hands ownership back to the caller, so each old dot is deleted here.
    for (QGraphicsEllipseItem* marker : markers) {
        scene->removeItem(marker);
        delete marker;
    }
    markers.clear();
    RasterGrid(rowLines, columnLines, rowLabels, columnLabels).SetVisible(visible);
    const auto& xs = state->xValues;
    const auto& ys = state->yValues;
    const size_t columns = std::min(size_t(cellColumns), xs.size());
    const size_t rows = std::min(size_t(cellRows), ys.size());
    for (size_t c = 0; c < columns; ++c) {
        // For example, xs = {0,1} and ys = {1,1} give dots at column 1, rows 0 and 1.
        if (xs[c] != 1)
            continue;
        for (size_t r = 0; r < rows; ++r) {
            if (ys[r] == 1)
                markers.push_back(scene->addEllipse(c * stepX - 5 + kMargin, r * stepY - 5 + kMargin, 10, 10,
                                                    MultiFingerCellPen, MultiFingerCellBrush));
        }
    }
}

} // namespace morvel_gui_qtlib
