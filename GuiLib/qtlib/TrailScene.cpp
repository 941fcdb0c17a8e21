/*
 * Lays out a scaled panel with grid lines and builds, per touch slot, a fixed ring of hidden dots
 * and segments that a TrailLayer paints. Init clamps the line counts, lays out the panel, then
 * appends every slot's dots and then its segments to the layer, so a slot's items have consecutive
 * layer numbers starting at layerBase. DrawStep moves the next ring item into place and marks it
 * changed, and CommitTrails hands the changes to the layer. ClearSlot hides a whole ring and marks
 * the entire layer changed.
 */
#include "qtlib/TrailScene.h"

#include "qtlib/TrailLayer.h"

#include <QBrush>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>

#include <algorithm>
#include <cmath>

namespace morvel_gui_qtlib {

namespace {
// More grid lines than this are not drawn: an absurd electrode count must not build
// millions of items.
constexpr double kMaxLines = 1024;
constexpr double kSideMargin = 20;
// The trail items hang in small groups under empty parents: after a line the scene then
// looks through the few groups that changed, not through every item of every ring.
constexpr int kItemsPerParent = 50;

// Spacing of count lines spread over length: 800 with 9 lines gives 100. With one line or none the
// step is 0.
double Step(double length, double count)
{
    return count > 1 ? length / (count - 1) : 0;
}
} // namespace

TrailScene::TrailScene(QGraphicsScene* scene, morvel_gui::State* state, Look look)
    : StateScene<morvel_gui::Normal>(scene, state), look(look)
{
}

void TrailScene::LineCounts(double& xCount, double& yCount) const
{
    xCount = state->xLines;
    yCount = state->yLines;
}

QGraphicsItem* TrailScene::NewParent()
{
    if (!itemRoot) {
        // The layer paints the rings; the view skips the invisible root whole. Before it does,
        // it looks at each of the root's children, so the groups hang under one root instead
        // of lying at the top, where every item of every ring would be looked at per paint.
        itemRoot = new QGraphicsRectItem();
        // An empty pen and the no-contents flag keep the root from drawing anything itself.
        itemRoot->setPen(Qt::NoPen);
        itemRoot->setFlag(QGraphicsItem::ItemHasNoContents);
        itemRoot->setOpacity(0);
        scene->addItem(itemRoot);
    }
    auto* parent = new QGraphicsRectItem(itemRoot);
    parent->setPen(Qt::NoPen);
    parent->setFlag(QGraphicsItem::ItemHasNoContents);
    itemParents.append(parent);
    return parent;
}

void TrailScene::Init()
{
    if (!state)
        return;
    LineCounts(xLineCount, yLineCount);
    // Negative counts become 0 and anything above kMaxLines is capped at 1024.
    xLineCount = std::clamp(xLineCount, 0.0, kMaxLines);
    yLineCount = std::clamp(yLineCount, 0.0, kMaxLines);
    Layout(true);
    // Where the rings lie in the stacking order: above the grid and the legend made so far.
    trailLayer = new TrailLayer();
    scene->addItem(trailLayer);
    // Rings are limited to the palette's size; both palettes hold 20 pens, so indexing the point
    // palette with k stays in range.
    const int rings = std::min<int>(state->slotCount, int(look.linePalette->size()));
    for (int k = 0; k < rings; ++k) {
        dots.append(QList<QGraphicsEllipseItem*>());
        segments.append(QList<QGraphicsLineItem*>());
        trailIndex.push_back(0);
        const QPen& pointPen = (*look.pointPalette)[size_t(k)];
        QGraphicsItem* parent = nullptr;
        for (int i = 0; i < kRingSize; ++i) {
            // Every 50 items get a new parent, so each slot's 1000 dots use 20 parents and its
            // 1000 segments another 20.
            if (i % kItemsPerParent == 0)
                parent = NewParent();
            auto* dot = new QGraphicsEllipseItem(0, 0, 0, 0, parent);
            dot->setPen(pointPen);
            dot->setBrush(QBrush(pointPen.color()));
            dot->hide();
            dots[k].append(dot);
            const int number = trailLayer->Append(dot);
            // The layer is created just above and only this loop appends to it, with 2000 items
            // per slot, so slot k's base is 2000 times k.
            if (i == 0)
                layerBase.push_back(number);
        }
        const QPen& linePen = (*look.linePalette)[size_t(k)];
        for (int i = 0; i < kRingSize; ++i) {
            if (i % kItemsPerParent == 0)
                parent = NewParent();
            auto* segment = new QGraphicsLineItem(0, 0, 0, 0, parent);
            segment->setPen(linePen);
            segment->hide();
            segments[k].append(segment);
            trailLayer->Append(segment);
        }
    }
    // Append has marked every entry changed, so this first Commit works out every item's coverage
    // and marks the whole area for redraw.
    trailLayer->Commit();
}

void TrailScene::LayoutPanel(bool create)
{
    const QRectF area = scene->sceneRect();
    const double w = area.width();
    const double h = area.height();
    // Worked example: an 820 by 620 scene with a vertical margin of 20 and a resolution of 80 by
    // 60 gives sx = 800 / 80 = 10 and sy = 600 / 60 = 10.
    const double sx = (w - kSideMargin) / state->xRes;
    const double sy = (h - look.verticalMargin) / state->yRes;
    const double s = sx < sy ? sx : sy;
    // A zero resolution makes s infinite or not a number. Then the scales become 0, the panel
    // collapses to a point, and ShowGrid hides the lines.
    drawable = state->xRes > 0 && state->yRes > 0 && std::isfinite(s) && s > 0;
    scaleX = scaleY = drawable ? s : 0;
    const double dw = state->xRes * scaleX;
    const double dh = state->yRes * scaleY;
    const double stepX = Step(dw, xLineCount);
    const double stepY = Step(dh, yLineCount);
    // The panel is centred. In the example above, left = (820 - 800) / 2 = 10.
    left = (w - dw) * 0.5;
    top = (h - dh) * 0.5 + look.topShift;
    right = left + dw;
    bottom = top + dh;
    // Mirroring maps x to left + right - x, so left lands on right and right on left.
    mirrorX = left + right;
    mirrorY = top + bottom;

    for (int i = 0; i < yLineCount; ++i) {
        const QLineF line(left, i * stepY - 0.5 + top, right, i * stepY - 0.5 + top);
        if (create)
            horizontalLines.append(scene->addLine(line, *look.gridPen));
        else if (i < horizontalLines.size())
            horizontalLines[i]->setLine(line);
    }
    for (int j = 0; j < xLineCount; ++j) {
        const QLineF line(j * stepX - 0.5 + left, top, j * stepX - 0.5 + left, bottom);
        if (create)
            verticalLines.append(scene->addLine(line, *look.gridPen));
        else if (j < verticalLines.size())
            verticalLines[j]->setLine(line);
    }
}

void TrailScene::ShowGrid()
{
    for (QGraphicsLineItem* line : horizontalLines)
        line->setVisible(visible && drawable);
    for (QGraphicsLineItem* line : verticalLines)
        line->setVisible(visible && drawable);
}

void TrailScene::ClearSlot(int slot)
{
    if (slot < 0 || slot >= dots.size())
        return;
    for (QGraphicsEllipseItem* dot : dots[slot]) {
        dot->setRect(0, 0, 0, 0);
        dot->hide();
    }
    for (QGraphicsLineItem* segment : segments[slot]) {
        segment->setLine(0, 0, 0, 0);
        segment->hide();
    }
    trailIndex[size_t(slot)] = 0;
    // Marking the whole layer changed avoids queuing 2000 single changes; the next Commit
    // recomputes everything.
    trailLayer->ChangedAll();
}

void TrailScene::Clear()
{
    for (int k = 0; k < dots.size(); ++k)
        ClearSlot(k);
    // A single Commit covers every cleared slot.
    CommitTrails();
}

void TrailScene::CommitTrails()
{
    if (trailLayer)
        trailLayer->Commit();
}

void TrailScene::Reset()
{
    Clear();
    Layout(false);
}

bool TrailScene::Drawn(int slot) const
{
    const size_t k = size_t(slot);
    // All bounds are checked before test and before DrawStep indexes points, and a slot beyond the
    // rings built is never drawn.
    return slot < state->slotCount && slot < dots.size() && k < state->active.size() &&
           k < state->previousActive.size() && k < state->points.size() && k < state->previousPoints.size() &&
           state->active.test(k) && state->previousActive.test(k);
}

QGraphicsLineItem* TrailScene::DrawStep(int slot, bool withDot)
{
    int& index = trailIndex[size_t(slot)];
    // The index wraps at kRingSize, so once the ring is full the oldest item is reused.
    if (index >= kRingSize)
        index = 0;
    const TouchPoint& now = state->points[size_t(slot)];
    const TouchPoint& before = state->previousPoints[size_t(slot)];
    double x1 = now.x * scaleX + left;
    double y1 = now.y * scaleY + top;
    double x2 = before.x * scaleX + left;
    double y2 = before.y * scaleY + top;
    if (state->xReverse) {
        x1 = mirrorX - x1;
        x2 = mirrorX - x2;
    }
    if (state->yReverse) {
        y1 = mirrorY - y1;
        y2 = mirrorY - y2;
    }
    const int base = layerBase[size_t(slot)];
    QGraphicsLineItem* segment = segments[slot][index];
    // Segments follow the slot's 1000 dots in layer numbering, hence base + kRingSize + index. The
    // layer reads the new line when it commits, so both the old place and the new one are
    // repainted.
    trailLayer->Changed(base + kRingSize + index);
    segment->setLine(x1, y1, x2, y2);
    segment->show();
    if (withDot) {
        trailLayer->Changed(base + index);
        QGraphicsEllipseItem* dot = dots[slot][index];
        // A dot's rect is set only when the touch moved; otherwise it is shown with the rect it
        // already has.
        if (now.x != before.x || now.y != before.y)
            dot->setRect(x1 - 3, y1 - 3, 6, 6);
        dot->show();
    }
    ++index;
    return segment;
}

} // namespace morvel_gui_qtlib
