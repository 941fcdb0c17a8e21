#pragma once

#include "state/State.h"

namespace morvel_gui {

// The idle state: the first line after closing blanks the view; later lines are ignored.
class CloseState : public State
{
public:
    explicit CloseState(WindowImp* window);
    const char* ClassName() const override { return "CloseState"; }
};

} // namespace morvel_gui
