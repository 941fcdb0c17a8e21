/*
 * Turns an ellipse or line item into at most two cropped, premultiplied pictures that can be
 * pasted in place of painting the item again. Key packs the item's geometry, pen and brush into
 * bytes so that items drawing the same pixels can be matched. Render paints the item once into a
 * picture a margin wider than its bounds, has Single check and crop each result, and keeps each
 * picture's top-left device position. Blend then pastes the fill before the outline through
 * BlendOne, which uses Over for pixels that are not fully opaque. A failed Render leaves the
 * sprite reset and not ready.
 */
#include "qtlib/TrailSprite.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QPainter>

#include <cstring>

namespace morvel_gui_qtlib {

namespace {
// Room around the expected pixels: a drawing that reaches into it is not copied.
constexpr int kMargin = 2;
// Qt gives ellipse angles in sixteenths of a degree, so this is one full turn.
constexpr int kFullCircle = 360 * 16;

// What one blend of a drawing left on a transparent picture: each pixel untouched or one
// colour. Cropped to the touched pixels; false when the pixels differ or reach the margin.
bool Single(QImage& image, QPoint& at)
{
    // Zero is also the transparent premultiplied pixel, so it stands both for an untouched pixel
    // and for no colour seen yet.
    QRgb colour = 0;
    // The box starts inverted so that the first touched pixel sets all four sides; right still
    // below zero afterwards means nothing was touched.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == 0)
                continue;
            if (colour == 0)
                colour = line[x];
            else if (line[x] != colour)
                return false;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // Nothing was touched, which includes a null picture whose loops never run. The picture
    // becomes null, which BlendOne skips, and this still counts as success.
    if (right < 0) {
        image = QImage();
        return true;
    }
    // A pixel in the margin means the drawing may have reached past bounds, so the picture could
    // be cut off.
    if (left < kMargin || top < kMargin || right >= image.width() - kMargin ||
        bottom >= image.height() - kMargin)
        return false;
    const QRect touched(QPoint(left, top), QPoint(right, bottom));
    // Example: a picture placed at (8, 8) whose touched pixels span x 3 to 5 and y 2 to 4 ends up
    // 3 by 3 pixels, placed at (11, 10).
    at += touched.topLeft();
    image = image.copy(touched);
    return true;
}

bool Solid(const QBrush& brush)
{
    return brush.style() == Qt::SolidPattern;
}
} // namespace

// Item geometry equals scene geometry only under the identity transform, so any other transform
// gives no key.
QByteArray TrailSprite::Key(const QGraphicsItem* item)
{
    const auto* dot = qgraphicsitem_cast<const QGraphicsEllipseItem*>(item);
    const auto* segment = qgraphicsitem_cast<const QGraphicsLineItem*>(item);
    if ((!dot && !segment) || !item->sceneTransform().isIdentity())
        return QByteArray();
    const QPen pen = dot ? dot->pen() : segment->pen();
    const QBrush brush = dot ? dot->brush() : QBrush();
    struct
    {
        double geometry[4];
        double width;
        quint64 penColour;
        quint64 brushColour;
        int kind, penStyle, penBrushStyle, cap, join, cosmetic, brushStyle, startAngle, spanAngle;
    } key;
    // Every byte set, padding included, so that equal items give equal bytes.
    std::memset(&key, 0, sizeof key);
    if (dot) {
        const QRectF r = dot->rect();
        key.geometry[0] = r.x();
        key.geometry[1] = r.y();
        key.geometry[2] = r.width();
        key.geometry[3] = r.height();
        key.startAngle = dot->startAngle();
        key.spanAngle = dot->spanAngle();
    } else {
        const QLineF l = segment->line();
        key.geometry[0] = l.x1();
        key.geometry[1] = l.y1();
        key.geometry[2] = l.x2();
        key.geometry[3] = l.y2();
    }
    // kind keeps a dot and a segment with the same four geometry numbers apart.
    key.kind = dot ? 1 : 2;
    key.width = pen.widthF();
    key.penColour = quint64(pen.color().rgba64());
    key.brushColour = quint64(brush.color().rgba64());
    key.penStyle = int(pen.style());
    key.penBrushStyle = int(pen.brush().style());
    key.cap = int(pen.capStyle());
    key.join = int(pen.joinStyle());
    key.cosmetic = pen.isCosmetic() ? 1 : 0;
    key.brushStyle = int(brush.style());
    return QByteArray(reinterpret_cast<const char*>(&key), int(sizeof key));
}

void TrailSprite::Reset()
{
    fill_ = QImage();
    outline_ = QImage();
    ready_ = false;
}

bool TrailSprite::Render(const QGraphicsItem* item, const QRect& bounds)
{
    // Resetting first means every return below leaves either a ready sprite or a cleared one.
    Reset();
    // No pixel can be touched, so the sprite is ready with both pictures null, and Blend draws
    // nothing.
    if (bounds.isEmpty()) {
        ready_ = true;
        return true;
    }
    if (!item->sceneTransform().isIdentity())
        return false;
    const auto* dot = qgraphicsitem_cast<const QGraphicsEllipseItem*>(item);
    const auto* segment = qgraphicsitem_cast<const QGraphicsLineItem*>(item);
    // Only whole ellipses are copied. A span of zero is rejected, as is one that is not a whole
    // number of turns, for example 180 * 16.
    if (dot && (dot->spanAngle() == 0 || dot->spanAngle() % kFullCircle != 0))
        return false;
    if (!dot && !segment)
        return false;
    const QPen pen = dot ? dot->pen() : segment->pen();
    const bool stroked = pen.style() != Qt::NoPen;
    const bool filled = dot && dot->brush().style() != Qt::NoBrush;
    // Dashed pens and patterned brushes give more than one colour per blend, which Single refuses.
    if ((stroked && (pen.style() != Qt::SolidLine || !Solid(pen.brush()))) ||
        (filled && !Solid(dot->brush())))
        return false;
    // A thin pen together with a fill takes another way through the painter than either alone.
    if (stroked && filled && pen.widthF() <= 1)
        return false;

    // Single looks in this margin on every side for drawing that spilled past bounds.
    const QRect area = bounds.adjusted(-kMargin, -kMargin, kMargin, kMargin);
    // One pass with the item's own pen and brush, or the fill and the outline apart.
    auto pass = [&](const QPen& passPen, const QBrush& passBrush, QImage& image) {
        image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The translation puts device pixel area.topLeft() at picture pixel (0, 0).
        painter.translate(-area.topLeft());
        painter.setPen(passPen);
        painter.setBrush(passBrush);
        if (dot)
            painter.drawEllipse(dot->rect());
        else
            painter.drawLine(segment->line());
    };
    QPoint fillAt = area.topLeft();
    QPoint outlineAt = area.topLeft();
    if (stroked && filled) {
        // The fill pass keeps the pen's shape but clears its colour, so only the brush lands in
        // fill_. The outline pass then draws the pen alone into outline_.
        QPen clear = pen;
        clear.setColor(Qt::transparent);
        pass(clear, dot->brush(), fill_);
        pass(pen, Qt::NoBrush, outline_);
    } else {
        // A single pass goes into outline_, and fill_ stays null.
        pass(pen, dot ? dot->brush() : QBrush(), outline_);
    }
    // Both pictures must pass, and a null fill_ passes at once.
    if (!Single(fill_, fillAt) || !Single(outline_, outlineAt)) {
        Reset();
        return false;
    }
    fillAt_ = fillAt;
    outlineAt_ = outlineAt;
    ready_ = true;
    return true;
}

QRgb TrailSprite::Over(QRgb colour, QRgb beneath)
{
    // Each channel of what lies beneath times the colour's transparency, rounded as the
    // painter rounds, then the colour added.
    const uint a = 255 - qAlpha(colour);
    // Red and blue lie eight bits apart, so one multiplication scales both. Adding the high byte
    // and 0x80 before the shift divides by 255 with rounding. Example: a colour with alpha 128
    // gives a = 127, and a beneath channel of 200 becomes (25400 + 99 + 128) >> 8 = 100.
    uint rb = (beneath & 0xff00ff) * a;
    rb = ((rb + ((rb >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    // Alpha and green are shifted down to take the same route. The final mask keeps them in their
    // high bytes, which undoes the shift without a second one.
    uint ag = ((beneath >> 8) & 0xff00ff) * a;
    ag = (ag + ((ag >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return colour + (ag | rb);
}

namespace {
void BlendOne(const QImage& sprite, const QPoint& at, QImage& target, const QPoint& origin, const QRect& clip)
{
    if (sprite.isNull())
        return;
    // part is where the sprite, the clip and the target overlap in device pixels. Each row pointer
    // is then offset from its own picture's origin.
    const QRect part = QRect(at, sprite.size()) & clip & QRect(origin, target.size());
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const QRgb* from =
            reinterpret_cast<const QRgb*>(sprite.constScanLine(y - at.y())) + (part.left() - at.x());
        QRgb* to = reinterpret_cast<QRgb*>(target.scanLine(y - origin.y())) + (part.left() - origin.x());
        for (int x = 0; x < part.width(); ++x) {
            const QRgb s = from[x];
            // Untouched pixels are skipped, so the target keeps what lies beneath.
            if (s == 0)
                continue;
            // A fully opaque pixel simply replaces the target's; only partly transparent ones need
            // Over.
            to[x] = qAlpha(s) == 255 ? s : TrailSprite::Over(s, to[x]);
        }
    }
}
} // namespace

void TrailSprite::Blend(QImage& target, const QPoint& origin, const QRect& clip) const
{
    // The fill goes first so that the outline covers it, as when the item paints itself.
    BlendOne(fill_, fillAt_, target, origin, clip);
    BlendOne(outline_, outlineAt_, target, origin, clip);
}

} // namespace morvel_gui_qtlib
