#pragma once

#include "qtlib/Scene.h"
#include "state/RawData.h"

#include <vector>

class QGraphicsLineItem;
class QGraphicsSimpleTextItem;

namespace morvel_gui_qtlib {

// X and Y raw values as bars: X from the centre to the left, Y to the right, each green
// within the limit lines at +-30 around the centre and red beyond, with its electrode number.
class DebugScene : public StateScene<morvel_gui::RawData>
{
public:
    DebugScene(QGraphicsScene* scene, morvel_gui::State* state);
    void Init() override;
    void Update() override;
    void Layout(bool create) override;

    std::vector<QGraphicsLineItem*> xMarks;
    std::vector<QGraphicsLineItem*> yMarks;
    QGraphicsLineItem* verticalAxis = nullptr;
    QGraphicsLineItem* horizontalAxis = nullptr;
    QGraphicsLineItem* upperLimit = nullptr;
    QGraphicsLineItem* lowerLimit = nullptr;
    std::vector<QGraphicsSimpleTextItem*> xLabels;
    std::vector<QGraphicsSimpleTextItem*> yLabels;

private:
    // Moves the marks of one side; side is -1 for X (left), 1 for Y (right).
    void UpdateSide(std::vector<QGraphicsLineItem*>& marks, std::vector<QGraphicsSimpleTextItem*>& labels,
                    const std::vector<int>& values, const std::vector<int>& offsets, int side, double pitch);
};

} // namespace morvel_gui_qtlib
