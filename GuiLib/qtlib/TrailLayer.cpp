#include "qtlib/TrailLayer.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace morvel_gui_qtlib {

namespace {
// Beyond what a pen's geometry reaches: rasterising never strays further.
constexpr double kSpare = 1;

double Reach(const QPen& pen)
{
    if (pen.style() == Qt::NoPen)
        return kSpare;
    // Half the width outside the outline; a square cap's corner half the width times the
    // root of two along a line's axis.
    return 0.75 * std::max(1.0, pen.widthF()) + kSpare;
}
} // namespace

TrailLayer::TrailLayer()
{
    setFlag(ItemUsesExtendedStyleOption);
}

int TrailLayer::Append(QGraphicsItem* item)
{
    entries_.push_back(Entry{item, QRect(), false});
    return int(entries_.size()) - 1;
}

void TrailLayer::Changed(int index)
{
    if (index < 0 || size_t(index) >= entries_.size() || all_)
        return;
    Entry& entry = entries_[size_t(index)];
    if (entry.pending)
        return;
    entry.pending = true;
    pending_.push_back(index);
}

void TrailLayer::ChangedAll()
{
    all_ = true;
}

QRect TrailLayer::Covered(const QGraphicsItem* item)
{
    if (!item->isVisible())
        return QRect();
    QRectF shape;
    double reach = kSpare;
    if (const auto* dot = qgraphicsitem_cast<const QGraphicsEllipseItem*>(item)) {
        shape = dot->rect().normalized();
        reach = Reach(dot->pen());
    } else if (const auto* segment = qgraphicsitem_cast<const QGraphicsLineItem*>(item)) {
        shape = QRectF(segment->line().p1(), segment->line().p2()).normalized();
        reach = Reach(segment->pen());
    } else {
        shape = item->boundingRect();
    }
    return item->sceneTransform().mapRect(shape.adjusted(-reach, -reach, reach, reach)).toAlignedRect();
}

void TrailLayer::Commit()
{
    if (!scene()) {
        pending_.clear();
        return;
    }
    const QRect area = scene()->sceneRect().toAlignedRect();
    if (area != area_) {
        prepareGeometryChange();
        area_ = area;
        image_ = area.isEmpty() ? QImage() : QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        all_ = true;
    }
    if (all_) {
        for (Entry& entry : entries_) {
            entry.covered = Covered(entry.item);
            entry.pending = false;
        }
        pending_.clear();
        all_ = false;
        dirty_ = QRegion(area_);
        update();
        return;
    }
    for (int index : pending_) {
        Entry& entry = entries_[size_t(index)];
        entry.pending = false;
        // A reused ring item leaves a place far from where it comes: two small areas for the
        // view, not the rectangle around both (as an item's own updates would merge them).
        const QRect now = Covered(entry.item);
        for (const QRect& rect : {entry.covered & area_, now & area_}) {
            if (rect.isEmpty())
                continue;
            dirty_ += rect;
            scene()->update(mapRectToScene(rect));
        }
        entry.covered = now;
    }
    pending_.clear();
}

void TrailLayer::Redraw()
{
    if (dirty_.isEmpty() || image_.isNull())
        return;
    QPainter painter(&image_);
    painter.translate(-area_.topLeft());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : dirty_)
        painter.fillRect(rect, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Each item once, clipped to all that changed, bottom first as the view would stack them.
    painter.setClipRegion(dirty_);
    QStyleOptionGraphicsItem option;
    const QRect bounds = dirty_.boundingRect();
    option.exposedRect = bounds;
    for (const Entry& entry : entries_) {
        // Most ring items are hidden: the cheap test first.
        if (entry.covered.isEmpty() || !entry.covered.intersects(bounds) || !dirty_.intersects(entry.covered))
            continue;
        const QTransform placed = entry.item->sceneTransform();
        if (placed.isIdentity()) {
            entry.item->paint(&painter, &option, nullptr);
            continue;
        }
        painter.save();
        painter.setTransform(placed, true);
        entry.item->paint(&painter, &option, nullptr);
        painter.restore();
    }
    dirty_ = QRegion();
}

QRectF TrailLayer::boundingRect() const
{
    return area_;
}

void TrailLayer::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    Redraw();
    if (image_.isNull())
        return;
    const QRectF shown = option->exposedRect.intersected(QRectF(area_));
    if (shown.isEmpty())
        return;
    painter->drawImage(shown, image_, shown.translated(-area_.topLeft()));
}

} // namespace morvel_gui_qtlib
