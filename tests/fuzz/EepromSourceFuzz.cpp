// The MORVEL_eeprom.c reader: its define matcher and the definitions table, both sections.
#include "FuzzTarget.h"

#include "config_editor/model/EepromNode.h"
#include "images/EepromDefines.h"

#include <sstream>

NIMBO_FUZZ_TARGET(EepromSource)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Both section modes read the whole input, each from a fresh stream into fresh definitions, so
    // neither pass starts from what the other left.
    for (bool underButtons : {false, true}) {
        std::istringstream source(text);
        morvel_gui::EepromDefinitions definitions;
        morvel_gui::ReadEepromDefinitions(source, underButtons, &definitions);
    }
    // One define object serves all lines and is not reset between them.
    morvel_gui::EepromDefine define;
    for (const std::string& line : fuzz::Lines(data, size))
        morvel_gui::MatchEepromDefine(line, &define);
    return 0;
}
