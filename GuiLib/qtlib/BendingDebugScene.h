#pragma once

#include "qtlib/Scene.h"
#include "state/BendingRawData.h"

#include <vector>

class QGraphicsLineItem;

namespace morvel_gui_qtlib {

// X and U values to the left of the centre, Y and V to the right; X and Y green, U and V red.
class BendingDebugScene : public StateScene<morvel_gui::BendingRawData>
{
public:
    BendingDebugScene(QGraphicsScene* scene, morvel_gui::State* state);
    void Init() override;
    void Update() override;
    void Reset() override;
    void Layout(bool create) override;

    std::vector<QGraphicsLineItem*> xMarks;
    std::vector<QGraphicsLineItem*> yMarks;
    std::vector<QGraphicsLineItem*> uMarks;
    std::vector<QGraphicsLineItem*> vMarks;
    QGraphicsLineItem* verticalAxis = nullptr;
    QGraphicsLineItem* horizontalAxis = nullptr;
};

} // namespace morvel_gui_qtlib
