#include "bridge/SimCrc16.h"

#include <array>

namespace {

// Entry t: what the top byte t of the register feeds back into it over eight shifts.
std::array<unsigned short, 256> MakeTable()
{
    std::array<unsigned short, 256> table{};
    for (unsigned t = 0; t < 256; ++t) {
        unsigned long v = static_cast<unsigned long>(t) << 16;
        for (int bit = 0; bit < 8; ++bit) {
            v <<= 1;
            if (v & 0x1000000UL)
                v ^= 0x800500UL;
        }
        table[t] = static_cast<unsigned short>((v >> 8) & 0xFFFF);
    }
    return table;
}

} // namespace

unsigned short SimCrc16(const unsigned char* data, size_t length, unsigned short crc)
{
    static const std::array<unsigned short, 256> table = MakeTable();
    for (size_t i = 0; i < length; ++i)
        crc = static_cast<unsigned short>(((crc & 0xFF) << 8 | data[i]) ^ table[crc >> 8]);
    return crc;
}
