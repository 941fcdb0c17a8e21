/*
 * Computes the CRC bit by bit, feeding bytes one at a time through Crc16Update.
 */
#include "state/Crc16.h"

#include <cstddef>
#include <cstdint>

unsigned short Crc16Update(unsigned short crc, unsigned char byte)
{
    // The CRC sits in bits 8..23 with the byte below it, and eight shifts push the byte in, so
    // with crc 0 the byte 0x41 yields 0x0041.
    uint32_t v = (uint32_t(crc) << 8) | byte;
    for (int i = 0; i < 8; ++i) {
        v <<= 1;
        if (v & 0x1000000u)
            v ^= 0x8005u << 8;
    }
    // Bits shifted above bit 23 are dropped here.
    return static_cast<unsigned short>((v >> 8) & 0xFFFFu);
}

unsigned short Crc16(const std::vector<unsigned char>& data, int length)
{
    if (length > static_cast<int>(data.size()))
        length = static_cast<int>(data.size());
    unsigned short crc = 0;
    for (int i = 0; i < length; ++i)
        crc = Crc16Update(crc, data[static_cast<size_t>(i)]);
    return crc;
}

unsigned short Crc16Chunks(const std::vector<std::vector<unsigned char>>& chunks)
{
    unsigned short crc = 0;
    for (const auto& chunk : chunks) {
        for (unsigned char byte : chunk)
            crc = Crc16Update(crc, byte);
    }
    return crc;
}
