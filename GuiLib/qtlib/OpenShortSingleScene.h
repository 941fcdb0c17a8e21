#pragma once

#include "qtlib/Scene.h"
#include "state/OpenShortStates.h"

#include <vector>

class QGraphicsLineItem;
class QGraphicsSimpleTextItem;

namespace morvel_gui_qtlib {

// One line of values from left to right against the open and the short threshold: red at or
// beyond the open threshold, green above the short one, yellow at or below it.
class OpenShortSingleScene : public StateScene<morvel_gui::OpenShortSingleRawData>
{
public:
    OpenShortSingleScene(QGraphicsScene* scene, morvel_gui::State* state);
    void Init() override;
    void Update() override;
    void Reset() override;
    void Layout(bool create) override;

    QGraphicsLineItem* openLimit = nullptr;
    QGraphicsLineItem* shortLimit = nullptr;
    std::vector<QGraphicsLineItem*> marks;
    QGraphicsLineItem* axis = nullptr;
    std::vector<QGraphicsSimpleTextItem*> labels;

private:
    double Pitch() const;
};

} // namespace morvel_gui_qtlib
