#pragma once

#include <QGraphicsItem>
#include <QImage>
#include <QRegion>

#include <vector>

namespace morvel_gui_qtlib {

// The trails as one picture. The ring items stay the model of what is shown (their lines,
// rects, pens and visibility) but paint nothing themselves: this item paints them into an
// image, each only where something changed, in their stacking order, and the view then
// copies pixels instead of stroking thousands of outlines on every paint.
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
    };

    // Where the item's drawing may touch pixels, generously; empty when it is hidden.
    static QRect Covered(const QGraphicsItem* item);
    void Redraw();

    std::vector<Entry> entries_;
    std::vector<int> pending_;
    bool all_ = false;
    QRect area_;
    QImage image_;
    QRegion dirty_;
};

} // namespace morvel_gui_qtlib
