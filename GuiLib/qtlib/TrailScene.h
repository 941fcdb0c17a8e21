#pragma once

#include "qtlib/Scene.h"
#include "state/TouchStates.h"

#include <QList>
#include <QPen>

#include <array>
#include <vector>

class QGraphicsEllipseItem;
class QGraphicsItem;
class QGraphicsLineItem;
class QGraphicsRectItem;

namespace morvel_gui_qtlib {

class TrailLayer;

// The panel with its electrode grid and, per touch slot, a ring of 1000 dots and 1000
// segments made once in Init and reused, so drawing never creates items. The rings are
// drawn by one layer item where they change (see TrailLayer).
class TrailScene : public StateScene<morvel_gui::Normal>
{
public:
    static constexpr int kRingSize = 1000;

    void Init() override;
    void Clear() override;
    void Reset() override;

    // Empty parents of the rings' dots and segments, in drawing order, under one empty root
    // that is fully transparent; they draw nothing. The root is null before Init.
    QGraphicsRectItem* itemRoot = nullptr;
    QList<QGraphicsRectItem*> itemParents;
    QList<QList<QGraphicsEllipseItem*>> dots;
    QList<QList<QGraphicsLineItem*>> segments;
    double scaleX = 0;
    double scaleY = 0;
    double left = 0;
    double top = 0;
    std::vector<int> trailIndex;
    double right = 0;
    double bottom = 0;
    double mirrorX = 0;
    double mirrorY = 0;
    QList<QGraphicsLineItem*> horizontalLines;
    QList<QGraphicsLineItem*> verticalLines;
    double xLineCount = 0;
    double yLineCount = 0;

    // False when the resolution or the size leave no panel to draw on.
    bool drawable = false;
    // Paints the rings' items, which paint nothing themselves; null before Init.
    TrailLayer* trailLayer = nullptr;

protected:
    struct Look
    {
        double verticalMargin; // room kept free above and below the panel, both together
        double topShift;       // added to the centred top
        const QPen* gridPen;
        const std::array<QPen, 20>* linePalette;
        const std::array<QPen, 20>* pointPalette;
    };

    TrailScene(QGraphicsScene* scene, morvel_gui::State* state, Look look);

    // The grid line counts the scene lays out (the state's electrodes + 1).
    virtual void LineCounts(double& xCount, double& yCount) const;
    // Computes the panel and moves (or with create, makes) the grid lines.
    void LayoutPanel(bool create);
    // A new empty parent for trail items, above those made before.
    QGraphicsItem* NewParent();
    // Empties the ring of one slot.
    void ClearSlot(int slot);
    void ShowGrid();
    // Slots that this line and the line before both touched, below the rings made.
    bool Drawn(int slot) const;
    // Places the next segment of the slot's ring (and, where the touch moved, its dot).
    // Returns the segment so that a caller can restyle it.
    QGraphicsLineItem* DrawStep(int slot, bool withDot);
    // Shows what the rings changed since the last call.
    void CommitTrails();

    Look look;

private:
    // The layer's number of each slot's first dot; the slot's other dots and then its
    // segments follow in ring order.
    std::vector<int> layerBase;
};

} // namespace morvel_gui_qtlib
