#pragma once

#include "qtlib/Scene.h"
#include "state/SingleRawData.h"

#include <vector>

class QGraphicsLineItem;
class QGraphicsSimpleTextItem;

namespace morvel_gui_qtlib {

// One line of values as bars from left to right, each with its index.
class SingleDebugScene : public StateScene<morvel_gui::SingleRawData>
{
public:
    SingleDebugScene(QGraphicsScene* scene, morvel_gui::State* state);
    void Init() override;
    void Update() override;
    void Reset() override;
    void Layout(bool create) override;

    std::vector<QGraphicsLineItem*> marks;
    QGraphicsLineItem* axis = nullptr;
    std::vector<QGraphicsSimpleTextItem*> labels;

protected:
    // The bar pitch for the state's count; 0 when there is none.
    double Pitch() const;
    // Indexes that are marks, within the count and present in the values.
    size_t Drawn() const;
};

// With two threshold lines: bars beyond them turn red; in the peak modes a marker shows the
// peak under its bar.
class SingleDebugThresholdScene : public SingleDebugScene
{
public:
    SingleDebugThresholdScene(QGraphicsScene* scene, morvel_gui::State* state);
    void Update() override;
    void Layout(bool create) override;

    QGraphicsLineItem* upperLine = nullptr;
    QGraphicsLineItem* lowerLine = nullptr;
    QGraphicsSimpleTextItem* upperText = nullptr;
    QGraphicsSimpleTextItem* lowerText = nullptr;
    QGraphicsSimpleTextItem* valueText = nullptr;
    QGraphicsLineItem* valueMarker = nullptr;
};

// With up to five markers at the rising zero crossings.
class SingleDebugZeroScene : public SingleDebugScene
{
public:
    static constexpr int kMarkers = 5;

    SingleDebugZeroScene(QGraphicsScene* scene, morvel_gui::State* state);
    void Update() override;
    void Layout(bool create) override;
    // Flags every rising zero crossing; returns how many there are.
    int FindCrossings();

    std::vector<QGraphicsLineItem*> zeroLines;
    std::vector<QGraphicsSimpleTextItem*> zeroTexts;
    std::vector<int> crossings;
};

} // namespace morvel_gui_qtlib
