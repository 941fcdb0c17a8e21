/*
 * Shows a matched answer line in the log once, when the state starts; a CRC checksum answer also
 * gets a pass or fail line for each result bit.
 */
#include "state/ShortMessage.h"

#include "state/LogMarkup.h"
#include "state/TextHelpers.h"
#include "state/WindowImp.h"

namespace morvel_gui {

namespace {

// Any one alternative matches the line: 78 hex bytes, the CRC results, a register readout, the
// eeprom structure version or the bootloader information.
const char kMessagePattern[] =
    "(([0-9A-F]{2}\\s){78})|(The CRC checksum results: ([0-9A-F]{2}\\s){2})|(INT mode register: "
    "[a-fA-F0-9]{2})|"
    "(Power mode register: [a-fA-F0-9]{2})|(INT width register: [a-fA-F0-9]{2})|"
    "(Idle freq register: [a-fA-F0-9]{2})|(Auto idle delay register: [a-fA-F0-9]{2})|"
    "(The eeprom structure version: 0x[a-fA-F0-9]{2})|(Bootloader information: (([0-9A-F]{2}\\s){4}))";

// One result bit with the text added when it is set and when it is clear.
struct ResultBit
{
    int mask;
    const char* ok;
    const char* fail;
};

const ResultBit kResultBits[] = {
    {0x01, "\nBoot CRC : OK!\n", "Boot CRC : Fail!\n"},
    {0x02, "APP FW : OK!\n", "APP FW : Fail!\n"},
    {0x04, "EEPROM Config : OK!\n", "EEPROM Config : Fail!\n"},
    {0x08, "EEPROM Offset : OK!\n", "EEPROM Offset : Fail!\n"},
    {0x10, "EEPROM Pattern : OK!\n", "EEPROM Pattern : Fail!\n"},
};

} // namespace

ShortMessage::ShortMessage(WindowImp* window) : State(window, kMessagePattern) {}

void ShortMessage::OnFirst()
{
    State::OnFirst();
    std::string message = text;
    boost::smatch m;
    if (boost::regex_search(text, m,
                            boost::regex("The CRC checksum results: ([0-9A-F]{2})\\s([0-9A-F]{2})"))) {
        // The second hex byte holds the result bits. Example: "00 1D" gives 0x1D = 1 + 4 + 8 + 16,
        // so Boot CRC, EEPROM Config, Offset and Pattern report OK and APP FW reports Fail.
        const int results = HexToInt(m[2].str());
        for (const ResultBit& bit : kResultBits)
            message += (results & bit.mask) ? bit.ok : bit.fail;
    }
    window->SetLogText(PlainLogText(message));
}

} // namespace morvel_gui
