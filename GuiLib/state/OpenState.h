#pragma once

#include "state/State.h"

#include <string>

namespace morvel_gui {

// Reads the answers of the open handshake and the information query: versions, electrode
// counts, resolution and EEPROM structure version, into the settings store and the view.
class OpenState : public State
{
public:
    explicit OpenState(WindowImp* window);
    const char* ClassName() const override { return "OpenState"; }

    void OnFirst() override;
    void OnUpdate() override;
    void ParseReply();

    // The two hex digits of the last register answer.
    std::string registerText;
};

} // namespace morvel_gui
