/*
 * Checks that ReceiveBuffer turns raw reads into CR-ended lines. Take adds bytes to a bounded
 * tail, fills the caller's vector with the finished lines and returns Lines or Overflow. Length
 * gives the bytes still held, Drops tells where outgrown lines were in the last read, and Reset
 * clears both. Each test drives one buffer through a series of reads, so the tail one Take leaves
 * is the start of the next, and the order of calls matters. Keep::Everything keeps every byte
 * except CR but stays under the same bound.
 */
#include "state/ReceiveBuffer.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// The output is seeded with "stale", so each expectation also proves that Take clears the vector
// before filling it rather than appending.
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
    // "AB" has no CR, so no line is finished and both bytes stay held as the tail.
    EXPECT_EQ(Take(buffer, "AB"), Lines{});
    // The held "AB" joins "C" to make "ABC", and "DE" after the CR becomes the new 2-byte tail.
    EXPECT_EQ(Take(buffer, "C\rDE"), Lines{"ABC"});
    EXPECT_EQ(buffer.Length(), 2);
    EXPECT_EQ(Take(buffer, "\r"), Lines{"DE"});
    EXPECT_EQ(buffer.Length(), 0);
}

TEST(ReceiveBuffer, LineFeedsAndOtherBytesAreDropped)
{
    ReceiveBuffer buffer;
    // LF does not end a line and is dropped, so CR LF gives one line per CR.
    EXPECT_EQ(Take(buffer, "X\r\nY\r"), (Lines{"X", "Y"}));
    // The 11 bytes are built with an explicit length so the embedded NUL is kept. Tab, control
    // bytes, DEL, bytes from 0x80 up and NUL are all dropped, leaving "abcd".
    EXPECT_EQ(Take(buffer, std::string("a\tb\x01\x7f\x80\xff"
                                       "c\0d\r",
                                       11)),
              (Lines{"abcd"}));
    // Two bare CRs give two empty lines, so an empty line still counts as a line.
    EXPECT_EQ(Take(buffer, "\r\r"), (Lines{"", ""}));
}

// Report lines as a backlog after a stall brings them: many buffers' worth in one read.
std::string Backlog(int lines, Lines& expected)
{
    // Expected collects each line without its CR LF, which is what Take returns once the LF is
    // dropped.
    std::string bytes;
    for (int i = 0; i < lines; ++i) {
        expected.push_back("( 1,0," + std::to_string(i) + ",300,0,0,0,0,0,0,0,0,0,0,0,0,0,0,F00");
        bytes += expected.back() + "\r\n";
    }
    return bytes;
}

TEST(ReceiveBuffer, AReadOfAnyLengthIsSplitInFull)
{
    ReceiveBuffer buffer;
    // Leaves "( 1," held so the first line of the large read completes it.
    Take(buffer, "( 1,");
    Lines expected;
    // The assert below proves this single read is more than twice the buffer, yet every line must
    // still come out and "tail" must stay held.
    const std::string bytes = "0\r" + Backlog(500, expected) + "tail";
    ASSERT_GT(bytes.size(), size_t(ReceiveBuffer::kSize) * 2);
    // The held "( 1," plus the leading "0" forms the first line.
    expected.insert(expected.begin(), "( 1,0");
    EXPECT_EQ(Take(buffer, bytes), expected);
    EXPECT_TRUE(buffer.Drops().empty());
    EXPECT_EQ(buffer.Length(), 4);
}

TEST(ReceiveBuffer, ALineThatOutgrowsTheBufferIsDroppedWholeAndCounted)
{
    ReceiveBuffer buffer;
    // The longest line that fits leaves room for its CR.
    const std::string longest(ReceiveBuffer::kSize - 1, 'L');
    EXPECT_EQ(Take(buffer, longest + "\r"), Lines{longest});
    // 10 KB without a line end in three reads, the lines around it in the same reads.
    EXPECT_EQ(Take(buffer, "before\r" + std::string(4000, 'x')), Lines{"before"});
    EXPECT_EQ(Take(buffer, std::string(4000, 'x')), Lines{});
    EXPECT_EQ(Take(buffer, std::string(2240, 'x') + "\rafter\r", ReceiveBuffer::Result::Overflow),
              Lines{"after"});
    // Each entry counts the lines returned before the dropped one in this read; 0 means it came
    // before "after".
    EXPECT_EQ(buffer.Drops(), std::vector<size_t>{0});
    EXPECT_EQ(buffer.Length(), 0);
    // The next read drops nothing.
    EXPECT_EQ(Take(buffer, "next\r"), Lines{"next"});
    // Drops describes only the latest Take.
    EXPECT_TRUE(buffer.Drops().empty());
}

TEST(ReceiveBuffer, EveryOutgrownLineIsCountedWhereItWas)
{
    ReceiveBuffer buffer;
    // kSize bytes leave no room for the CR, so each of these lines outgrows the buffer.
    const std::string tooLong(ReceiveBuffer::kSize, 'x');
    // Drops are 1 after "a" and 2 after "b"; the last two are both 2, since no line follows them.
    EXPECT_EQ(Take(buffer, "a\r" + tooLong + "\rb\r" + tooLong + "\r" + tooLong + "yz",
                   ReceiveBuffer::Result::Overflow),
              (Lines{"a", "b"}));
    // The third one outgrew the buffer at its "y" and is still arriving: it goes up to its end.
    EXPECT_EQ(buffer.Drops(), (std::vector<size_t>{1, 2, 2}));
    // "more" is the rest of the third, still-dropped line, so it is discarded up to its CR and
    // only "c" comes out.
    EXPECT_EQ(Take(buffer, "more\rc\r"), Lines{"c"});
}

TEST(ReceiveBuffer, ATailPastTheBufferIsAnOverflow)
{
    ReceiveBuffer buffer;
    Take(buffer, std::string(4000, 'a'));
    Take(buffer, std::string(4000, 'b'));
    // Reads without a CR keep growing the tail.
    ASSERT_EQ(buffer.Length(), 8000);
    // 192 more fit exactly; the buffer is then full but handled.
    Take(buffer, std::string(192, 'c'));
    ASSERT_EQ(buffer.Length(), 8192);
    // One byte past a full buffer is an Overflow; the held tail is discarded and Length falls to
    // 0.
    EXPECT_EQ(Take(buffer, "d", ReceiveBuffer::Result::Overflow), Lines{});
    EXPECT_EQ(buffer.Length(), 0);
    // The bytes up to the next CR still belong to the dropped line, so "rest of it" yields
    // nothing.
    EXPECT_EQ(Take(buffer, "rest of it\r"), Lines{});
    // Dropped bytes do not count against the room.
    Take(buffer, std::string(4000, 'a'));
    Take(buffer, std::string(4000, 'b'));
    // The 3000 LFs are filtered out and take no room, so the tail reaches exactly 8192 again
    // without an Overflow.
    Take(buffer, std::string(192, 'c') + std::string(3000, '\n'));
    EXPECT_EQ(buffer.Length(), 8192);
}

TEST(ReceiveBuffer, AReadErrorKeepsNothing)
{
    ReceiveBuffer buffer;
    Take(buffer, "ab");
    Lines lines{"stale"};
    // A negative count is a failed read. Take still returns Lines and clears the output, but
    // leaves the held "ab" as it was.
    EXPECT_EQ(buffer.Take("x\r", -1, lines), ReceiveBuffer::Result::Lines);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(buffer.Length(), 2);
}

TEST(ReceiveBuffer, ResetForgetsTheTailAndADroppedLine)
{
    ReceiveBuffer buffer;
    Take(buffer, "partial");
    // Reset discards "partial", so the next line is not prefixed with it.
    buffer.Reset();
    EXPECT_EQ(Take(buffer, "line\r"), Lines{"line"});
    // kSize + 1 bytes without a CR overflow, leaving the buffer dropping until a CR. The second
    // Reset ends that, so "line" comes out at once.
    Take(buffer, std::string(ReceiveBuffer::kSize + 1, 'x'), ReceiveBuffer::Result::Overflow);
    buffer.Reset();
    EXPECT_TRUE(buffer.Drops().empty());
    EXPECT_EQ(Take(buffer, "line\r"), Lines{"line"});
}

} // namespace

namespace {

TEST(ReceiveBuffer, KeepingEverythingSplitsAtCrOnlyAndStaysBounded)
{
    ReceiveBuffer buffer(ReceiveBuffer::Keep::Everything);
    // In this mode only CR splits, so tab, LF, control bytes and NUL stay inside the line.
    EXPECT_EQ(Take(buffer, std::string("a\tb\n\x01\0\r", 7)), Lines{std::string("a\tb\n\x01\0", 6)});
    Take(buffer, std::string(4000, 'a'));
    Take(buffer, std::string(4000, 'b'));
    Take(buffer, std::string(192, 'c'));
    // Here even an LF is kept and counts against the room, so after 8192 bytes it overflows.
    EXPECT_EQ(Take(buffer, "\n", ReceiveBuffer::Result::Overflow), Lines{});
    EXPECT_EQ(buffer.Length(), 0);
}

} // namespace
