/*
 * Draws the TrailScene panel, grid and trails for the normal touch states, and clears the finger
 * trails when the pen or eraser becomes active.
 */
#include "qtlib/NormalScene.h"

#include "qtlib/ScenePens.h"

namespace morvel_gui_qtlib {

namespace {
constexpr size_t kPenSlot = 8;
constexpr size_t kEraserSlot = 9;
constexpr int kFingerSlots = 5;

bool Bit(const boost::dynamic_bitset<>& bits, size_t i)
{
    // A slot past the bitset's end reads as not active.
    return i < bits.size() && bits.test(i);
}
} // namespace

NormalScene::NormalScene(QGraphicsScene* scene, morvel_gui::State* state)
    : TrailScene(scene, state, Look{20, 0, &NormalGridPen, &NormalLinePalette, &NormalPointPalette})
{
}

void NormalScene::Layout(bool create)
{
    if (state)
        LayoutPanel(create);
}

void NormalScene::Update()
{
    if (!state)
        return;
    ShowGrid();
    if (!drawable)
        return;
    const bool pen = Bit(state->active, kPenSlot) || Bit(state->active, kEraserSlot);
    const bool penBefore = Bit(state->previousActive, kPenSlot) || Bit(state->previousActive, kEraserSlot);
    // A pen that starts wipes the finger trails.
    if (pen && !penBefore)
        for (int k = 0; k < kFingerSlots; ++k)
            ClearSlot(k);
    // Slots are drawn after any wipe, so a pen that just started draws on a panel without finger
    // trails.
    for (int k = 0; k < dots.size(); ++k)
        if (Drawn(k))
            DrawStep(k, size_t(k) != kPenSlot && size_t(k) != kEraserSlot);
    CommitTrails();
}

} // namespace morvel_gui_qtlib
