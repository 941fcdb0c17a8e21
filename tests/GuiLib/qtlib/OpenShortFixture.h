#pragma once

// Helpers of the open/short scene tests: what colour a rendered mark has, and the sample file.
#include <QColor>
#include <QFile>
#include <QGraphicsLineItem>
#include <QImage>

#include <string>
#include <vector>

namespace open_short_test {

enum class Hue { Red, Green, Yellow, Other };

// The colour of a mark pen as rendered, also when it lies over a yellow sample mark.
inline Hue HueOf(const QColor& c)
{
    if (c.alpha() == 0)
        return Hue::Other;
    if (c.red() > 200 && c.green() > 200 && c.blue() < 60)
        return Hue::Yellow;
    if (c.red() > 200 && c.green() < 160)
        return Hue::Red;
    if (c.green() > 200 && c.red() < 160)
        return Hue::Green;
    return Hue::Other;
}

inline const char* HueName(Hue hue)
{
    switch (hue) {
    case Hue::Red:
        return "red";
    case Hue::Green:
        return "green";
    case Hue::Yellow:
        return "yellow";
    case Hue::Other:
        break;
    }
    return "other";
}

// The rendered colour in the middle of a mark.
inline Hue RenderedHue(const QImage& image, const QGraphicsLineItem* mark)
{
    const QPointF mid = mark->line().center();
    return HueOf(image.pixelColor(int(mid.x()), int(mid.y())));
}

inline std::string Numbers(const std::string& prefix, const std::vector<int>& values)
{
    std::string out = prefix;
    for (size_t i = 0; i < values.size(); ++i)
        out += (i ? "," : "") + std::to_string(values[i]);
    return out;
}

inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace open_short_test
