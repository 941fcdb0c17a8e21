/*
 * Draws bending raw data as short horizontal marks around a centre cross: X and U to the left of
 * the centre, Y and V to the right, each raised above the horizontal axis by half its value. Init
 * creates the axes and one mark per index. Update moves only the marks Init made, to the current
 * values and scene width. Reset, called on a resize, refits the axes alone.
 */
#include "qtlib/BendingDebugScene.h"

#include "qtlib/BarGeometry.h"
#include "qtlib/ScenePens.h"

#include <QGraphicsLineItem>
#include <QGraphicsScene>

namespace morvel_gui_qtlib {

namespace {
constexpr double kBorder = 10;
}

BendingDebugScene::BendingDebugScene(QGraphicsScene* scene, morvel_gui::State* state)
    : StateScene(scene, state)
{
}

void BendingDebugScene::Layout(bool create)
{
    const BarArea a(scene);
    if (create) {
        horizontalAxis = scene->addLine(0, a.cy, a.w, a.cy, BendingAxisPen);
        verticalAxis = scene->addLine(a.cx, 0, a.cx, a.h, BendingAxisPen);
        return;
    }
    // A resize can call Reset before Init has created the axes.
    if (!horizontalAxis)
        return;
    horizontalAxis->setLine(0, a.cy, a.w, a.cy);
    verticalAxis->setLine(a.cx, 0, a.cx, a.h);
}

void BendingDebugScene::Reset()
{
    Layout(false);
}

void BendingDebugScene::Init()
{
    xMarks.clear();
    yMarks.clear();
    if (!state)
        return;
    const int n = std::max(state->xExpected, state->yExpected);
    Layout(true);
    if (n <= 0)
        return;
    const BarArea a(scene);
    // Example: a scene 420 wide with 20 expected gives (210 - 10) / 20 = 10 units per mark, so
    // left index 0 spans cx to cx - 10.
    const double p = (a.w * 0.5 - kBorder) / n;
    // Also rejects a NaN, as well as a scene too narrow for any mark.
    if (!(p > 0))
        return;
    // Marks are made only where the expected count allows and both X and U hold a value; a
    // negative count gives none.
    const size_t xs = std::min(size_t(std::max(state->xExpected, 0)), Common(state->xValues, state->uValues));
    for (size_t i = 0; i < xs; ++i) {
        const double x1 = a.cx - i * p, x2 = a.cx - (i + 1) * p;
        // Truncation toward zero: 7 and -7 both give 3 in size, so y = cy - 3 and cy + 3.
        double y = a.cy - IntegerHalf(state->xValues[i]);
        xMarks.push_back(scene->addLine(x1, y, x2, y, BendingBarPenGreen));
        y = a.cy - IntegerHalf(state->uValues[i]);
        uMarks.push_back(scene->addLine(x1, y, x2, y, BendingBarPenRed));
    }
    const size_t ys = std::min(size_t(std::max(state->yExpected, 0)), Common(state->yValues, state->vValues));
    for (size_t j = 0; j < ys; ++j) {
        const double x1 = a.cx + j * p, x2 = a.cx + (j + 1) * p;
        double y = a.cy - IntegerHalf(state->yValues[j]);
        yMarks.push_back(scene->addLine(x1, y, x2, y, BendingBarPenGreen2));
        y = a.cy - IntegerHalf(state->vValues[j]);
        vMarks.push_back(scene->addLine(x1, y, x2, y, BendingBarPenRed2));
    }
}

void BendingDebugScene::Update()
{
    if (!state)
        return;
    // Between two sets the lists are empty: nothing moves then.
    const size_t n = std::max(state->xValues.size(), state->yValues.size());
    if (n == 0)
        return;
    const BarArea a(scene);
    // Here the pitch follows the current list lengths, not the expected counts, so it may differ
    // from Init's.
    const double p = (a.w * 0.5 - kBorder) / double(n);
    const size_t xs = Common(xMarks, uMarks, state->xValues, state->uValues);
    for (size_t i = 0; i < xs; ++i) {
        // Left marks start 2 units out from their slot edge (right marks too) and take exact
        // halves, so odd values land on half units.
        const double x1 = a.cx - i * p - 2, x2 = a.cx - (i + 1) * p;
        double y = a.cy - state->xValues[i] * 0.5;
        xMarks[i]->setLine(x1, y, x2, y);
        y = a.cy - state->uValues[i] * 0.5;
        uMarks[i]->setLine(x1, y, x2, y);
    }
    const size_t ys = Common(yMarks, vMarks, state->yValues, state->vValues);
    for (size_t j = 0; j < ys; ++j) {
        const double x1 = a.cx + j * p + 2, x2 = a.cx + (j + 1) * p;
        double y = a.cy - state->yValues[j] * 0.5;
        yMarks[j]->setLine(x1, y, x2, y);
        y = a.cy - state->vValues[j] * 0.5;
        vMarks[j]->setLine(x1, y, x2, y);
    }
}

} // namespace morvel_gui_qtlib
