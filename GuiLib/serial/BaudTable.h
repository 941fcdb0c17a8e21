#pragma once

#include <vector>

// What a baud-rate code means to a port: the code it is stored as, the rate the device
// gets, and the message printed when that rate is set.
struct BaudCode
{
    int code;
    int storedAs;
    int deviceRate;
    const char* message; // nullptr: none
};

using BaudTable = std::vector<BaudCode>;

// Codes 0 to 24 of the bridge link (50 baud to 921600 baud, in code order).
const BaudTable& BridgeBaudTable();

// The controller bootloader link's codes: as the bridge's, except that code 23 selects
// 921600 baud and no code selects 460800 baud.
const BaudTable& VexBaudTable();

// The entry of a code, or nullptr for codes the table does not know.
const BaudCode* FindBaudCode(const BaudTable& table, int code);
