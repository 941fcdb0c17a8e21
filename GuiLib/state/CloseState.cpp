/*
 * Builds the idle state with an empty pattern and no overrides.
 */
#include "state/CloseState.h"

namespace morvel_gui {

CloseState::CloseState(WindowImp* window) : State(window, "") {}

} // namespace morvel_gui
