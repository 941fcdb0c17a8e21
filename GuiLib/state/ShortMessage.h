#pragma once

#include "state/State.h"

namespace morvel_gui {

// Answers of the user panel's set and read commands, shown as they came; a CRC checksum
// answer also gets one line per result bit.
class ShortMessage : public State
{
public:
    explicit ShortMessage(WindowImp* window);
    const char* ClassName() const override { return "ShortMessage"; }
    void OnFirst() override;
};

} // namespace morvel_gui
