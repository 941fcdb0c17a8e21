#pragma once

#include "qtlib/Scene.h"

#include <vector>

class QGraphicsRectItem;

namespace morvel_gui {
struct OpenShortGrid;
}

namespace morvel_gui_qtlib {

// The open/short overview: one cell per column and row of its grid source, the failed cells
// black.
class OpenShortScene : public Scene
{
public:
    // source is not owned and must outlive the scene.
    OpenShortScene(QGraphicsScene* scene, morvel_gui::OpenShortGrid* source);
    void Init() override;
    void Update() override;
    void Layout(bool create) override;

    morvel_gui::OpenShortGrid* source;
    // [column][row]
    std::vector<std::vector<QGraphicsRectItem*>> cells;
};

} // namespace morvel_gui_qtlib
