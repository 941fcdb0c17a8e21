/*
 * Checks the free text helpers. SplitLines cuts a buffer at CR into lines and moves the unfinished
 * tail to the buffer's front, updating the count. ToInt and HexToInt parse a leading number and
 * give 0 rather than throwing. IntToHexString and IntToString pad to a minimum width, and
 * ParseIntegers turns regex matches into ints. Distance gives the float length between two points.
 * The parameterised tables pair each input with its expected result.
 */
#include "state/TextHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

struct Split
{
    std::string bytes;
    std::vector<std::string> lines;
    std::string tail;
};

class SplitLinesCases : public ::testing::TestWithParam<Split>
{
};

TEST_P(SplitLinesCases, SplitsAtCarriageReturns)
{
    const Split& c = GetParam();
    std::vector<char> buffer(c.bytes.begin(), c.bytes.end());
    buffer.resize(c.bytes.size() + 1);
    int count = static_cast<int>(c.bytes.size());
    std::vector<std::string> lines;
    // The count is in-out: on return it is the length of the tail now at the front.
    SplitLines(buffer.data(), count, lines);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(std::string(buffer.data(), static_cast<size_t>(count)), c.tail);
}

INSTANTIATE_TEST_SUITE_P(Table, SplitLinesCases,
                         ::testing::Values(Split{"AB\rCD", {"AB"}, "CD"}, Split{"\r\rX\r", {"", "", "X"}, ""},
                                           Split{"ABC", {}, "ABC"}, Split{"", {}, ""},
                                           Split{"a\nb\r", {"a\nb"}, ""}, Split{"\r", {""}, ""},
                                           Split{"x\r\r\ny", {"x", ""}, "\ny"}));

TEST(SplitLines, UnfinishedLineIsCompletedByTheNextCall)
{
    // The rest of the array is zero and leaves room to append to the tail in place.
    char buffer[16] = {'A', 'B', '\r', 'C', 'D'};
    int count = 5;
    std::vector<std::string> lines;
    SplitLines(buffer, count, lines);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(std::string(buffer, 2), "CD");
    // Bytes appended after the tail that was moved to the front complete "CDE" on the next call.
    buffer[2] = 'E';
    buffer[3] = '\r';
    count = 4;
    SplitLines(buffer, count, lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"AB", "CDE"}));
    EXPECT_EQ(count, 0);
}

TEST(SplitLines, LongLineWithoutCarriageReturnStaysInPlace)
{
    std::string bytes(8192, 'x');
    int count = static_cast<int>(bytes.size());
    std::vector<std::string> lines;
    SplitLines(bytes.data(), count, lines);
    EXPECT_TRUE(lines.empty());
    // With no CR, nothing moves and the count is unchanged.
    EXPECT_EQ(count, 8192);
}

struct Conversion
{
    std::string text;
    int decimal;
    int hex;
};

class NumberCases : public ::testing::TestWithParam<Conversion>
{
};

TEST_P(NumberCases, ConvertLikeAStreamAndNeverThrow)
{
    const Conversion& c = GetParam();
    EXPECT_EQ(ToInt(c.text), c.decimal) << c.text;
    EXPECT_EQ(HexToInt(c.text), c.hex) << c.text;
}

// ToInt stops at the first non-digit ("12abc" gives 12, "0x1f" gives 0) and returns 0 out of int
// range. HexToInt accepts a sign ("-12" gives -18) and returns 0 past 0x7FFFFFFF.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberCases,
    ::testing::Values(Conversion{"0", 0, 0}, Conversion{" 7", 7, 7}, Conversion{"-12", -12, -18},
                      Conversion{"", 0, 0}, Conversion{"abc", 0, 0xabc}, Conversion{"12abc", 12, 0x12abc},
                      Conversion{"1f", 1, 31}, Conversion{"  ff zz", 0, 255}, Conversion{"zz", 0, 0},
                      Conversion{"1F", 1, 31}, Conversion{"0x1f", 0, 31},
                      Conversion{"2147483647", 2147483647, 0}, Conversion{"-2147483648", -2147483647 - 1, 0},
                      Conversion{"2147483648", 0, 0}, Conversion{"99999999999999999999999999", 0, 0},
                      Conversion{"7FFFFFFF", 7, 0x7FFFFFFF}, Conversion{"80000000", 80000000, 0},
                      Conversion{"-", 0, 0}, Conversion{"+5", 5, 5}, Conversion{"\t\n42z", 42, 0x42},
                      Conversion{"zz", 0, 0}, Conversion{"0x", 0, 0}));

TEST(IntToHexString, PadsToAMinimumWidthInUpperCase)
{
    EXPECT_EQ(IntToHexString(255, 2), "FF");
    EXPECT_EQ(IntToHexString(255, 4), "00FF");
    EXPECT_EQ(IntToHexString(0, 0), "0");
    EXPECT_EQ(IntToHexString(10, 2), "0A");
    // The width is only a minimum, so 300 still takes three digits.
    EXPECT_EQ(IntToHexString(300, 2), "12C");
    // A negative number prints as its 32-bit two's complement.
    EXPECT_EQ(IntToHexString(-1, 0), "FFFFFFFF");
    // A negative width means no padding.
    EXPECT_EQ(IntToHexString(5, -3), "5");
}

TEST(IntToString, PadsWithBlanks)
{
    EXPECT_EQ(IntToString(42, 5), "   42");
    EXPECT_EQ(IntToString(-42, 5), "  -42");
    EXPECT_EQ(IntToString(12345, 2), "12345");
    EXPECT_EQ(IntToString(0, 0), "0");
    // INT_MIN prints whole, with no overflow from negating it.
    EXPECT_EQ(IntToString(std::numeric_limits<int>::min(), 0), "-2147483648");
}

TEST(ParseIntegers, CollectsEveryMatch)
{
    static const boost::regex number("(-?\\d+)");
    std::vector<int> out;
    EXPECT_TRUE(ParseIntegers("X=12 Y=-3 P=0", out, number));
    EXPECT_EQ(out, (std::vector<int>{12, -3, 0}));
}

TEST(ParseIntegers, NumberBeyond32BitsStopsWithFalseAndKeepsEarlierOnes)
{
    static const boost::regex number("(-?\\d+)");
    std::vector<int> out;
    // Parsing stops at the out-of-range match, so the 4 after it is never read.
    EXPECT_FALSE(ParseIntegers("1 2 99999999999999999999 4", out, number));
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
}

TEST(ParseIntegers, MatchThatIsNotAnIntegerStopsWithFalse)
{
    static const boost::regex word("[a-z0-9]+");
    std::vector<int> out;
    // "abc" matches but cannot convert, so the 6 after it is never reached.
    EXPECT_FALSE(ParseIntegers("5 abc 6", out, word));
    EXPECT_EQ(out, (std::vector<int>{5}));
}

TEST(Distance, SinglePrecisionOfIntegerDifferences)
{
    // A 3-4-5 triangle, so the exact result is 5.
    EXPECT_FLOAT_EQ(Distance({0, 0}, {3, 4}), 5.0f);
    EXPECT_FLOAT_EQ(Distance({10, 10}, {10, 10}), 0.0f);
    EXPECT_FLOAT_EQ(Distance({-3, 0}, {0, -4}), 5.0f);
}

} // namespace
