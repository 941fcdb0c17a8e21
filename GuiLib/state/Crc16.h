#pragma once

#include <vector>

// CRC-16 with polynomial 0x8005, most significant bit first, start 0, no reflection,
// no final XOR, and no 16 appended zero bits: "123456789" gives 0xD52E.
unsigned short Crc16Update(unsigned short crc, unsigned char byte);
// Over data[0 .. length); length is clamped to the data's size.
unsigned short Crc16(const std::vector<unsigned char>& data, int length);
// Over every byte of every chunk in order, the value carried from chunk to chunk.
unsigned short Crc16Chunks(const std::vector<std::vector<unsigned char>>& chunks);
