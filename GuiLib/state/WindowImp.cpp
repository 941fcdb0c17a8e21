/*
 * Gives the abstract window interface its out-of-line virtual destructor.
 */
#include "state/WindowImp.h"

namespace morvel_gui {

WindowImp::~WindowImp() = default;

} // namespace morvel_gui
