#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>

class QGraphicsItem;

namespace morvel_gui_qtlib {

// A dot's or segment's pixels, drawn once and then copied. The item is drawn as it draws
// itself, unantialiased, into one picture per blend it makes (its fill, its outline), each
// pixel either untouched or that blend's colour; copying the pictures in that order blends
// every pixel exactly as drawing the item there again would.
class TrailSprite
{
public:
    // Draws item (a dot or a segment in scene coordinates) within bounds, the device pixels
    // its drawing may touch. False when its drawing cannot be replayed by copying pixels; the
    // item must then be drawn itself.
    bool Render(const QGraphicsItem* item, const QRect& bounds);
    bool Ready() const { return ready_; }
    // What decides the pixels of item: equal keys draw equal pixels. Empty for an item that
    // is never copied.
    static QByteArray Key(const QGraphicsItem* item);
    void Reset();
    // Blends the pixels that lie in clip (device pixels) over target, whose top left pixel
    // is the device pixel origin, as the painter blends a colour over what lies beneath.
    void Blend(QImage& target, const QPoint& origin, const QRect& clip) const;
    // One colour, premultiplied, blended over another the painter's way.
    static QRgb Over(QRgb colour, QRgb beneath);

private:
    QImage fill_;
    QImage outline_;
    QPoint fillAt_;
    QPoint outlineAt_;
    bool ready_ = false;
};

} // namespace morvel_gui_qtlib
