#pragma once

#include "qtlib/Scene.h"
#include "state/RasterStates.h"

#include <vector>

class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsSimpleTextItem;

namespace morvel_gui_qtlib {

// A raster frame as a heat map: one circle per crossing of a column and a row, on a
// numbered grid. The grid and the steps keep the frame size seen when the scene started.
class RasterScene : public StateScene<morvel_gui::CoreRaster>
{
public:
    RasterScene(QGraphicsScene* scene, morvel_gui::State* state);
    void Init() override;
    void Update() override;
    void Layout(bool create) override;
    virtual void DrawCell(int value, int row, int column, double stepX, double stepY);

    std::vector<std::vector<QGraphicsEllipseItem*>> cells;
    double cellColumns = 0;
    double cellRows = 0;
    std::vector<QGraphicsLineItem*> rowLines;
    std::vector<QGraphicsLineItem*> columnLines;
    std::vector<QGraphicsSimpleTextItem*> rowLabels;
    std::vector<QGraphicsSimpleTextItem*> columnLabels;

protected:
    // The steps between crossings for the counts of the start, on the current area.
    double StepX() const;
    double StepY() const;
    // False when the area inside the margins is empty.
    bool HasArea() const;
    // Draws every crossing the frame and the cells both have.
    void DrawFrame();
};

// Crossings below the tuned threshold blanked; the others also show their value.
class MultiFingerLiftScene : public RasterScene
{
public:
    MultiFingerLiftScene(QGraphicsScene* scene, morvel_gui::State* state);
    void Update() override;
    void Layout(bool create) override;

    std::vector<std::vector<QGraphicsSimpleTextItem*>> valueTexts;

private:
    const morvel_gui::TuneMultiFingerLift* lift;
};

// The heat map with ring markers on the finger and noise crossings of the tuning settings.
class QualificationScene : public RasterScene
{
public:
    QualificationScene(QGraphicsScene* scene, morvel_gui::State* state);
    void Update() override;
    void Layout(bool create) override;

    QGraphicsEllipseItem* fingerMarker = nullptr;
    QGraphicsEllipseItem* noiseMarker = nullptr;

private:
    const morvel_gui::TuneQualification* qualification;
};

// A dot at every crossing whose X and Y electrodes are both flagged in the last pair.
class MultiFingerScene : public StateScene<morvel_gui::TuneMultiFinger>
{
public:
    MultiFingerScene(QGraphicsScene* scene, morvel_gui::State* state);
    void Init() override;
    void Update() override;
    void Reset() override;
    void Layout(bool create) override;

    std::vector<QGraphicsEllipseItem*> markers;
    std::vector<QGraphicsLineItem*> rowLines;
    std::vector<QGraphicsLineItem*> columnLines;
    std::vector<QGraphicsSimpleTextItem*> rowLabels;
    std::vector<QGraphicsSimpleTextItem*> columnLabels;
    double cellColumns = 0;
    double cellRows = 0;
};

} // namespace morvel_gui_qtlib
