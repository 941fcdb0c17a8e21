#pragma once

#include <cstddef>

// The bridge bootloader's own CRC-16 (polynomial 0x8005, MSB first, start 0, no appended
// zero bits), table-driven and kept apart from the console's code on purpose.
unsigned short SimCrc16(const unsigned char* data, size_t length, unsigned short crc = 0);
