/*
 * Draws the state's values as short horizontal marks, each raised or lowered from the centre axis
 * by half its value, against lines at half the open and half the short threshold. Init creates the
 * axis, the two limit lines, and one mark and number label per value. Update recolours and moves
 * those marks for the latest values. Reset and Layout(false) only move the three lines to fit a
 * resized scene. Marks are created only when the spacing per value exceeds 4, so a narrow scene
 * gets none and Update then has nothing to move.
 */
#include "qtlib/OpenShortSingleScene.h"

#include "qtlib/BarGeometry.h"
#include "qtlib/ScenePens.h"

#include <QBrush>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>

#include <cstdlib>

namespace morvel_gui_qtlib {

namespace {
constexpr double kMinPitch = 4;
constexpr double kBorder = 20;
} // namespace

OpenShortSingleScene::OpenShortSingleScene(QGraphicsScene* scene, morvel_gui::State* state)
    : StateScene(scene, state)
{
}

// Spacing per value: the bar area's width less 20, divided by count. A width of 820 with 40 values
// gives 20; a count of zero or less gives 0.
double OpenShortSingleScene::Pitch() const
{
    return state->count > 0 ? (BarArea(scene).w - kBorder) / state->count : 0;
}

void OpenShortSingleScene::Layout(bool create)
{
    if (!state)
        return;
    const BarArea a(scene);
    const double yo = a.cy - IntegerHalf(state->openCheckThreshold);
    const double ys = a.cy - IntegerHalf(state->shortCheckThreshold);
    if (create) {
        axis = scene->addLine(0, a.cy, a.w, a.cy, OpenShortSingleAxisPen);
        openLimit = scene->addLine(0, yo, a.w, yo, OpenShortSingleLimitPen2);
        shortLimit = scene->addLine(0, ys, a.w, ys, OpenShortSingleLimitPen);
        return;
    }
    // Before Layout(true) has created the lines there is nothing to move.
    if (!axis)
        return;
    axis->setLine(0, a.cy, a.w, a.cy);
    openLimit->setLine(0, yo, a.w, yo);
    shortLimit->setLine(0, ys, a.w, ys);
}

void OpenShortSingleScene::Reset()
{
    Layout(false);
}

void OpenShortSingleScene::Init()
{
    marks.clear();
    if (!state)
        return;
    Layout(true);
    const double p = Pitch();
    // Written as !(p > kMinPitch) so that a NaN spacing also stops here.
    if (!(p > kMinPitch) || state->count <= 0)
        return;
    const BarArea a(scene);
    // Only values that are both counted and present get a mark and a label.
    const size_t n = std::min(size_t(state->count), state->values.size());
    for (size_t i = 0; i < n; ++i) {
        const double y = a.cy - IntegerHalf(state->values[i]);
        QGraphicsSimpleTextItem* label = scene->addSimpleText(QString::number(i));
        label->setPos(i * p + 17, y - 20);
        label->setBrush(QBrush(Qt::green));
        labels.push_back(label);
        marks.push_back(scene->addLine(i * p + 16, y, (i + 1) * p + 6, y, OpenShortSingleBarPenGreen));
    }
}

void OpenShortSingleScene::Update()
{
    if (!state)
        return;
    const BarArea a(scene);
    const double p = Pitch();
    const size_t n = std::min(Common(marks, state->values), size_t(std::max(state->count, 0)));
    for (size_t i = 0; i < n; ++i) {
        const int w = state->values[i];
        // The magnitude is taken as long long so the lowest int has an absolute value. With open
        // 300 and short 100: -350 is red, 150 is green, 100 is yellow.
        const long long magnitude = std::llabs((long long)w);
        const QPen& pen = magnitude >= state->openCheckThreshold   ? OpenShortSingleBarPenRed
                          : magnitude > state->shortCheckThreshold ? OpenShortSingleBarPenGreen
                                                                   : OpenShortSingleBarPenYellow;
        marks[i]->setPen(pen);
        const double y = a.cy - w * 0.5;
        marks[i]->setLine(i * p + 16, y, (i + 1) * p + 6, y);
        if (i >= labels.size())
            continue;
        // Labels are only moved while the scene is visible; when it is hidden they keep their last
        // position.
        if (visible)
            labels[i]->setPos(i * p + 17, y - 20);
        labels[i]->setVisible(visible);
    }
}

} // namespace morvel_gui_qtlib
