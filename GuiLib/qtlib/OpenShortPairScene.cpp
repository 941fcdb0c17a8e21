/*
 * Lays out the open/short bars around the centre of BarArea: axes, two limit lines, the stored
 * sample's marks and the live marks with their numbers, one pitch apart per channel. Layout(true)
 * creates the fixed lines and takes the sample file through TakeSample; Init calls it and adds a
 * mark and label per counted channel; PlaceLiveMarks moves and recolours those marks each frame
 * after subtracting the window's offsets.
 */
#include "qtlib/OpenShortPairScene.h"

#include "qtlib/BarGeometry.h"
#include "state/WindowImp.h"

#include <QBrush>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>

#include <algorithm>

namespace morvel_gui_qtlib {

namespace {
constexpr double kMinPitch = 4;
constexpr double kBorder = 10;
} // namespace

OpenShortPairScene::OpenShortPairScene(QGraphicsScene* scene, morvel_gui::RawData* state, const Pens& pens)
    : StateScene(scene, state), pens_(pens)
{
}

size_t OpenShortPairScene::Channels() const
{
    return state ? std::max(state->xValues.size(), state->yValues.size()) : 0;
}

double OpenShortPairScene::Pitch() const
{
    const size_t n = Channels();
    // Width 800 and 39 channels give (400 - 10) / 39 = 10 per channel.
    return n == 0 ? 0 : (BarArea(scene).w * 0.5 - kBorder) / double(n);
}

bool OpenShortPairScene::SampleFits(const StoredSample& stored) const
{
    // Sizes must match exactly; state is read unchecked, so a bound state is required.
    return stored.x.size() == state->xValues.size() && stored.y.size() == state->yValues.size();
}

void OpenShortPairScene::PlaceSampleMarks(double p)
{
    const BarArea a(scene);
    for (size_t i = 0; i < Common(sampleXMarks, sampleX); ++i) {
        const double y = a.cy - IntegerHalf(sampleX[i]);
        // A sample mark leaves 6 on the centre side of its slot and 4 on the outer side: channel 1
        // at pitch 20 runs from cx - 26 to cx - 36.
        sampleXMarks[i]->setLine(a.cx - i * p - 6, y, a.cx - (i + 1) * p + 4, y);
    }
    for (size_t j = 0; j < Common(sampleYMarks, sampleY); ++j) {
        const double y = a.cy - IntegerHalf(sampleY[j]);
        sampleYMarks[j]->setLine(a.cx + j * p + 6, y, a.cx + (j + 1) * p - 4, y);
    }
}

void OpenShortPairScene::Layout(bool create)
{
    const BarArea a(scene);
    if (!create) {
        // Before any Layout(true) there is nothing to move.
        if (!horizontalAxis)
            return;
        horizontalAxis->setLine(0, a.cy, a.w, a.cy);
        verticalAxis->setLine(a.cx, 0, a.cx, a.h);
        upperLimit->setLine(0, a.cy - kLimit, a.w, a.cy - kLimit);
        lowerLimit->setLine(0, a.cy + kLimit, a.w, a.cy + kLimit);
        if (Channels() > 0)
            PlaceSampleMarks(Pitch());
        return;
    }
    horizontalAxis = scene->addLine(0, a.cy, a.w, a.cy, *pens_.axis);
    verticalAxis = scene->addLine(a.cx, 0, a.cx, a.h, *pens_.axis);
    upperLimit = scene->addLine(0, a.cy - kLimit, a.w, a.cy - kLimit, *pens_.limit);
    lowerLimit = scene->addLine(0, a.cy + kLimit, a.w, a.cy + kLimit, *pens_.limit);
    // The sample comes first, since the mark counts below follow sampleX and sampleY.
    TakeSample(sample_file::Read(sample_file::Path()));
    for (size_t i = 0; i < sampleX.size(); ++i)
        sampleXMarks.push_back(scene->addLine(QLineF(), *pens_.xSample));
    for (size_t j = 0; j < sampleY.size(); ++j)
        sampleYMarks.push_back(scene->addLine(QLineF(), *pens_.ySample));
    PlaceSampleMarks(Pitch());
}

void OpenShortPairScene::Init()
{
    xMarks.clear();
    yMarks.clear();
    if (!state)
        return;
    Layout(true);
    const double p = Pitch();
    // A pitch of 4 or less, from too many channels for the width or from none, leaves the scene
    // without live marks.
    if (!(p > kMinPitch))
        return;
    const BarArea a(scene);
    // A negative count gives no marks; a count beyond the values is cut to their size.
    const size_t xCount = std::min(size_t(std::max(state->xCount, 0)), state->xValues.size());
    for (size_t i = 0; i < xCount; ++i) {
        const double y = a.cy - IntegerHalf(state->xValues[i]);
        // Marks start flush with the centre; PlaceSide later shifts them onto the span of the
        // sample marks.
        xMarks.push_back(scene->addLine(a.cx - i * p, y, a.cx - (i + 1) * p + 4, y, *pens_.xGreen));
        QGraphicsSimpleTextItem* label = scene->addSimpleText(QString::number(i));
        label->setPos(a.cx - (i + 0.5) * p + 4, y - 20);
        label->setBrush(QBrush(Qt::green));
        xLabels.push_back(label);
    }
    const size_t yCount = std::min(size_t(std::max(state->yCount, 0)), state->yValues.size());
    for (size_t j = 0; j < yCount; ++j) {
        const double y = a.cy - IntegerHalf(state->yValues[j]);
        yMarks.push_back(scene->addLine(a.cx + j * p, y, a.cx + (j + 1) * p - 4, y, *pens_.yGreen));
        QGraphicsSimpleTextItem* label = scene->addSimpleText(QString::number(j));
        label->setPos(a.cx + (j + 0.5) * p - 4, y - 20);
        label->setBrush(QBrush(Qt::green));
        yLabels.push_back(label);
    }
}

void OpenShortPairScene::PlaceSide(bool left, size_t limit, const RedTest& red, double p)
{
    const BarArea a(scene);
    std::vector<QGraphicsLineItem*>& marks = left ? xMarks : yMarks;
    std::vector<QGraphicsSimpleTextItem*>& labels = left ? xLabels : yLabels;
    const std::vector<int>& values = left ? state->xValues : state->yValues;
    // Channels without an offset use 0: value 300 with offset 40 draws at 130, past the upper
    // limit.
    const std::vector<int>& offsets = left ? state->window->xOffsets : state->window->yOffsets;
    const QPen& green = left ? *pens_.xGreen : *pens_.yGreen;
    const QPen& redPen = left ? *pens_.xRed : *pens_.yRed;
    const size_t n = std::min(Common(marks, values), limit);
    for (size_t i = 0; i < n; ++i) {
        const double offset = i < offsets.size() ? offsets[i] : 0;
        const double v = (double(values[i]) - offset) * 0.5;
        marks[i]->setPen(red(i, v) ? redPen : green);
        const double y = a.cy - v;
        if (left)
            marks[i]->setLine(a.cx - i * p - 6, y, a.cx - (i + 1) * p + 4, y);
        else
            marks[i]->setLine(a.cx + i * p + 6, y, a.cx + (i + 1) * p - 4, y);
        if (i >= labels.size())
            continue;
        if (visible)
            labels[i]->setPos(left ? a.cx - (i + 0.5) * p - 4 : a.cx + (i + 0.5) * p - 4, y - 20);
        labels[i]->setVisible(visible);
    }
}

void OpenShortPairScene::PlaceLiveMarks(size_t xLimit, const RedTest& xRed, size_t yLimit,
                                        const RedTest& yRed)
{
    Layout(false);
    // Without channels Pitch would be 0, so the marks stay put; the axes have already followed the
    // scene's size.
    if (Channels() == 0)
        return;
    const double p = Pitch();
    PlaceSide(true, xLimit, xRed, p);
    PlaceSide(false, yLimit, yRed, p);
}

} // namespace morvel_gui_qtlib
