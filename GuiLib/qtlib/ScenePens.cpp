/*
 * Builds the shared pens, brushes, colours and palettes as namespace-level objects through a few
 * private factories. MakePen fixes a solid brush and bevel joins. The mark helpers add colour,
 * width and round caps, and the array helpers turn colour tables into pens of width 2. Within this
 * file, objects are initialized in order of definition, so each array built from another is
 * defined after its source.
 */
#include "qtlib/ScenePens.h"

namespace morvel_gui_qtlib {

namespace {

// Only width, dash style and cap vary between the pens made here.
QPen MakePen(const QColor& colour, double width, Qt::PenStyle style, Qt::PenCapStyle cap)
{
    return QPen(QBrush(colour, Qt::SolidPattern), width, style, cap, Qt::BevelJoin);
}

// The recurring kinds.
QPen GreenMark(double width = 6)
{
    // Bar marks default to width 6, and the bending pens pass 2. Green uses alpha 160 and red 120,
    // so red bars are more transparent.
    return MakePen(QColor(0, 255, 0, 160), width, Qt::SolidLine, Qt::RoundCap);
}
QPen RedMark(double width = 6)
{
    return MakePen(QColor(255, 0, 0, 120), width, Qt::SolidLine, Qt::RoundCap);
}
QPen YellowMark()
{
    // Yellow is fully opaque, unlike the green and red marks.
    return MakePen(QColor(255, 255, 0, 255), 6, Qt::SolidLine, Qt::RoundCap);
}
QPen AxisPen()
{
    return MakePen(Qt::white, 1, Qt::DashDotLine, Qt::SquareCap);
}
QPen DottedGray()
{
    return MakePen(Qt::lightGray, 1, Qt::DotLine, Qt::SquareCap);
}

// Every pen is solid with width 2 and round caps; N follows the colour array, so 10 colours give
// 10 pens and 20 give 20.
template <size_t N> std::array<QPen, N> PensOf(const std::array<QColor, N>& colours)
{
    std::array<QPen, N> pens;
    for (size_t i = 0; i < N; ++i)
        pens[i] = MakePen(colours[i], 2, Qt::SolidLine, Qt::RoundCap);
    return pens;
}

// Entry i is a copy of pen (i mod 10).
std::array<QPen, 20> LinePalette(const std::array<QPen, 10>& pens)
{
    // For example, entry 13 copies pen 3, so entries 10 to 19 repeat entries 0 to 9.
    std::array<QPen, 20> palette;
    for (size_t i = 0; i < 20; ++i)
        palette[i] = pens[i % 10];
    return palette;
}

std::array<QColor, 20> PointColors()
{
    // Each triple becomes a colour with alpha 50, so points are drawn faint.
    static const int rgb[20][3] = {
        {0, 255, 0},   {255, 0, 0},   {0, 0, 255},   {255, 255, 0}, {0, 255, 255},
        {255, 0, 255}, {150, 150, 0}, {150, 0, 150}, {0, 150, 150}, {150, 150, 150},
        {0, 120, 0},   {120, 0, 0},   {0, 0, 120},   {60, 255, 0},  {0, 60, 255},
        {255, 0, 60},  {150, 20, 20}, {20, 20, 150}, {20, 150, 20}, {20, 60, 120},
    };
    std::array<QColor, 20> colours;
    for (size_t i = 0; i < 20; ++i)
        colours[i] = QColor(rgb[i][0], rgb[i][1], rgb[i][2], 50);
    return colours;
}

std::array<QColor, 10> LineColors(const QColor& eighth, const QColor& ninth)
{
    // The first eight colours are fixed at alpha 100; the last two come from the caller, which is
    // the only difference between the plain and flag sets.
    return {QColor(0, 255, 0, 100),
            QColor(255, 0, 0, 100),
            QColor(0, 0, 255, 100),
            QColor(255, 255, 0, 100),
            QColor(0, 255, 255, 100),
            QColor(255, 0, 255, 100),
            QColor(150, 150, 0, 100),
            QColor(150, 0, 150, 100),
            eighth,
            ninth};
}

std::array<QPen, 10> FlagLinePens(const std::array<QColor, 10>& colours)
{
    std::array<QPen, 10> pens = PensOf(colours);
    // Flat caps stop these two lines exactly at their endpoints instead of extending them by a
    // round cap.
    pens[8].setCapStyle(Qt::FlatCap);
    pens[9].setCapStyle(Qt::FlatCap);
    return pens;
}

} // namespace

const QPen DebugBarPenGreen = GreenMark(), DebugBarPenRed = RedMark(), DebugBarPenGreen2 = GreenMark(),
           DebugBarPenRed2 = RedMark();
const QPen DebugAxisPen = AxisPen(), DebugLimitPen = DottedGray();
const QPen BendingBarPenGreen = GreenMark(2), BendingBarPenRed = RedMark(2),
           BendingBarPenGreen2 = GreenMark(2), BendingBarPenRed2 = RedMark(2);
const QPen BendingAxisPen = AxisPen();
const QPen SingleDebugBarPenGreen = GreenMark(), SingleDebugBarPenRed = RedMark(),
           SingleDebugAxisPen = AxisPen();
// A thin dotted dark green line for the threshold lines and the peak marker.
const QPen SingleDebugThresholdLinePen = MakePen(Qt::darkGreen, 1, Qt::DotLine, Qt::SquareCap);
const QPen SingleDebugZeroLinePen = MakePen(QColor(255, 0, 0, 120), 2, Qt::DashDotDotLine, Qt::SquareCap);

const QPen MultiFingerGridPen = DottedGray();
const QPen MultiFingerCellPen = MakePen(QColor(255, 0, 0, 20), 2, Qt::SolidLine, Qt::RoundCap);
const QBrush MultiFingerCellBrush = QBrush(QColor(255, 0, 0, 160), Qt::SolidPattern);
const QPen RasterGridPen = DottedGray();
const QPen QualificationFingerPen = QPen(QColor(Qt::green));
const QPen QualificationNoisePen = QPen(QColor(Qt::red));

const QPen NormalGridPen = DottedGray(), NormalFlagGridPen = DottedGray();
const QPen NormalFlagFramePen = MakePen(Qt::darkGray, 1, Qt::DashDotLine, Qt::SquareCap);
// The half sizes work out to 0.3*880*0.5 = 132 and 0.3*1280*0.5 = 192.
const double PictureScale = 0.3;
const double PictureHalfWidth = PictureScale * 880 * 0.5;
const double PictureHalfHeight = PictureScale * 1280 * 0.5;

const std::array<QColor, 10> NormalLineColors =
    LineColors(QColor(0, 150, 150, 100), QColor(150, 150, 150, 100));
const std::array<QColor, 20> NormalPointColors = PointColors();
const std::array<QPen, 10> NormalLinePens = PensOf(NormalLineColors);
const std::array<QPen, 20> NormalPointPens = PensOf(NormalPointColors);
const std::array<QPen, 20> NormalLinePalette = LinePalette(NormalLinePens);
// The point pens already have 20 entries, so they serve as the palette unchanged.
const std::array<QPen, 20> NormalPointPalette = NormalPointPens;

const std::array<QColor, 10> NormalFlagLineColors =
    LineColors(QColor(200, 50, 50, 250), QColor(150, 150, 150, 200));
const std::array<QColor, 20> NormalFlagPointColors = PointColors();
const std::array<QPen, 10> NormalFlagLinePens = FlagLinePens(NormalFlagLineColors);
const std::array<QPen, 20> NormalFlagPointPens = PensOf(NormalFlagPointColors);
// Defined without const to match its non-const declaration in the header.
std::array<QPen, 20> NormalFlagLinePalette = LinePalette(NormalFlagLinePens);
const std::array<QPen, 20> NormalFlagPointPalette = NormalFlagPointPens;

const QPen OpenShortCheckBarPenGreen = GreenMark(), OpenShortCheckBarPenGreen2 = GreenMark(),
           OpenShortCheckBarPenRed = RedMark(), OpenShortCheckBarPenRed2 = RedMark(),
           OpenShortCheckBarPenYellow = YellowMark(), OpenShortCheckBarPenYellow2 = YellowMark(),
           OpenShortCheckAxisPen = AxisPen(), OpenShortCheckLimitPen = DottedGray();
const QPen OpenShortViewBarPenGreen = GreenMark(), OpenShortViewBarPenGreen2 = GreenMark(),
           OpenShortViewBarPenRed = RedMark(), OpenShortViewBarPenRed2 = RedMark(),
           OpenShortViewBarPenYellow = YellowMark(), OpenShortViewBarPenYellow2 = YellowMark(),
           OpenShortViewAxisPen = AxisPen(), OpenShortViewLimitPen = DottedGray();
const QPen SampleBarPenGreen = GreenMark(), SampleBarPenGreen2 = GreenMark(), SampleBarPenRed = RedMark(),
           SampleBarPenRed2 = RedMark(), SampleBarPenYellow = YellowMark(),
           SampleBarPenYellow2 = YellowMark(), SampleAxisPen = AxisPen(), SampleLimitPen = DottedGray();
const QPen OpenShortBarPenGreen = GreenMark();
// The red and yellow bars here use alpha 200, more opaque than RedMark's 120 and lighter than
// YellowMark's 255.
const QPen OpenShortSingleLimitPen = DottedGray(), OpenShortSingleLimitPen2 = DottedGray(),
           OpenShortSingleBarPenGreen = GreenMark(),
           OpenShortSingleBarPenRed = MakePen(QColor(255, 0, 0, 200), 6, Qt::SolidLine, Qt::RoundCap),
           OpenShortSingleBarPenYellow = MakePen(QColor(255, 255, 0, 200), 6, Qt::SolidLine, Qt::RoundCap),
           OpenShortSingleAxisPen = AxisPen();

} // namespace morvel_gui_qtlib
