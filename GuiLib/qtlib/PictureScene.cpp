/*
 * Shows one of kPictures pixmaps loaded from resources, centred in the scene. Layout(true) loads
 * them. Every Layout call then resets each picture to the base scale, centres and hides it, and
 * shows the current one. Update either steps to the neighbouring picture on a swipe, or applies
 * the state's zoom to the shown picture around the scene's centre.
 */
#include "qtlib/PictureScene.h"

#include "qtlib/KelvaneResources.h"
#include "qtlib/ScenePens.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPixmap>

#include <algorithm>

namespace morvel_gui_qtlib {

PictureScene::PictureScene(QGraphicsScene* scene, morvel_gui::State* state)
    : StateScene<morvel_gui::PictureView>(scene, state)
{
}

void PictureScene::Init()
{
    Layout(true);
}

void PictureScene::Reset()
{
    Layout(false);
}

void PictureScene::Layout(bool create)
{
    if (create) {
        InitKelvaneResources();
        // Resource names count from 1, while current counts from 0.
        for (int i = 1; i <= kPictures; ++i)
            pictures.append(scene->addPixmap(QPixmap(QStringLiteral(":/Kelvane/Resources/P%1.jpg").arg(i))));
    }
    ShowCurrent();
}

void PictureScene::ShowCurrent()
{
    const QRectF area = scene->sceneRect();
    const double cx = area.width() * 0.5;
    const double cy = area.height() * 0.5;
    for (QGraphicsPixmapItem* picture : pictures) {
        picture->setScale(PictureScale);
        picture->setPos(cx - PictureHalfWidth, cy - PictureHalfHeight);
        picture->hide();
    }
    if (current >= 0 && current < pictures.size())
        pictures[current]->show();
}

void PictureScene::Update()
{
    if (!state || pictures.isEmpty())
        return;
    if (state->swipe) {
        // The clamp keeps the index within 0..4, so a swipe past either end stays on the end
        // picture.
        current = std::clamp(current + (state->swipeRight ? 1 : -1), 0, kPictures - 1);
        ShowCurrent();
        return;
    }
    const QRectF area = scene->sceneRect();
    const double cx = area.width() * 0.5;
    const double cy = area.height() * 0.5;
    // The zoom multiplies both the scale and the half-size offsets, so the picture stays centred.
    // With z 2, the top-left corner moves to twice the half width left of cx.
    const double z = state->zoom;
    QGraphicsPixmapItem* shown = pictures[current];
    shown->setScale(float(z * PictureScale));
    shown->setPos(float(cx - z * PictureHalfWidth), float(cy - z * PictureHalfHeight));
}

} // namespace morvel_gui_qtlib
