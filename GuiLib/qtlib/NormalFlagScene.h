#pragma once

#include "qtlib/TrailScene.h"

#include <QList>

class QGraphicsRectItem;
class QGraphicsSimpleTextItem;

namespace morvel_gui_qtlib {

// The trails inside a frame, a legend of the six status boxes lit by the report's flags and
// a pressure bar for the pen. Bound to CoreNormalFlag.
class NormalFlagScene : public TrailScene
{
public:
    NormalFlagScene(QGraphicsScene* scene, morvel_gui::State* state);
    void Update() override;
    void Layout(bool create) override;

    morvel_gui::CoreNormalFlag* flagState;
    QList<QGraphicsRectItem*> legendBoxes;
    QList<QGraphicsSimpleTextItem*> legendTexts;
    QList<QGraphicsLineItem*> frameLines;
    QGraphicsSimpleTextItem* pressureText = nullptr;
    QGraphicsRectItem* pressureFrame = nullptr;
    QGraphicsRectItem* pressureBar = nullptr;

protected:
    void LineCounts(double& xCount, double& yCount) const override;

private:
    void CreateLegend(double height);
    void ShowPressure(bool shown);
};

} // namespace morvel_gui_qtlib
