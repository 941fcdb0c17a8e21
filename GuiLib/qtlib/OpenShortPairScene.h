#pragma once

#include "qtlib/SampleFile.h"
#include "qtlib/Scene.h"
#include "state/RawData.h"

#include <functional>
#include <vector>

class QGraphicsLineItem;
class QGraphicsSimpleTextItem;
class QPen;

namespace morvel_gui_qtlib {

// What the open/short sample, view and check scenes share: live X and Y marks from the
// centre outwards (X to the left, Y to the right), numbered from 0, limit lines at +-125
// around the centre, and the stored sample as yellow marks beside them.
class OpenShortPairScene : public StateScene<morvel_gui::RawData>
{
public:
    void Init() override;
    void Layout(bool create) override;

    std::vector<QGraphicsLineItem*> xMarks;
    std::vector<QGraphicsLineItem*> yMarks;
    QGraphicsLineItem* verticalAxis = nullptr;
    QGraphicsLineItem* horizontalAxis = nullptr;
    QGraphicsLineItem* upperLimit = nullptr;
    QGraphicsLineItem* lowerLimit = nullptr;
    std::vector<QGraphicsSimpleTextItem*> xLabels;
    std::vector<QGraphicsSimpleTextItem*> yLabels;
    std::vector<int> sampleX;
    std::vector<int> sampleY;
    std::vector<QGraphicsLineItem*> sampleXMarks;
    std::vector<QGraphicsLineItem*> sampleYMarks;

    // Half the distance between the limit lines, in drawn units.
    static constexpr double kLimit = 125;

protected:
    struct Pens
    {
        const QPen* xGreen;
        const QPen* xRed;
        const QPen* yGreen;
        const QPen* yRed;
        const QPen* xSample;
        const QPen* ySample;
        const QPen* axis;
        const QPen* limit;
    };

    OpenShortPairScene(QGraphicsScene* scene, morvel_gui::RawData* state, const Pens& pens);

    // Layout(true) hands over what the sample file holds; the scene takes its sample from it
    // (sampleX, sampleY) before the sample marks are made.
    virtual void TakeSample(const StoredSample& stored) = 0;
    // The stored sample has the sizes of the live pair.
    bool SampleFits(const StoredSample& stored) const;

    // Decides whether channel i of an axis is drawn red, from its drawn value v.
    using RedTest = std::function<bool(size_t i, double v)>;
    // Layout(false), then moves and colours the live marks and their labels. Each side visits
    // only the channels below its limit that also have a mark and a live value.
    void PlaceLiveMarks(size_t xLimit, const RedTest& xRed, size_t yLimit, const RedTest& yRed);

private:
    // Channels of the wider axis of the live pair.
    size_t Channels() const;
    double Pitch() const;
    void PlaceSampleMarks(double pitch);
    void PlaceSide(bool left, size_t limit, const RedTest& red, double pitch);

    Pens pens_;
};

} // namespace morvel_gui_qtlib
