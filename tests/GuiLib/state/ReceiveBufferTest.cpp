#include "state/ReceiveBuffer.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

Lines Take(ReceiveBuffer& buffer, const std::string& bytes,
           ReceiveBuffer::Result expected = ReceiveBuffer::Result::Lines)
{
    Lines lines{"stale"};
    EXPECT_EQ(buffer.Take(bytes.data(), static_cast<qint64>(bytes.size()), lines), expected);
    return lines;
}

TEST(ReceiveBuffer, LinesSplitAcrossReadsKeepTheirTail)
{
    ReceiveBuffer buffer;
    EXPECT_EQ(Take(buffer, "AB"), Lines{});
    EXPECT_EQ(Take(buffer, "C\rDE"), Lines{"ABC"});
    EXPECT_EQ(buffer.Length(), 2);
    EXPECT_EQ(Take(buffer, "\r"), Lines{"DE"});
    EXPECT_EQ(buffer.Length(), 0);
}

TEST(ReceiveBuffer, LineFeedsAndOtherBytesAreDropped)
{
    ReceiveBuffer buffer;
    EXPECT_EQ(Take(buffer, "X\r\nY\r"), (Lines{"X", "Y"}));
    EXPECT_EQ(Take(buffer, std::string("a\tb\x01\x7f\x80\xff"
                                       "c\0d\r",
                                       11)),
              (Lines{"abcd"}));
    EXPECT_EQ(Take(buffer, "\r\r"), (Lines{"", ""}));
}

TEST(ReceiveBuffer, AReadOf4096BytesIsAnOverflowAndDropsTheTail)
{
    ReceiveBuffer buffer;
    Take(buffer, "tail");
    EXPECT_EQ(Take(buffer, std::string(4096, 'x') + "\r", ReceiveBuffer::Result::Overflow), Lines{});
    EXPECT_EQ(buffer.Length(), 0);
    Take(buffer, std::string(4096, 'x'), ReceiveBuffer::Result::Overflow);

    // One byte less is handled.
    EXPECT_EQ(Take(buffer, std::string(4094, 'y') + "\r"), Lines{std::string(4094, 'y')});
}

TEST(ReceiveBuffer, ATailPastTheBufferIsAnOverflow)
{
    ReceiveBuffer buffer;
    Take(buffer, std::string(4000, 'a'));
    Take(buffer, std::string(4000, 'b'));
    ASSERT_EQ(buffer.Length(), 8000);
    // 192 more fit exactly; the buffer is then full but handled.
    Take(buffer, std::string(192, 'c'));
    ASSERT_EQ(buffer.Length(), 8192);
    EXPECT_EQ(Take(buffer, "d", ReceiveBuffer::Result::Overflow), Lines{});
    EXPECT_EQ(buffer.Length(), 0);
    // Dropped bytes do not count against the room.
    Take(buffer, std::string(4000, 'a'));
    Take(buffer, std::string(4000, 'b'));
    Take(buffer, std::string(192, 'c') + std::string(3000, '\n'));
    EXPECT_EQ(buffer.Length(), 8192);
}

TEST(ReceiveBuffer, AReadErrorKeepsNothing)
{
    ReceiveBuffer buffer;
    Take(buffer, "ab");
    Lines lines{"stale"};
    EXPECT_EQ(buffer.Take("x\r", -1, lines), ReceiveBuffer::Result::Lines);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(buffer.Length(), 2);
}

TEST(ReceiveBuffer, ResetForgetsTheTail)
{
    ReceiveBuffer buffer;
    Take(buffer, "partial");
    buffer.Reset();
    EXPECT_EQ(Take(buffer, "line\r"), Lines{"line"});
}

} // namespace

namespace {

TEST(ReceiveBuffer, KeepingEverythingSplitsAtCrOnlyAndStaysBounded)
{
    ReceiveBuffer buffer(ReceiveBuffer::Keep::Everything);
    EXPECT_EQ(Take(buffer, std::string("a\tb\n\x01\0\r", 7)), Lines{std::string("a\tb\n\x01\0", 6)});
    Take(buffer, std::string(4000, 'a'));
    Take(buffer, std::string(4000, 'b'));
    Take(buffer, std::string(192, 'c'));
    EXPECT_EQ(Take(buffer, "\n", ReceiveBuffer::Result::Overflow), Lines{});
    EXPECT_EQ(buffer.Length(), 0);
}

} // namespace
