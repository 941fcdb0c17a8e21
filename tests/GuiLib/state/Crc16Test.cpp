/*
 * Checks Crc16 over a byte vector with a length limit, and Crc16Chunks over a sequence of chunks,
 * against known values. Empty and all-zero inputs give 0.
 */
#include "state/Crc16.h"

#include <gtest/gtest.h>

namespace {

std::vector<unsigned char> Bytes(const std::string& s)
{
    return std::vector<unsigned char>(s.begin(), s.end());
}

TEST(Crc16, CheckValueOverTheNineDigits)
{
    EXPECT_EQ(Crc16(Bytes("123456789"), 9), 0xD52E);
}

TEST(Crc16, SmallInputs)
{
    EXPECT_EQ(Crc16({0x01}, 1), 0x0001);
    EXPECT_EQ(Crc16({0x01, 0x00}, 2), 0x0100);
    // Even 133 zero bytes still give 0.
    EXPECT_EQ(Crc16(std::vector<unsigned char>(133, 0), 133), 0);
    EXPECT_EQ(Crc16({}, 0), 0);
}

TEST(Crc16, WithTwoZeroBytesAppendedItIsTheUmtsValue)
{
    EXPECT_EQ(Crc16(Bytes(std::string("123456789") + '\0' + '\0'), 11), 0xFEE8);
}

TEST(Crc16, LengthLimitsTheBytesTaken)
{
    EXPECT_EQ(Crc16(Bytes("123456789xyz"), 9), 0xD52E);
    // A length beyond the data takes only the bytes there are.
    EXPECT_EQ(Crc16(Bytes("12"), 100), Crc16(Bytes("12"), 2));
}

TEST(Crc16, ChunksCarryTheValueAcross)
{
    // Splitting "123456789" into 4 and 5 bytes gives the same value as the whole string.
    EXPECT_EQ(Crc16Chunks({{0x31, 0x32, 0x33, 0x34}, {0x35, 0x36, 0x37, 0x38, 0x39}}), 0xD52E);
    EXPECT_EQ(Crc16Chunks({}), 0);
}

} // namespace
