// Numbers near the 32-bit limits and markup in received lines or stored counts are bad input:
// the value is ignored, never a crash (the sanitizer build aborts on a signed overflow).
#include "fakes/RecordingWindowImp.h"
#include "state/BendingRawData.h"
#include "state/ConfigParameter.h"
#include "state/InfoStates.h"
#include "state/LogMarkup.h"
#include "state/PictureView.h"
#include "state/RasterStates.h"
#include "state/TouchStates.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

using fakes::RecordingWindowImp;
using namespace morvel_gui;

namespace {

// Stores both electrode counts as text in the window's settings, replacing any earlier value; each
// test calls it before constructing the states it checks.
void SetCounts(RecordingWindowImp& win, const std::string& x, const std::string& y)
{
    win.settings.InsertOrReplace(ConfigParameter("x_electrodes", x));
    win.settings.InsertOrReplace(ConfigParameter("y_electrodes", y));
}

struct CountCase
{
    const char* name;
    const char* stored;
    int plusOne;  // the count of lines the states derive (stored + 1)
    int minusOne; // the count of values the crossing views expect (stored - 1)
};

class ElectrodeCounts : public ::testing::TestWithParam<CountCase>
{
};

// A count outside the accepted range is treated as missing, that is as 0, so the derived values
// become 0 + 1 = 1 and 0 - 1 = -1.
TEST_P(ElectrodeCounts, OutOfRangeCountsAsMissing)
{
    RecordingWindowImp win;
    SetCounts(win, GetParam().stored, GetParam().stored);
    const CoreRaster raster(&win);
    EXPECT_EQ(raster.columnCount, GetParam().plusOne);
    EXPECT_EQ(raster.rowCount, GetParam().plusOne);
    const TuneMultiFinger cross(&win);
    EXPECT_EQ(cross.xExpected, GetParam().minusOne);
    EXPECT_EQ(cross.yExpected, GetParam().minusOne);
    const BendingRawData bending(&win);
    EXPECT_EQ(bending.xExpected, GetParam().minusOne);
    const CoreNormalFlag flag(&win);
    EXPECT_EQ(flag.xLines, GetParam().plusOne);
    EXPECT_EQ(flag.flagYLines, GetParam().plusOne);
}

// "1024" is the largest count kept (1025 and 1023), while "1025" already counts as missing; the
// 32-bit extremes must not overflow when 1 is added or subtracted.
INSTANTIATE_TEST_SUITE_P(Stored, ElectrodeCounts,
                         ::testing::Values(CountCase{"Real", "20", 21, 19},
                                           CountCase{"Largest", "2147483647", 1, -1},
                                           CountCase{"Smallest", "-2147483648", 1, -1},
                                           CountCase{"JustAboveTheLimit", "1025", 1, -1},
                                           CountCase{"Limit", "1024", 1025, 1023}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostileNumbers, RasterRecordWithTheLargestCountsTakesNoFrame)
{
    RecordingWindowImp win;
    SetCounts(win, "2147483647", "2147483647");
    CoreRaster raster(&win);
    // With the counts taken as missing, the record forms no frame and no ShowRasterScene call is
    // made.
    raster.HandleLine("S1,2,3,");
    EXPECT_TRUE(win.CallsStartingWith("ShowRasterScene").empty());
}

TEST(HostileNumbers, PenPressureNearTheLargestValueIsNoPressure)
{
    RecordingWindowImp win;
    CoreNormalFlag flag(&win);
    // The all-zero record is handled before the records whose pressure field varies.
    flag.HandleLine("( 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,F00");
    // A pressure field of 2147483647 is rejected and pressure stays 0, while the ordinary 200
    // below gives 456.
    flag.HandleLine("( 1,1,10,20,0,0,0,0,0,0,0,0,0,0,0,0,2147483647,1,F00");
    EXPECT_EQ(flag.pressure, 0);
    flag.HandleLine("( 1,1,10,20,0,0,0,0,0,0,0,0,0,0,0,0,200,1,F00");
    EXPECT_EQ(flag.pressure, 456);
}

TEST(HostileNumbers, SwipeAcrossTheWholeCoordinateRange)
{
    RecordingWindowImp win;
    win.settings.InsertOrReplace(ConfigParameter("x_res", "1024"));
    auto view = boost::make_shared<PictureView>(&win);
    view->HandleLine("( 0");
    view->HandleLine("( 1,0,0,50");
    // x jumps from 0 to the largest int; the difference must be taken without overflow and still
    // read as a single swipe to the right.
    view->HandleLine("( 1,0,2147483647,50");
    EXPECT_EQ(win.Count("UpdateScene"), 1) << "the swipe goes right";
    EXPECT_TRUE(view->swipeRight);
}

struct MarkupCase
{
    const char* name;
    // make builds the state under test on the given window, and the test then owns it.
    std::function<State*(WindowImp*)> make;
    const char* line;
    const char* logText;
};

class ReceivedMarkup : public ::testing::TestWithParam<MarkupCase>
{
};

TEST_P(ReceivedMarkup, ReachesTheLogEscaped)
{
    RecordingWindowImp win;
    boost::shared_ptr<State> state(GetParam().make(&win));
    // In the received line, <, > and " are escaped and & becomes &amp;, and the result is wrapped
    // in a span; text with no markup stays unwrapped.
    state->HandleLine(GetParam().line);
    EXPECT_EQ(win.logText, GetParam().logText);
}

INSTANTIATE_TEST_SUITE_P(
    States, ReceivedMarkup,
    ::testing::Values(
        MarkupCase{"SlaveVersion", [](WindowImp* w) { return new CoreSlaveVersion(w); },
                   "Slave version: <img src=x>&amp;",
                   "<span>Slave version: &lt;img src=x&gt;&amp;amp;</span>"},
        MarkupCase{"MasterVersion", [](WindowImp* w) { return new CoreMasterVersion(w); },
                   "Master version: I2C master for <b> Morvel x BV1\"<i>",
                   "<span>Master version: I2C master for &lt;b&gt; Morvel x BV1&quot;&lt;i&gt;</span>"},
        MarkupCase{"PlainStaysPlain", [](WindowImp* w) { return new CoreSlaveVersion(w); },
                   "Slave version: NB_1.05", "Slave version: NB_1.05"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogMarkup, EscapesEveryMarkupCharacterAndKeepsLineBreaks)
{
    // The single quote is left as it is.
    EXPECT_EQ(HtmlEscaped("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c'");
    EXPECT_EQ(PlainLogText("one\ntwo"), "one\ntwo");
    // Once the text is wrapped, line breaks become <br /> so they survive as markup.
    EXPECT_EQ(PlainLogText("<one>\ntwo"), "<span>&lt;one&gt;<br />two</span>");
}

} // namespace
