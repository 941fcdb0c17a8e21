#pragma once

#include "qtlib/TrailScene.h"

namespace morvel_gui_qtlib {

// The panel, its grid and the touch trails of CoreNormal and CorePenState.
class NormalScene : public TrailScene
{
public:
    NormalScene(QGraphicsScene* scene, morvel_gui::State* state);
    void Update() override;
    void Layout(bool create) override;
};

} // namespace morvel_gui_qtlib
