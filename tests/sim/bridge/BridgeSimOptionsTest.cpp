/*
 * Checks ParseBridgeSimOptions. A full command line sets both bootloaders' options and scripts,
 * and an explicit master version survives --old-bridge. Every malformed command line is refused
 * with a reason, and touch rates up to the line's capacity are kept as given.
 */
#include "bridge/BridgeSimOptions.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

TEST(BridgeSimOptions, BothBootloadersAreSetFromTheCommandLine)
{
    BridgeSimOptions options;
    std::string error;
    ASSERT_TRUE(ParseBridgeSimOptions(Args{"/tmp/sim", "--bootloader", "--empty-notice",
                                           "--slave-bootloader-version", "49", "--ack-delay", "150",
                                           "--old-bridge", "--frame-answer", "3:ack-success", "--slave-reply",
                                           "7:error=81", "--slave-reply", "9:success"},
                                      options, error))
        << error;
    EXPECT_EQ(options.folder, "/tmp/sim");
    EXPECT_TRUE(options.config.startInBootloader);
    EXPECT_TRUE(options.config.emptyNotice);
    EXPECT_EQ(options.config.slaveBootloaderVersion, "49");
    EXPECT_EQ(options.config.ackDelayMs, 150);
    EXPECT_TRUE(options.config.oldBridge);
    EXPECT_EQ(options.config.masterVersion, "BV5.8") << "an old bridge reports an old version";
    ASSERT_EQ(options.frameAnswers.size(), 1u);
    EXPECT_EQ(options.frameAnswers[0].frame, 3u);
    // "ack-success" expands into two lines, the acknowledgement and then "S".
    EXPECT_EQ(options.frameAnswers[0].lines, (std::vector<std::string>{"\x06", "S"}));
    ASSERT_EQ(options.slaveReplies.size(), 2u);
    EXPECT_EQ(options.slaveReplies[0].frame, 7u);
    EXPECT_EQ(options.slaveReplies[0].reply, BridgeSim::SlaveReply::Error);
    // "81" is read as hex, so the byte is 0x81, 129.
    EXPECT_EQ(options.slaveReplies[0].errorByte, 0x81);
    EXPECT_EQ(options.slaveReplies[1].reply, BridgeSim::SlaveReply::Success);
}

TEST(BridgeSimOptions, AGivenVersionWinsOverTheOldBridgesOwn)
{
    BridgeSimOptions options;
    std::string error;
    // The version comes before --old-bridge, yet it still wins because the old-bridge default is
    // applied only after the loop.
    ASSERT_TRUE(
        ParseBridgeSimOptions(Args{"f", "--master-version", "BV5.2", "--old-bridge"}, options, error));
    EXPECT_EQ(options.config.masterVersion, "BV5.2");
}

class BadCommandLine : public ::testing::TestWithParam<Args>
{
};

TEST_P(BadCommandLine, IsRefused)
{
    BridgeSimOptions options;
    std::string error;
    EXPECT_FALSE(ParseBridgeSimOptions(GetParam(), options, error));
    EXPECT_FALSE(error.empty());
}

// In order: no folder, a folder that looks like an option, a missing value, a negative delay, a
// frame number that is not a number, an unknown answer name, a one-digit error byte, a non-hex
// version byte, a zero report rate, two touch rates above 2000 and an unknown option.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    ::testing::Values(Args{}, Args{"--bootloader"}, Args{"f", "--ack-delay"}, Args{"f", "--ack-delay", "-5"},
                      Args{"f", "--frame-answer", "x:nak"}, Args{"f", "--frame-answer", "2:maybe"},
                      Args{"f", "--slave-reply", "2:error=8"}, Args{"f", "--slave-bootloader-version", "4g"},
                      Args{"f", "--report-rate", "0"}, Args{"f", "--touch-rate", "2001"},
                      Args{"f", "--touch-rate", "99999999999"}, Args{"f", "--unknown"}));

TEST(BridgeSimOptions, StreamsTouchesUpToTheLineRate)
{
    for (const char* rate : {"200", "840"}) {
        BridgeSimOptions options;
        std::string error;
        ASSERT_TRUE(ParseBridgeSimOptions(Args{"f", "--touch-rate", rate}, options, error)) << error;
        // The rate is stored unchanged, 840 included, since only values above 2000 are refused.
        EXPECT_EQ(options.touchRate, std::stoi(rate));
    }
}

} // namespace
