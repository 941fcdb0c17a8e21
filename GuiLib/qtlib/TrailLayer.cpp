#include "qtlib/TrailLayer.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>
#include <cstring>
#include <memory>

namespace morvel_gui_qtlib {

namespace {
// Pixels kept for reuse before they are all let go: some times what the rings hold.
constexpr int kMaxSprites = 8192;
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
    entries_.push_back(Entry{item, QRect(), false, TrailSprite(), true});
    // The grid learns of it with all the others.
    all_ = true;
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
        sprites_.clear();
        all_ = true;
    }
    if (all_) {
        grid_.Reset(area_, int(entries_.size()));
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry& entry = entries_[i];
            entry.covered = Covered(entry.item);
            entry.pending = false;
            entry.sprite.Reset();
            entry.copyable = true;
            grid_.Move(int(i), QRect(), entry.covered);
        }
        pending_.clear();
        all_ = false;
        dirty_ = QRegion(area_);
        update();
        return;
    }
    changed_.clear();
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
            changed_.append(mapRectToScene(rect));
        }
        grid_.Move(index, entry.covered, now);
        entry.covered = now;
        entry.sprite.Reset();
        entry.copyable = true;
    }
    pending_.clear();
    Tell(changed_);
}

void TrailLayer::Tell(const QList<QRectF>& rects)
{
    if (rects.isEmpty())
        return;
    // The views are told at once: through the scene, every line would post an event of its
    // own to the event loop (and wake it), only to mark the same areas a moment later.
    const QList<QGraphicsView*> views = scene()->views();
    if (views.isEmpty()) {
        for (const QRectF& rect : rects)
            scene()->update(rect);
        return;
    }
    for (QGraphicsView* view : views)
        view->updateScene(rects);
}

void TrailLayer::Redraw()
{
    if (dirty_.isEmpty() || image_.isNull())
        return;
    rects_.assign(dirty_.begin(), dirty_.end());
    for (const QRect& rect : rects_) {
        const QRect inside = rect & area_;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            std::memset(image_.scanLine(y - area_.top()) +
                            size_t(inside.left() - area_.left()) * sizeof(QRgb),
                        0, size_t(inside.width()) * sizeof(QRgb));
    }
    // Each item lying there, within what changed, bottom first as the view would stack
    // them. The changed rectangles do not overlap, so each pixel is blended once per item.
    // They are indexed by place as well: an item is blended only into those near it, instead
    // of every item testing every rectangle.
    rectGrid_.Reset(area_, int(rects_.size()));
    for (size_t i = 0; i < rects_.size(); ++i)
        rectGrid_.Move(int(i), QRect(), rects_[i]);
    std::unique_ptr<QPainter> painter;
    grid_.Collect(dirty_, lying_);
    for (int index : lying_) {
        Entry& entry = entries_[size_t(index)];
        if (entry.covered.isEmpty())
            continue;
        // Pixels are copied only where the whole drawing lies inside the picture, as
        // clipping at its edge could take another way through the painter.
        if (entry.copyable && !entry.sprite.Ready())
            entry.copyable = area_.contains(entry.covered) && Prepare(entry);
        if (entry.copyable) {
            rectGrid_.Collect(entry.covered, near_);
            for (int near : near_) {
                const QRect& rect = rects_[size_t(near)];
                if (rect.intersects(entry.covered))
                    entry.sprite.Blend(image_, area_.topLeft(), rect);
            }
            continue;
        }
        if (!dirty_.intersects(entry.covered))
            continue;
        if (!painter) {
            painter = std::make_unique<QPainter>(&image_);
            painter->translate(-area_.topLeft());
            painter->setClipRegion(dirty_);
        }
        DrawItself(*painter, entry);
    }
    dirty_ = QRegion();
}

bool TrailLayer::Prepare(Entry& entry)
{
    const QByteArray key = TrailSprite::Key(entry.item);
    if (key.isEmpty())
        return false;
    auto found = sprites_.constFind(key);
    if (found == sprites_.constEnd()) {
        if (sprites_.size() >= kMaxSprites)
            sprites_.clear();
        TrailSprite sprite;
        sprite.Render(entry.item, entry.covered);
        found = sprites_.insert(key, sprite);
    }
    entry.sprite = found.value();
    return entry.sprite.Ready();
}

void TrailLayer::DrawItself(QPainter& painter, const Entry& entry)
{
    QStyleOptionGraphicsItem option;
    option.exposedRect = entry.covered;
    const QTransform placed = entry.item->sceneTransform();
    if (placed.isIdentity()) {
        entry.item->paint(&painter, &option, nullptr);
        return;
    }
    painter.save();
    painter.setTransform(placed, true);
    entry.item->paint(&painter, &option, nullptr);
    painter.restore();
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
