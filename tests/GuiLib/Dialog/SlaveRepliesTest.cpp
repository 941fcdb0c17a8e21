/*
 * Tests ParseSlaveReply, which turns one line from the bridge into a reply kind, the text it
 * matched, an error byte or failure mask and a failure line number, read either as the downloader
 * or as the tuning download reads it. A table of ReplyCase rows drives one parameterised test;
 * most rows leave the reading at its Downloader default. Two further tests cover the functions
 * that turn error bits into red warning texts.
 */
#include "Dialog/SlaveReplies.h"

#include <gtest/gtest.h>

namespace {

using morvel_gui::ParseSlaveReply;
using morvel_gui::SlaveReply;
using Kind = SlaveReply::Kind;

struct ReplyCase
{
    const char* line;
    Kind kind;
    // The part of the line that was recognised; empty when the kind is None.
    const char* matched;
    int error;  // acknowledgement error byte or failure mask
    int number; // failure line
    // Defaults to the downloader, so only the rows for the tuning download name a reading.
    morvel_gui::ReplyReading reading = morvel_gui::ReplyReading::Downloader;
};

class SlaveReplyLines : public ::testing::TestWithParam<ReplyCase>
{
};

TEST_P(SlaveReplyLines, RecognisedInOrder)
{
    const ReplyCase& c = GetParam();
    const SlaveReply reply = ParseSlaveReply(c.line, c.reading);
    // All four fields are compared, so even unrecognised lines must leave error and line at zero.
    EXPECT_EQ(reply.kind, c.kind);
    EXPECT_EQ(reply.matched, c.matched);
    EXPECT_EQ(reply.error, c.error);
    EXPECT_EQ(reply.line, c.number);
}

constexpr auto kTuning = morvel_gui::ReplyReading::TuningDownload;

INSTANTIATE_TEST_SUITE_P(
    Lines, SlaveReplyLines,
    ::testing::Values(
        // Four bytes of the bootloader information are not an acknowledgement.
        ReplyCase{"Bootloader information: 00 01 02 48 ", Kind::BootloaderInfo,
                  "Bootloader information: 00 01 02 48 ", 0, 0},
        ReplyCase{"AA BB 81 CC ", Kind::Acknowledge, "AA BB 81 CC ", 0x81, 0},
        ReplyCase{"\n00 00 00 00 ", Kind::Acknowledge, "00 00 00 00 ", 0, 0},
        ReplyCase{"S00 01 02", Kind::Success, "S00 01 02", 0, 0},
        ReplyCase{"F00 2A 09", Kind::Failure, "F00 2A 09", 0x09, 42},
        ReplyCase{"F01 00 3F", Kind::Failure, "F01 00 3F", 0x3F, 256},
        ReplyCase{"12 34 ", Kind::ExtraFlags, "12 34 ", 0, 0},
        // Extra flags only at the end of the line.
        ReplyCase{"12 34 x", Kind::None, "", 0, 0},
        ReplyCase{"bridge: I2C_MTX_NACK_ADDRESS", Kind::I2cLost, "I2C_MTX_NACK_ADDRESS", 0, 0},
        ReplyCase{"I2C_TIME_OUT", Kind::I2cLost, "I2C_TIME_OUT", 0, 0},
        // Lower-case digits are no bytes.
        ReplyCase{"aa bb 81 cc ", Kind::None, "", 0, 0}, ReplyCase{"", Kind::None, "", 0, 0},
        // The tuning download takes an acknowledgement only at the start of a line, before
        // anything else, and knows no extra flags.
        ReplyCase{"AA BB 81 CC ", Kind::Acknowledge, "AA BB 81 CC ", 0x81, 0, kTuning},
        ReplyCase{"x AA BB 81 CC ", Kind::None, "", 0, 0, kTuning},
        ReplyCase{"Bootloader information: 00 01 02 48 ", Kind::BootloaderInfo,
                  "Bootloader information: 00 01 02 48 ", 0, 0, kTuning},
        ReplyCase{"F00 2A 09", Kind::Failure, "F00 2A 09", 0x09, 42, kTuning},
        ReplyCase{"12 34 ", Kind::None, "", 0, 0, kTuning}));

TEST(SlaveReplyTexts, AcknowledgeBitsHaveTheirTextsAndTwoBitsNone)
{
    // 0x81 sets two bits and yields two texts.
    EXPECT_EQ(morvel_gui::AcknowledgeErrorTexts(0x81),
              (QStringList{"<FONT COLOR=red>APP FW CRC error</FONT>",
                           "<FONT COLOR=red>Mrv descryption error!</FONT>"}));
    // 0x14 sets bits 2 and 4, and neither has a text.
    EXPECT_TRUE(morvel_gui::AcknowledgeErrorTexts(0x14).isEmpty());
    // All eight bits yield six texts, so the two bits of 0x14 are the only ones without one.
    EXPECT_EQ(morvel_gui::AcknowledgeErrorTexts(0xFF).size(), 6);
}

TEST(SlaveReplyTexts, FailureMaskBitsHaveTheirTexts)
{
    // 0x09 sets bits 0 and 3, which give two texts.
    EXPECT_EQ(morvel_gui::FailureMaskTexts(0x09),
              (QStringList{"<FONT COLOR=red>Time out error!</FONT>",
                           "<FONT COLOR=red>Flash programmation hardware error!</FONT>"}));
    EXPECT_EQ(morvel_gui::FailureMaskTexts(0x04), QStringList{"<FONT COLOR=red>APP lock flag error!"});
    // Bits 6 and 7 of the failure mask carry no text.
    EXPECT_TRUE(morvel_gui::FailureMaskTexts(0xC0).isEmpty());
}

} // namespace
