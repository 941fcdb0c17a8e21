#include "qtlib/DebugScene.h"

#include "qtlib/BarGeometry.h"
#include "qtlib/ScenePens.h"
#include "state/WindowImp.h"

#include <QBrush>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>

#include <cmath>

namespace morvel_gui_qtlib {

namespace {
// Half-height of the green band in scene units; a halved value beyond it turns its bar red.
constexpr double kLimit = 30;
constexpr double kMinPitch = 4;
constexpr double kBorder = 10;

// Example: a scene 420 wide with 20 values gives (210 - 10) / 20 = 10 units per bar.
double Pitch(const BarArea& area, size_t n)
{
    return (area.w * 0.5 - kBorder) / double(n);
}
} // namespace

DebugScene::DebugScene(QGraphicsScene* scene, morvel_gui::State* state) : StateScene(scene, state) {}

void DebugScene::Layout(bool create)
{
    const BarArea a(scene);
    if (create) {
        horizontalAxis = scene->addLine(0, a.cy, a.w, a.cy, DebugAxisPen);
        verticalAxis = scene->addLine(a.cx, 0, a.cx, a.h, DebugAxisPen);
        upperLimit = scene->addLine(0, a.cy - kLimit, a.w, a.cy - kLimit, DebugLimitPen);
        lowerLimit = scene->addLine(0, a.cy + kLimit, a.w, a.cy + kLimit, DebugLimitPen);
        return;
    }
    // Before the first create there is nothing to move.
    if (!horizontalAxis)
        return;
    horizontalAxis->setLine(0, a.cy, a.w, a.cy);
    verticalAxis->setLine(a.cx, 0, a.cx, a.h);
    upperLimit->setLine(0, a.cy - kLimit, a.w, a.cy - kLimit);
    lowerLimit->setLine(0, a.cy + kLimit, a.w, a.cy + kLimit);
}

void DebugScene::Init()
{
    xMarks.clear();
    yMarks.clear();
    if (!state)
        return;
    const size_t n = std::max(state->xValues.size(), state->yValues.size());
    Layout(true);
    const BarArea a(scene);
    if (n == 0)
        return;
    const double p = Pitch(a, n);
    // At a pitch of 4 or less the bars, inset by 4, would vanish or invert, so none are drawn; a
    // NaN pitch is rejected too.
    if (!(p > kMinPitch))
        return;
    // xCount bounded by the values present; a negative count draws nothing.
    const size_t xCount = std::min(size_t(std::max(state->xCount, 0)), state->xValues.size());
    for (size_t i = 0; i < xCount; ++i) {
        const double y = a.cy - IntegerHalf(state->xValues[i]);
        xMarks.push_back(scene->addLine(a.cx - i * p, y, a.cx - (i + 1) * p + 4, y, DebugBarPenGreen));
        QGraphicsSimpleTextItem* label = scene->addSimpleText(QString::number(i + 1));
        // The label sits at the slot's middle, 20 units above its bar.
        label->setPos(a.cx - (i + 0.5) * p + 4, y - 20);
        label->setBrush(QBrush(Qt::green));
        xLabels.push_back(label);
    }
    const size_t yCount = std::min(size_t(std::max(state->yCount, 0)), state->yValues.size());
    for (size_t j = 0; j < yCount; ++j) {
        const double y = a.cy - IntegerHalf(state->yValues[j]);
        yMarks.push_back(scene->addLine(a.cx + j * p, y, a.cx + (j + 1) * p - 4, y, DebugBarPenGreen2));
        QGraphicsSimpleTextItem* label = scene->addSimpleText(QString::number(j + 1));
        label->setPos(a.cx + (j + 0.5) * p - 4, y - 20);
        label->setBrush(QBrush(Qt::green));
        yLabels.push_back(label);
    }
}

void DebugScene::UpdateSide(std::vector<QGraphicsLineItem*>& marks,
                            std::vector<QGraphicsSimpleTextItem*>& labels, const std::vector<int>& values,
                            const std::vector<int>& offsets, int side, double p)
{
    const BarArea a(scene);
    const bool left = side < 0;
    const QPen& green = left ? DebugBarPenGreen : DebugBarPenGreen2;
    const QPen& red = left ? DebugBarPenRed : DebugBarPenRed2;
    const size_t n = Common(marks, values);
    for (size_t i = 0; i < n; ++i) {
        // Example: value 80 with offset 10 gives (80 - 10) * 0.5 = 35, beyond 30, so red at y = cy
        // - 35; an index without an offset uses its raw value.
        double v = values[i];
        if (i < offsets.size())
            v -= offsets[i];
        v *= 0.5;
        marks[i]->setPen(std::fabs(v) <= kLimit ? green : red);
        const double y = a.cy - v;
        if (left)
            marks[i]->setLine(a.cx - i * p - 6, y, a.cx - (i + 1) * p + 4, y);
        else
            marks[i]->setLine(a.cx + i * p + 6, y, a.cx + (i + 1) * p - 4, y);
        // Bars beyond the labels still move; only existing labels are placed.
        if (i >= labels.size())
            continue;
        // Hidden labels keep their last position.
        if (visible)
            labels[i]->setPos(left ? a.cx - (i + 0.5) * p + 4 : a.cx + (i + 0.5) * p - 4, y - 20);
        labels[i]->setVisible(visible);
    }
}

void DebugScene::Update()
{
    if (!state)
        return;
    // The axes and limits are refitted on every update, so a resize shows at the next frame.
    Layout(false);
    const size_t n = std::max(state->xValues.size(), state->yValues.size());
    if (n == 0)
        return;
    // The pitch follows the current list lengths and may differ from Init's, while the bars made
    // there stay.
    const double p = Pitch(BarArea(scene), n);
    UpdateSide(xMarks, xLabels, state->xValues, state->window->xOffsets, -1, p);
    UpdateSide(yMarks, yLabels, state->yValues, state->window->yOffsets, 1, p);
}

} // namespace morvel_gui_qtlib
