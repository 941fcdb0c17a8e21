#pragma once

#include "bridge/SimAnswer.h"

#include <map>
#include <string>

// What the controller behind the bridge answers to the user and I2C panels' commands, and
// its calibration and offset table: a RAW_CTRL register ("s"/"u" and one hex digit, read by
// "R"), a file of I2C registers ("w" + address + value stores, "r" + address + length reads),
// the five mode registers, and the countdown after "#z".
class PanelPeer
{
public:
    // The answer to a text command the bridge itself has no default for; every text command
    // is passed here, so that "v" followed by "*" is seen. mode is '#', '@' or '%'.
    SimAnswer Take(const std::string& command, char mode);

    // Time between two countdown lines.
    int countdownStepMs = 1000;
    // The offset table's size in bytes, as the header's two hex bytes.
    std::string offsetHeader = "18 00";
    // The value every offset entry holds.
    int offsetValue = 0x1A;
    // All offset lines in one write (as a fast bridge sends them).
    bool offsetBurst = true;
    // The second byte of the CRC checksum answer: one bit per check, set when it passed.
    int crcResults = 0x1F;

    unsigned rawControl = 0;
    std::map<int, int> i2cRegisters;

private:
    SimAnswer OffsetTable() const;
    std::string RegisterLine() const;

    std::string last_;
};

// A byte as two upper-case hex digits.
std::string SimHex2(int value);
