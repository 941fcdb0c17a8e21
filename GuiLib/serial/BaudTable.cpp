/*
 * Holds the two links' tables of baud-rate codes, each built once on first use, and a linear
 * lookup into either. Each entry gives the code, the code a port keeps, the rate handed to the
 * device, and a warning assembled by the macros from literal pieces.
 */
#include "serial/BaudTable.h"

namespace {
#define SWITCHING(rate, to) \
    "Win_SerialPort: Windows does not support " rate " baud operation.  Switching to " to " baud."
#define PORTABILITY(rate) "Win_SerialPort Portability Warning: POSIX does not support " rate " baud operation."
} // namespace

const BaudTable& BridgeBaudTable()
{
    // Example: code 9 is kept as code 8 and gives the device 1200 baud, with a message about the
    // switch.
    static const BaudTable table = {
        {0, 2, 110, SWITCHING("50", "110")},
        {1, 2, 110, SWITCHING("75", "110")},
        {2, 2, 110, nullptr},
        {3, 2, 110, SWITCHING("134.5", "110")},
        {4, 2, 110, SWITCHING("150", "110")},
        {5, 2, 110, SWITCHING("200", "110")},
        {6, 6, 300, nullptr},
        {7, 7, 600, nullptr},
        {8, 8, 1200, nullptr},
        {9, 8, 1200, SWITCHING("1800", "1200")},
        {10, 10, 2400, nullptr},
        {11, 11, 4800, nullptr},
        {12, 12, 9600, nullptr},
        {13, 13, 14400, PORTABILITY("14400")},
        {14, 14, 19200, nullptr},
        {15, 15, 38400, nullptr},
        {16, 16, 56000, PORTABILITY("56000")},
        {17, 17, 57600, nullptr},
        {18, 17, 57600, SWITCHING("76800", "57600")},
        {19, 19, 115200, nullptr},
        {20, 20, 128000, PORTABILITY("128000")},
        {21, 21, 256000, PORTABILITY("256000")},
        {22, 22, 230400, nullptr},
        {23, 23, 460800, nullptr},
        {24, 24, 921600, PORTABILITY("921600")},
    };
    return table;
}

const BaudTable& VexBaudTable()
{
    // A copy of the bridge table with entry 23 replaced, so every other code matches the bridge's.
    static const BaudTable table = [] {
        BaudTable codes = BridgeBaudTable();
        for (BaudCode& entry : codes) {
            if (entry.code == 23)
                entry = {23, 23, 921600, nullptr};
        }
        return codes;
    }();
    return table;
}

const BaudCode* FindBaudCode(const BaudTable& table, int code)
{
    // Linear search in which the first entry with the code wins.
    for (const BaudCode& entry : table) {
        if (entry.code == code)
            return &entry;
    }
    return nullptr;
}
