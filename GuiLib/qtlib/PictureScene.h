#pragma once

#include "qtlib/Scene.h"
#include "state/PictureView.h"

#include <QList>

class QGraphicsPixmapItem;

namespace morvel_gui_qtlib {

// One of five pictures, paged by swipes and zoomed by pinches around the scene's centre.
class PictureScene : public StateScene<morvel_gui::PictureView>
{
public:
    static constexpr int kPictures = 5;

    PictureScene(QGraphicsScene* scene, morvel_gui::State* state);
    void Init() override;
    void Update() override;
    void Reset() override;
    void Layout(bool create) override;

    QList<QGraphicsPixmapItem*> pictures;
    int current = kPictures - 1;

private:
    // Every picture at the start scale, centred and hidden; then the current one shown.
    void ShowCurrent();
};

} // namespace morvel_gui_qtlib
