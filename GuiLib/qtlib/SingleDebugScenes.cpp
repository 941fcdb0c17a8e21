/*
 * Draws one channel's raw values as short horizontal bars around a centre axis, each with an index
 * label. Init creates the axis, then one bar and one label per value, but only when the pitch is
 * wide enough; Update moves them. The threshold variant adds limit lines and a peak marker, and
 * colours bars red beyond the limit. The zero variant marks rising zero crossings with vertical
 * lines, using a fixed pool of markers.
 */
#include "qtlib/SingleDebugScenes.h"

#include "qtlib/BarGeometry.h"
#include "qtlib/ScenePens.h"

#include <QBrush>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>

namespace morvel_gui_qtlib {

namespace {
// Init creates no bars or labels unless the pitch is above 4, so a crowded channel shows only the
// axis.
constexpr double kMinPitch = 4;
constexpr double kBorder = 20;
// The peak marker and its value show only for a peak above 20.
constexpr int kPeakShown = 20;

// The state's divisor; never zero.
double Divisor(float scale)
{
    // For example, scale 0 divides the threshold by 1.
    return scale != 0 ? double(scale) : 1.0;
}

QString ThresholdText(long long threshold)
{
    return QStringLiteral("THR:") + QString::number(threshold);
}
} // namespace

SingleDebugScene::SingleDebugScene(QGraphicsScene* scene, morvel_gui::State* state) : StateScene(scene, state)
{
}

// For example, bar width 420 and 40 channels give (420 - 20) / 40 = 10; no state, or a count of 0
// or less, gives 0.
double SingleDebugScene::Pitch() const
{
    if (!state || state->count <= 0)
        return 0;
    return (BarArea(scene).w - kBorder) / state->count;
}

size_t SingleDebugScene::Drawn() const
{
    return std::min(Common(marks, state->values), size_t(std::max(state->count, 0)));
}

void SingleDebugScene::Layout(bool create)
{
    const BarArea a(scene);
    if (create)
        axis = scene->addLine(0, a.cy, a.w, a.cy, SingleDebugAxisPen);
    else if (axis)
        axis->setLine(0, a.cy, a.w, a.cy);
}

void SingleDebugScene::Reset()
{
    Layout(false);
}

void SingleDebugScene::Init()
{
    marks.clear();
    if (!state)
        return;
    const int n = state->count;
    Layout(true);
    const double p = Pitch();
    if (!(p > kMinPitch) || n <= 0)
        return;
    const BarArea a(scene);
    const size_t shown = std::min(size_t(n), state->values.size());
    for (size_t i = 0; i < shown; ++i) {
        QGraphicsSimpleTextItem* label = scene->addSimpleText(QString::number(i));
        labels.push_back(label);
        // Bar i runs from i*p + 16 to (i+1)*p + 6: length p - 10 with a gap of 10 to the next bar,
        // so p = 12 puts bar 2 at 40 to 42.
        const double x1 = i * p + 16;
        const double y = a.cy - IntegerHalf(state->values[i]);
        label->setPos(x1 + 1, y - 20);
        label->setBrush(QBrush(Qt::green));
        marks.push_back(scene->addLine(x1, y, (i + 1) * p + 6, y, SingleDebugBarPenGreen));
    }
}

void SingleDebugScene::Update()
{
    if (!state)
        return;
    const double p = Pitch();
    const BarArea a(scene);
    const size_t n = Drawn();
    for (size_t i = 0; i < n; ++i) {
        const double y = a.cy - state->values[i] * 0.5;
        const double x1 = i * p + 16;
        marks[i]->setLine(x1, y, (i + 1) * p + 6, y);
        if (i >= labels.size())
            continue;
        // The position is set only while visible, but visibility is always applied.
        if (visible)
            labels[i]->setPos(x1 + 1, y - 20);
        labels[i]->setVisible(visible);
    }
}

SingleDebugThresholdScene::SingleDebugThresholdScene(QGraphicsScene* scene, morvel_gui::State* state)
    : SingleDebugScene(scene, state)
{
}

void SingleDebugThresholdScene::Layout(bool create)
{
    const BarArea a(scene);
    // The base layout runs first, so the axis exists in both modes.
    SingleDebugScene::Layout(create);
    if (!state)
        return;
    const double t = IntegerHalf(state->threshold) / Divisor(state->scale);
    const bool lower = state->mode == morvel_gui::SingleRawData::kBendThreshold;
    if (create) {
        upperText = scene->addSimpleText(ThresholdText(state->threshold));
        upperText->setBrush(QBrush(Qt::darkGreen));
        upperLine = scene->addLine(0, 0, 0, 0, SingleDebugThresholdLinePen);
        lowerText = scene->addSimpleText(ThresholdText(-static_cast<long long>(state->threshold)));
        lowerText->setBrush(QBrush(Qt::darkGreen));
        lowerLine = scene->addLine(0, 0, 0, 0, SingleDebugThresholdLinePen);
        // A placeholder; Update replaces it with the peak value.
        valueText = scene->addSimpleText(QStringLiteral("00000"));
        valueText->setPos(0, 0);
        valueText->setBrush(QBrush(Qt::red));
        valueMarker = scene->addLine(0, 0, 0, 0, SingleDebugThresholdLinePen);
        valueText->setVisible(state->mode == morvel_gui::SingleRawData::kSum ||
                              state->mode == morvel_gui::SingleRawData::kPeak);
    } else if (upperText) {
        upperText->setText(ThresholdText(state->threshold));
        lowerText->setText(ThresholdText(-static_cast<long long>(state->threshold)));
    }
    // Layout(false) before Layout(true) finds no threshold items and moves nothing.
    if (!upperText)
        return;
    upperText->setPos(0, a.cy - t - 15);
    upperLine->setLine(0, a.cy - t, a.w, a.cy - t);
    lowerText->setPos(0, a.cy + t + 15);
    lowerLine->setLine(0, a.cy + t, a.w, a.cy + t);
    // The lower limit applies only in bend-threshold mode, so its line and text are hidden
    // otherwise.
    lowerText->setVisible(lower);
    lowerLine->setVisible(lower);
}

void SingleDebugThresholdScene::Update()
{
    if (!state)
        return;
    SingleDebugScene::Update();
    const BarArea a(scene);
    const bool peakModes =
        state->mode == morvel_gui::SingleRawData::kSum || state->mode == morvel_gui::SingleRawData::kPeak;
    if (peakModes && valueText) {
        const bool shown = state->peakValue > kPeakShown;
        valueMarker->setVisible(shown);
        valueText->setVisible(shown);
        const double p = Pitch();
        const int k = state->peakIndex;
        valueText->setPos(k * p + 10 + 6 + 1, a.h - 20);
        valueText->setText(QString::number(state->peakValue));
        // This is the middle of bar k; for example, k = 3 and p = 12 give 36 + 16 + 1 = 53,
        // between 52 and 54.
        const double xm = k * p + 10 + 6 + (p - 4 - 6) * 0.5;
        valueMarker->setLine(xm, a.h, xm, 0);
    }
    const double limit = IntegerHalf(state->threshold) / Divisor(state->scale);
    const bool lower = state->mode == morvel_gui::SingleRawData::kBendThreshold;
    const size_t n = Drawn();
    for (size_t i = 0; i < n; ++i) {
        const double w = state->values[i] * 0.5;
        // For example, with limit 50 the value 120 halves to 60 and turns red, while -120 gives
        // -60, which is red only in bend-threshold mode.
        const bool beyond = w > limit || (lower && w < -limit);
        marks[i]->setPen(beyond ? SingleDebugBarPenRed : SingleDebugBarPenGreen);
    }
}

SingleDebugZeroScene::SingleDebugZeroScene(QGraphicsScene* scene, morvel_gui::State* state)
    : SingleDebugScene(scene, state)
{
}

void SingleDebugZeroScene::Layout(bool create)
{
    SingleDebugScene::Layout(create);
    if (!create)
        return;
    const BarArea a(scene);
    for (int k = 0; k < kMarkers; ++k) {
        // The pool is made once; Update shows one marker per crossing and hides the rest.
        zeroLines.push_back(scene->addLine(0, 0, 0, a.h, SingleDebugZeroLinePen));
        QGraphicsSimpleTextItem* text = scene->addSimpleText(QStringLiteral(" "));
        text->setBrush(QBrush(Qt::darkGreen));
        zeroTexts.push_back(text);
    }
}

int SingleDebugZeroScene::FindCrossings()
{
    // Entry 0 is a placeholder, so crossings[i] describes the step from value i-1 to value i.
    crossings.assign(1, 0);
    if (!state)
        return 0;
    const std::vector<int>& v = state->values;
    const size_t n = std::min(size_t(std::max(state->count, 0)), v.size());
    int found = 0;
    for (size_t i = 1; i < n; ++i) {
        // Subtracting in long long keeps the difference of two ints from overflowing.
        const long long d = static_cast<long long>(v[i]) - v[i - 1];
        // For example, -30 followed by 40 with threshold 50 gives d = 70, which counts as a rising
        // crossing.
        const bool rising = d > state->threshold && v[i - 1] < 0 && v[i] >= 0;
        crossings.push_back(rising ? 1 : 0);
        found += rising;
    }
    return found;
}

void SingleDebugZeroScene::Update()
{
    if (!state)
        return;
    const double p = Pitch();
    const BarArea a(scene);
    // The crossings must be found first, because the marker loop below reads them.
    FindCrossings();
    SingleDebugScene::Update();
    size_t k = 0;
    const size_t markers = Common(zeroLines, zeroTexts);
    // Crossings beyond the pool's size are not shown; the line at i*p + 16 marks the start of bar
    // i.
    for (size_t i = 0; i < crossings.size() && k < markers; ++i) {
        if (crossings[i] != 1)
            continue;
        const double x = i * p + 10 + 6;
        zeroLines[k]->setVisible(true);
        zeroTexts[k]->setVisible(true);
        zeroTexts[k]->setText(QString::number(i));
        zeroTexts[k]->setPos(x + 3, a.h - 20);
        zeroLines[k]->setLine(x, 0, x, a.h);
        ++k;
    }
    // Markers left over from an earlier update with more crossings are hidden here.
    for (; k < markers; ++k) {
        zeroLines[k]->setVisible(false);
        zeroTexts[k]->setVisible(false);
    }
}

} // namespace morvel_gui_qtlib
