/*
 * Checks SplitLines and ReplyLineBuffer, which cut serial replies into lines. SplitLines appends
 * each line ending in CR, LF or ESC to the given vector. It moves the unfinished tail to the front
 * of the buffer and sets count to the tail's length. ReplyLineBuffer keeps that tail across calls
 * to Append, so a reply split over two reads becomes one line. It caps what it holds at kSize;
 * MakeRoom then drops the unfinished data.
 */
#include "ReplyLineBuffer.h"
#include "VexSplitLines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// One table row: the input bytes, the lines expected from them, and the bytes expected to remain
// in the buffer.
struct SplitCase
{
    std::string bytes;
    Lines lines;
    std::string tail;
};

class Splitter : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(Splitter, SplitsAtCarriageReturnLineFeedAndEscape)
{
    std::vector<char> buffer(GetParam().bytes.begin(), GetParam().bytes.end());
    // The NUL is added after the counted bytes and is not part of count.
    buffer.push_back('\0');
    int count = static_cast<int>(GetParam().bytes.size());
    // The vector starts with an entry to show that SplitLines appends instead of replacing.
    Lines lines{"earlier"};
    morvel_gui::SplitLines(buffer.data(), count, lines);
    Lines expected{"earlier"};
    expected.insert(expected.end(), GetParam().lines.begin(), GetParam().lines.end());
    EXPECT_EQ(lines, expected);
    // After the call, count holds the tail's length and the tail sits at the buffer's start.
    EXPECT_EQ(std::string(buffer.data(), static_cast<size_t>(count)), GetParam().tail);
}

INSTANTIATE_TEST_SUITE_P(Table, Splitter,
                         ::testing::Values(SplitCase{"", {}, ""}, SplitCase{"abc\r", {"abc"}, ""},
                                           SplitCase{"abc\r\ndef", {"abc", ""}, "def"},
                                           SplitCase{"abc", {}, "abc"},
                                           SplitCase{"a\x1b"
                                                     "b\nc\r",
                                                     {"a", "b", "c"},
                                                     ""},
                                           SplitCase{"\r\n", {"", ""}, ""}, SplitCase{"x\ry", {"x"}, "y"},
                                           SplitCase{"one\x1btwo\x1b", {"one", "two"}, ""}));

TEST(ReplyLineBuffer, AReplySplitOverTwoReadsComesOutOnce)
{
    morvel_gui::ReplyLineBuffer buffer;
    Lines lines;
    buffer.Append("VEX firm", 8, lines);
    EXPECT_TRUE(lines.empty());
    const char rest[] = "ware version: Morvel_1\rEnter";
    buffer.Append(rest, static_cast<int>(std::strlen(rest)), lines);
    EXPECT_EQ(lines, Lines{"VEX firmware version: Morvel_1"});
    // "Enter" has no line end, so its 5 bytes stay in the buffer for the next Append.
    EXPECT_EQ(buffer.Count(), 5);
}

TEST(ReplyLineBuffer, AStreamWithoutLineEndsNeverOverrunsTheBuffer)
{
    morvel_gui::ReplyLineBuffer buffer;
    Lines lines;
    const std::string noise(morvel_gui::ReplyLineBuffer::kSize + 100, 'A');
    buffer.Append(noise.data(), static_cast<int>(noise.size()), lines);
    // The bytes beyond kSize are not kept, so Count stops at kSize and not at kSize + 100.
    EXPECT_EQ(buffer.Count(), morvel_gui::ReplyLineBuffer::kSize);
    EXPECT_TRUE(lines.empty());

    // The full unfinished line is dropped to make room; what follows is read normally.
    EXPECT_EQ(buffer.MakeRoom(), morvel_gui::ReplyLineBuffer::kSize);
    // "tail\r" and "power on\r" are 5 + 9 = 14 bytes. No dropped 'A' is prefixed to "tail".
    buffer.Append("tail\rpower on\r", 14, lines);
    EXPECT_EQ(lines, (Lines{"tail", "power on"}));
    EXPECT_EQ(buffer.Count(), 0);
}

} // namespace
