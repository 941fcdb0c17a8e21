#pragma once

#include "qtlib/TrailGrid.h"
#include "qtlib/TrailSprite.h"

#include <QByteArray>
#include <QGraphicsItem>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRegion>

#include <vector>

namespace morvel_gui_qtlib {

// The trails as one picture. The ring items stay the model of what is shown (their lines,
// rects, pens and visibility) but paint nothing themselves: this item paints them into an
// image, only where something changed and only the items lying there (found through a grid),
// in their stacking order; each item's pixels are drawn once and copied afterwards, and the
// view then copies pixels instead of stroking thousands of outlines on every paint.
class TrailLayer : public QGraphicsItem
{
public:
    TrailLayer();

    // Adds a dot or segment above those added before; returns its number.
    int Append(QGraphicsItem* item);
    // The item of that number is changing: what it covered is drawn again at the next paint.
    void Changed(int index);
    // Every item may have changed.
    void ChangedAll();
    // Takes the changed items as they are now and asks the view to repaint where they were
    // and are.
    void Commit();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    struct Entry
    {
        QGraphicsItem* item;
        QRect covered; // what its last drawing may have touched, empty when not drawn
        bool pending;
        // Its pixels as last drawn; not ready after a change. An item whose drawing cannot
        // be copied is drawn itself.
        TrailSprite sprite;
        bool copyable = true;
    };

    // Where the item's drawing may touch pixels, generously; empty when it is hidden.
    static QRect Covered(const QGraphicsItem* item);
    void Redraw();
    // Asks the views to repaint the scene's rects.
    void Tell(const QList<QRectF>& rects);
    // Draws an item whose pixels cannot be copied.
    static void DrawItself(QPainter& painter, const Entry& entry);
    // Takes the entry's pixels from those drawn before or draws them; false when they cannot
    // be copied.
    bool Prepare(Entry& entry);

    std::vector<Entry> entries_;
    std::vector<int> pending_;
    bool all_ = false;
    QRect area_;
    QImage image_;
    QRegion dirty_;
    TrailGrid grid_;
    // Drawn pixels by what decides them: a trail that passes the same places again, or a
    // dot at the place of one drawn before, is copied without drawing.
    QHash<QByteArray, TrailSprite> sprites_;
    QList<QRectF> changed_;
    std::vector<int> lying_;
    std::vector<QRect> rects_;
    // The changed rectangles of a redraw by place, and those near one item.
    TrailGrid rectGrid_;
    std::vector<int> near_;
};

} // namespace morvel_gui_qtlib
