/*
 * Tests the tuning firmware directly, without a bridge. The fixture passes a writer that collects
 * streamed lines under a mutex and wakes waiters. Say records whether a command was handled and
 * the delay it asked for. The tests cover entering and leaving tuning mode, parameter answers with
 * their clamping and byte formats, and a dropped and a delayed answer. They also cover the X or Y
 * choice of effect streams and the two timed streams.
 */
#include "bridge/TuneController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

using Strings = std::vector<std::string>;

class TuneControllerTest : public ::testing::Test
{
protected:
    Strings Say(const std::string& command)
    {
        SimAnswer answer;
        handled = tune.Answer(command, answer);
        delay = answer.delayMs;
        return answer.lines;
    }
    bool WaitForLines(size_t n)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Gives a stream up to five seconds to write n lines.
        return grew.wait_for(lock, std::chrono::seconds(5), [&] { return written.size() >= n; });
    }

    // Declared before tune, so they are built before it and destroyed after it; tune's destructor
    // joins the stream thread that still uses them.
    std::mutex mutex;
    std::condition_variable grew;
    Strings written;
    TuneController tune{[this](const Strings& lines) {
        std::lock_guard<std::mutex> lock(mutex);
        written.insert(written.end(), lines.begin(), lines.end());
        grew.notify_all();
    }};
    bool handled = false;
    int delay = 0;
};

TEST_F(TuneControllerTest, AnswersAndMovesParametersOnlyInTuningMode)
{
    // Before "%" a parameter command is not handled and gives no line.
    EXPECT_TRUE(Say("i6100").empty());
    EXPECT_FALSE(handled);
    Say("%");
    EXPECT_TRUE(tune.Active());
    // Row 0 starts at 10: 0A, then 0F after adding 5, then 0x0F minus 0x20 clamps to 00.
    EXPECT_EQ(Say("i6100"), (Strings{"the data = 61 0A "}));
    EXPECT_EQ(Say("i6105"), (Strings{"the data = 61 0F "}));
    EXPECT_EQ(Say("e6120"), (Strings{"the data = 61 00 "}));
    tune.SetValue('w', 300);
    // 300 is 0x12C, so the answer has two bytes and no trailing space.
    EXPECT_EQ(Say("i7700"), (Strings{"the data = 77 01 2C"}));
    EXPECT_EQ(Say("i8200"), (Strings{"the data = 82 23 "})); // WATER_THR_Y, row 25
    Say("#q");
    EXPECT_FALSE(tune.Active());
    EXPECT_TRUE(Say("i6100").empty());
}

TEST_F(TuneControllerTest, ADroppedAnswerStillMovesTheValueAndADelayedOneWaits)
{
    Say("%");
    tune.DropNextAnswer();
    // Dropped but handled: the value still rises from 10 to 11, which the next read answers as 0B.
    EXPECT_TRUE(Say("i6101").empty());
    EXPECT_TRUE(handled);
    EXPECT_EQ(tune.Value('a'), 11);
    tune.DelayNextAnswer(300);
    EXPECT_EQ(Say("i6100"), (Strings{"the data = 61 0B "}));
    EXPECT_EQ(delay, 300);
    Say("i6100");
    EXPECT_EQ(delay, 0);
}

TEST_F(TuneControllerTest, EffectCommandsStreamTheParameterUnderTuning)
{
    ReportStream kind = ReportStream::None;
    EXPECT_FALSE(tune.Reports("d", kind));
    Say("%");
    // Code 0x63 is row 2, a Y row; 0x61 is row 0, an X row.
    Say("i6300"); // SPI_SPEED_ME0_Y
    ASSERT_TRUE(tune.Reports("d", kind));
    EXPECT_EQ(kind, ReportStream::SingleYLines);
    Say("i6100"); // SPI_SPEED_ME0_X
    ASSERT_TRUE(tune.Reports("d", kind));
    EXPECT_EQ(kind, ReportStream::SingleXLines);
    const std::pair<const char*, ReportStream> others[] = {{"aX", ReportStream::RasterFrames},
                                                           {"m", ReportStream::DebugPairs},
                                                           {"u", ReportStream::ButtonRawData},
                                                           {"b", ReportStream::BendingSets},
                                                           {"n", ReportStream::RasterFrames}};
    for (const auto& [command, stream] : others) {
        ASSERT_TRUE(tune.Reports(command, kind)) << command;
        EXPECT_EQ(kind, stream) << command;
    }
    // A parameter command is not an effect command.
    EXPECT_FALSE(tune.Reports("i6100", kind));
}

TEST_F(TuneControllerTest, QualificationReportsRunFromNUntilN)
{
    Say("%");
    Say("N");
    ASSERT_TRUE(WaitForLines(3));
    // Answer stops the stream before it parses "n", which it then leaves unhandled; the join has
    // completed, so the count and the written lines agree.
    Say("n");
    const int sent = tune.StreamLinesSent();
    EXPECT_GE(sent, 3);
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(int(written.size()), sent);
    EXPECT_EQ(written.front(), "Q:+00001 ,+00002 ,+00003 ,+00004 ,+00005 ,+00006 ,+00007 ,+00008 ,+00009 ,"
                               "+00010 ,+00011 ,+00012 ");
}

TEST_F(TuneControllerTest, DrawingModeReportsTouchesUntilTheNextCommand)
{
    Say("%");
    Say("G");
    ASSERT_TRUE(WaitForLines(2));
    Say("#q");
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(int(written.size()), tune.StreamLinesSent());
    EXPECT_EQ(written[0], "( 1,0,100,300");
    EXPECT_EQ(written[1], "( 1,0,116,300");
}

} // namespace
