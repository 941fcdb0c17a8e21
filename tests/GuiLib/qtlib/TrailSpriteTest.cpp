// Copied pixels of a dot or segment blend exactly as the item drawing itself there, and the
// grid finds every item lying in a changed area.
#include "qtlib/TrailSprite.h"
#include "qtlib/ScenePens.h"
#include "qtlib/TrailGrid.h"

#include <gtest/gtest.h>

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegion>
#include <QStyleOptionGraphicsItem>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace morvel_gui_qtlib;

namespace {

// The side, in pixels, of the background image that each item is drawn over.
constexpr int kSide = 64;

// Semi-transparent stripes of several colours: what earlier trail items leave beneath.
QImage Beneath()
{
    // The image starts transparent. Vertical stripes 2 wide every 3 pixels cross horizontal
    // stripes 3 tall every 5, each stripe with its own hue and alpha, so the overlaps give many
    // different pixels beneath.
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (int i = 0; i < kSide; i += 3)
        painter.fillRect(QRect(i, 0, 2, kSide),
                         QColor::fromHsv((i * 11) % 360, 200, 230, 30 + (i * 7) % 200));
    for (int i = 0; i < kSide; i += 5)
        painter.fillRect(QRect(0, i, kSide, 3),
                         QColor::fromHsv((i * 29) % 360, 255, 180, 20 + (i * 13) % 180));
    return image;
}

std::unique_ptr<QGraphicsItem> Dot(const QRectF& rect, const QPen& pen)
{
    // The dot is filled with its pen's colour as well as outlined in it.
    auto dot = std::make_unique<QGraphicsEllipseItem>(rect);
    dot->setPen(pen);
    dot->setBrush(QBrush(pen.color()));
    return dot;
}

std::unique_ptr<QGraphicsItem> Segment(const QLineF& line, const QPen& pen)
{
    auto segment = std::make_unique<QGraphicsLineItem>(line);
    segment->setPen(pen);
    return segment;
}

QPen Wide(double width, Qt::PenCapStyle cap)
{
    // A copy of the flag line pen for slot 8 with only its width and cap replaced.
    QPen pen = NormalFlagLinePens[8];
    pen.setWidthF(width);
    pen.setCapStyle(cap);
    return pen;
}

struct ItemCase
{
    const char* name;
    // A plain function pointer: the capture-free lambdas in the table convert to it.
    std::unique_ptr<QGraphicsItem> (*make)(double dx, double dy);
    // False where the item may draw nothing at some places.
    bool alwaysDraws = true;
};

class TrailSpriteItems : public ::testing::TestWithParam<ItemCase>
{
};

// At many sub-pixel places over a busy background, the copy gives the item's own pixels.
TEST_P(TrailSpriteItems, CopyBlendsAsTheItemDrawingItself)
{
    const QImage beneath = Beneath();
    // The fixed seed 38 gives the same 40 places on every run, each with dx and dy in [20, 28).
    QRandomGenerator random(38);
    for (int place = 0; place < 40; ++place) {
        const double dx = 20 + random.bounded(1.0) * 8;
        const double dy = 20 + random.bounded(1.0) * 8;
        const std::unique_ptr<QGraphicsItem> item = GetParam().make(dx, dy);
        QImage itself = beneath;
        {
            QPainter painter(&itself);
            QStyleOptionGraphicsItem option;
            // The reference image: the item paints itself straight over the background with a
            // default style option and no widget.
            item->paint(&painter, &option, nullptr);
        }
        // The item's bounding rectangle rounded out to whole pixels and grown by 2 on each side.
        const QRect bounds = item->boundingRect().toAlignedRect().adjusted(-2, -2, 2, 2);
        TrailSprite sprite;
        ASSERT_TRUE(sprite.Render(item.get(), bounds)) << "at " << dx << ", " << dy;
        QImage copied = beneath;
        // The whole sprite is blended at the origin, clipped to the whole image, and the result
        // must equal the reference pixel for pixel.
        sprite.Blend(copied, QPoint(0, 0), copied.rect());
        ASSERT_EQ(copied, itself) << "at " << dx << ", " << dy;
        if (GetParam().alwaysDraws) {
            // For items that always draw, the copy must also differ from the background, so the
            // equality above cannot pass by drawing nothing.
            EXPECT_NE(copied, beneath);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TrailSpriteItems,
    ::testing::Values(
        ItemCase{
            "FingerDot",
            [](double x, double y) { return Dot(QRectF(x - 3, y - 3, 6, 6), NormalFlagPointPalette[0]); }},
        ItemCase{"OtherSlotDot",
                 [](double x, double y) { return Dot(QRectF(x - 3, y - 3, 6, 6), NormalPointPalette[13]); }},
        ItemCase{"Segment",
                 [](double x, double y) {
                     return Segment(QLineF(x, y, x + 9.3, y - 5.7), NormalFlagLinePalette[1]);
                 }},
        ItemCase{"SteepSegment",
                 [](double x, double y) {
                     return Segment(QLineF(x, y, x - 1.2, y + 14.6), NormalLinePalette[4]);
                 }},
        // A touch held still: a segment of no length.
        ItemCase{"HeldSegment",
                 [](double x, double y) { return Segment(QLineF(x, y, x, y), NormalLinePalette[0]); }, false},
        // The pen slot's segment, its width set by the pressure, with flat caps.
        ItemCase{"PressureSegment",
                 [](double x, double y) {
                     // 511 × 0.03125 ≈ 15.97, the width at the highest pressure; the thin case, 20
                     // × 0.03125 = 0.625, is under a pixel wide.
                     return Segment(QLineF(x, y, x + 7.5, y + 3.25), Wide(511 * 0.03125, Qt::FlatCap));
                 }},
        ItemCase{"ThinPressureSegment",
                 [](double x, double y) {
                     return Segment(QLineF(x, y, x + 7.5, y + 3.25), Wide(20 * 0.03125, Qt::FlatCap));
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// The blend of one colour over another matches the painter's for every colour channel over
// every value beneath.
TEST(TrailSprite, OverBlendsAsThePainter)
{
    // Four rows, each running d from 0 to 255 along the columns: grey with alpha equal to the
    // channels, colour channels below the alpha, fully opaque, and red alone.
    QImage beneath(256, 4, QImage::Format_ARGB32_Premultiplied);
    for (int d = 0; d < 256; ++d) {
        beneath.setPixel(d, 0, qRgba(d, d, d, d));
        beneath.setPixel(d, 1, qRgba(d / 2, d / 3, d, d));
        beneath.setPixel(d, 2, qRgba(0, d, d / 5, 255));
        beneath.setPixel(d, 3, qRgba(d, 0, 0, d));
    }
    for (int alpha = 0; alpha < 256; ++alpha) {
        const QColor colour(200, (alpha * 7) % 256, 33, alpha);
        // The premultiplied source is read back from a painter filling a transparent pixel, so it
        // carries the painter's own rounding.
        QImage alone(1, 1, QImage::Format_ARGB32_Premultiplied);
        alone.fill(Qt::transparent);
        QPainter(&alone).fillRect(alone.rect(), colour);
        const QRgb premultiplied = alone.pixel(0, 0);
        QImage painted = beneath;
        QPainter(&painted).fillRect(painted.rect(), colour);
        for (int y = 0; y < beneath.height(); ++y)
            for (int x = 0; x < beneath.width(); ++x)
                ASSERT_EQ(TrailSprite::Over(premultiplied, beneath.pixel(x, y)), painted.pixel(x, y))
                    << "alpha " << alpha << " beneath " << std::hex << beneath.pixel(x, y);
    }
}

// A sprite for an item whose drawing cannot be copied is refused, and equal items give
// equal keys while a moved one does not.
TEST(TrailSprite, KeysTellItemsApart)
{
    const auto a = Dot(QRectF(10.25, 10, 6, 6), NormalFlagPointPalette[2]);
    const auto b = Dot(QRectF(10.25, 10, 6, 6), NormalFlagPointPalette[2]);
    const auto moved = Dot(QRectF(10.5, 10, 6, 6), NormalFlagPointPalette[2]);
    const auto other = Dot(QRectF(10.25, 10, 6, 6), NormalFlagPointPalette[3]);
    // Equal dots give equal keys, while moving a dot by a quarter pixel or giving it another
    // palette colour changes the key.
    EXPECT_EQ(TrailSprite::Key(a.get()), TrailSprite::Key(b.get()));
    EXPECT_NE(TrailSprite::Key(a.get()), TrailSprite::Key(moved.get()));
    EXPECT_NE(TrailSprite::Key(a.get()), TrailSprite::Key(other.get()));

    QPen dashed = NormalFlagLinePalette[0];
    dashed.setStyle(Qt::DashLine);
    const auto segment = Segment(QLineF(5, 5, 30, 20), dashed);
    TrailSprite sprite;
    // A dashed pen cannot be copied, so Render returns false.
    EXPECT_FALSE(sprite.Render(segment.get(), QRect(0, 0, 40, 30)));
    // Drawing beyond the bounds it was given is not copied either.
    const auto dot = Dot(QRectF(10, 10, 6, 6), NormalFlagPointPalette[0]);
    // Bounds of 2 × 2 inside a 6 × 6 dot are refused too.
    EXPECT_FALSE(sprite.Render(dot.get(), QRect(12, 12, 2, 2)));
}

TEST(TrailGrid, CollectsEveryRectangleMeetingTheRegion)
{
    // The grid covers a 500 × 300 area; a random rectangle may start up to 20 pixels outside it
    // and is 1–89 wide and 1–59 tall.
    const QRect area(0, 0, 500, 300);
    QRandomGenerator random(64);
    auto randomRect = [&] {
        return QRect(int(random.bounded(-20, 500)), int(random.bounded(-20, 300)), int(random.bounded(1, 90)),
                     int(random.bounded(1, 60)));
    };
    std::vector<QRect> rects(400);
    TrailGrid grid;
    grid.Reset(area, int(rects.size()));
    for (size_t i = 0; i < rects.size(); ++i) {
        rects[i] = randomRect();
        // Reset sizes the grid for 400 indices, and an empty old rectangle in Move places each one
        // for the first time.
        grid.Move(int(i), QRect(), rects[i]);
    }
    std::vector<int> found;
    for (int round = 0; round < 50; ++round) {
        // Some move, some are hidden.
        for (int k = 0; k < 20; ++k) {
            const size_t i = size_t(random.bounded(int(rects.size())));
            // Every fifth move goes to an empty rectangle, which hides the item.
            const QRect now = k % 5 == 0 ? QRect() : randomRect();
            grid.Move(int(i), rects[i], now);
            rects[i] = now;
        }
        QRegion region;
        for (int k = 0; k < 4; ++k)
            region += randomRect();
        // Over a region of four rectangles the result must be sorted, hold each index once and
        // include every index whose rectangle, clipped to the area, meets the region. Extra
        // indices are not checked.
        grid.Collect(region, found);
        EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
        EXPECT_EQ(std::set<int>(found.begin(), found.end()).size(), found.size()) << "each once";
        for (size_t i = 0; i < rects.size(); ++i) {
            if (region.intersects(rects[i] & area)) {
                ASSERT_TRUE(std::binary_search(found.begin(), found.end(), int(i)))
                    << "round " << round << " item " << i;
            }
        }
        // And for one rectangle.
        const QRect one = randomRect();
        // The single-rectangle form need not sort its result. Because found is reused, the
        // uniqueness check also catches results left over from the previous call.
        grid.Collect(one, found);
        EXPECT_EQ(std::set<int>(found.begin(), found.end()).size(), found.size()) << "each once";
        for (size_t i = 0; i < rects.size(); ++i) {
            if (one.intersects(rects[i] & area)) {
                ASSERT_NE(std::find(found.begin(), found.end(), int(i)), found.end())
                    << "round " << round << " item " << i << " against one rectangle";
            }
        }
    }
}

} // namespace
