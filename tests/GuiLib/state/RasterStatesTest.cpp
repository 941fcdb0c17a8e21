/*
 * Covers the raster states, which build frames of integer rows from S and R lines sized by the
 * electrode settings, and the multi-finger state, which pairs X and Y lines. The fixture declares
 * 11 by 7 electrodes, giving rows of 12 integers and frames of 8 rows. The first complete frame
 * shows the class's scene after the usual blanking, and later frames redraw. Some subclasses read
 * settings only at the first frame, others at every frame. A last test checks that each raw-data
 * state's record header names its own class.
 */
#include "state/RasterStates.h"
#include "RawLines.h"
#include "fakes/RecordingWindowImp.h"
#include "state/BendingRawData.h"
#include "state/ConfigParameter.h"
#include "state/RawData.h"
#include "state/SingleRawData.h"

#include <gtest/gtest.h>

using fakes::RecordingWindowImp;
using morvel_gui::CoreRaster;
using morvel_gui::TuneMultiFinger;
using morvel_gui::TuneMultiFingerLift;
using morvel_gui::TuneQualification;
using raw_lines::Line;
using Calls = std::vector<std::string>;

namespace {

const Calls kBlank = {"ShowScene", "StopRecord", "ClearDisplay"};

void Feed(morvel_gui::State& state, const std::string& line)
{
    state.HandleLine(line.c_str());
}

// Replaces the setting in the fake's store; tests call it between frames to see when a state
// rereads.
void Set(RecordingWindowImp& win, const char* name, const std::string& value)
{
    win.settings.InsertOrReplace(ConfigParameter(name, value));
}

// A raster row: every number followed by a comma.
std::string Row(char letter, int count, int first = 1)
{
    return Line(std::string(1, letter), count, first, true);
}

// 11 x 7 electrodes: rows of 12 integers, frames of 8 rows.
class Raster : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Set(win, "x_electrodes", "11");
        Set(win, "y_electrodes", "7");
    }

    // An "S" line and seven "R" lines; row r starts at r * 100.
    std::vector<std::string> Frame(int columns = 12) const
    {
        std::vector<std::string> lines = {Row('S', columns, 0)};
        for (int r = 1; r < 8; ++r)
            lines.push_back(Row('R', columns, r * 100));
        return lines;
    }

    void FeedAll(morvel_gui::State& state, const std::vector<std::string>& lines)
    {
        for (const std::string& l : lines)
            Feed(state, l);
    }

    RecordingWindowImp win;
};

TEST_F(Raster, CountsComeFromTheElectrodeSettings)
{
    CoreRaster state(&win);
    // Each count is one more than its electrode count: 11 gives 12 columns and 7 gives 8 rows.
    EXPECT_EQ(state.columnCount, 12);
    EXPECT_EQ(state.rowCount, 8);
}

TEST_F(Raster, AFrameIsAnSLineAndSevenRLinesAndItsLastRowShowsTheScene)
{
    CoreRaster state(&win);
    const auto frame = Frame();
    // Feeds all but the last row; the eighth row is what completes the frame.
    for (size_t i = 0; i + 1 < frame.size(); ++i)
        Feed(state, frame[i]);
    EXPECT_TRUE(win.Calls().empty()) << "nothing is shown or logged before the first frame";
    Feed(state, frame.back());
    Calls expected = kBlank;
    expected.push_back("ShowRasterScene(CoreRaster)");
    EXPECT_EQ(win.Calls(), expected);
    ASSERT_EQ(state.rows.size(), 8u);
    EXPECT_EQ(state.rows[0].front(), 0);
    EXPECT_EQ(state.rows[7].front(), 700);
    EXPECT_EQ(state.rows[7].size(), 12u);
    // Completing the frame closes it, so the next S line must open a new one.
    EXPECT_FALSE(state.inFrame);
}

TEST_F(Raster, LaterFramesRedrawAndTheCompletingRowIsLoggedInBlue)
{
    CoreRaster state(&win);
    FeedAll(state, Frame());
    win.Clear();
    const auto frame = Frame();
    FeedAll(state, frame);
    // Nine calls: seven rows logged green, the redraw, and then the completing row logged blue.
    ASSERT_EQ(win.Calls().size(), 9u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(win.Calls()[i], "SetLogText(<FONT COLOR=GREEN>" + frame[i] + "</FONT>)");
    EXPECT_EQ(win.Calls()[7], "UpdateScene");
    EXPECT_EQ(win.Calls()[8], "SetLogText(<FONT COLOR=BLUE>" + frame[7] + "</FONT>)");
}

TEST_F(Raster, AnRLineOutsideAFrameReplacesTheRowsAndOpensNoFrame)
{
    CoreRaster state(&win);
    // An R line with no open frame becomes the only row, and a second such line replaces it. Ten
    // more still never produce a frame, while a full frame led by an S line shows the scene
    // afterwards.
    Feed(state, Row('R', 12, 5));
    EXPECT_FALSE(state.inFrame);
    ASSERT_EQ(state.rows.size(), 1u);
    EXPECT_EQ(state.rows[0].front(), 5);
    Feed(state, Row('R', 12, 6));
    ASSERT_EQ(state.rows.size(), 1u) << "each row outside a frame stands alone";
    EXPECT_EQ(state.rows[0].front(), 6);
    for (int i = 0; i < 10; ++i)
        Feed(state, Row('R', 12));
    EXPECT_TRUE(win.Calls().empty()) << "rows outside a frame never complete one";
    FeedAll(state, Frame());
    EXPECT_EQ(win.Count("ShowRasterScene(CoreRaster)"), 1);
}

TEST_F(Raster, ARowOfAnotherLengthInsideAFrameIsSkipped)
{
    CoreRaster state(&win);
    auto lines = Frame();
    // An 11-integer row inserted after the third line is skipped, so the frame still needs all
    // eight rows of the right length and completes only on the last line fed.
    lines.insert(lines.begin() + 3, Row('R', 11));
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        Feed(state, lines[i]);
    EXPECT_TRUE(win.Calls().empty());
    Feed(state, lines.back());
    EXPECT_EQ(win.Count("ShowRasterScene(CoreRaster)"), 1) << "the frame completes one line later";
}

TEST_F(Raster, AFrameThatLostARowCompletesWithTheNextFramesFirstRow)
{
    CoreRaster state(&win);
    auto lines = Frame();
    // With one row removed, only seven rows arrive; the next S line is taken as the eighth row and
    // completes the frame, so the last row starts at 9000.
    lines.erase(lines.begin() + 4);
    FeedAll(state, lines);
    EXPECT_TRUE(win.Calls().empty());
    Feed(state, Row('S', 12, 9000));
    EXPECT_EQ(win.Count("ShowRasterScene(CoreRaster)"), 1);
    EXPECT_EQ(state.rows.back().front(), 9000);
}

TEST(RasterNoGeometry, MissingSettingsTakeRowsOfOneInteger)
{
    RecordingWindowImp win;
    // Without electrode settings, each row is one integer and a frame is one row, so a one-number
    // S line completes a frame while a two-number one is skipped.
    CoreRaster state(&win);
    EXPECT_EQ(state.columnCount, 1);
    EXPECT_EQ(state.rowCount, 1);
    Feed(state, Row('S', 2));
    EXPECT_TRUE(win.Calls().empty());
    Feed(state, Row('S', 1));
    EXPECT_EQ(win.Count("ShowRasterScene(CoreRaster)"), 1);
}

TEST(RasterBrokenGeometry, ANegativeRowCountNeverLetsAFrameGrow)
{
    RecordingWindowImp win;
    Set(win, "x_electrodes", "1");
    // y_electrodes of -5 gives a negative row count; a thousand R lines must not make rows grow
    // past one.
    Set(win, "y_electrodes", "-5");
    CoreRaster state(&win);
    Feed(state, Row('S', 2));
    for (int i = 0; i < 1000; ++i)
        Feed(state, Row('R', 2));
    EXPECT_LE(state.rows.size(), 1u);
}

TEST_F(Raster, MultiFingerLiftReadsItsThresholdOnceWithTheFirstFrame)
{
    // parameter_value is not read at construction: threshold stays 0 until the first complete
    // frame reads 37, and it stays 37 after the setting becomes 80.
    Set(win, "parameter_value", "37");
    TuneMultiFingerLift state(&win);
    EXPECT_EQ(state.threshold, 0);
    FeedAll(state, Frame());
    EXPECT_EQ(state.threshold, 37);
    EXPECT_EQ(win.Count("ShowMultiFingerLiftScene(TuneMultiFingerLift)"), 1);
    Set(win, "parameter_value", "80");
    win.Clear();
    FeedAll(state, Frame());
    EXPECT_EQ(state.threshold, 37);
    EXPECT_EQ(win.Count("UpdateScene"), 1);
}

TEST_F(Raster, QualificationFollowsItsMarkersWithEveryFrame)
{
    Set(win, "fingX_value", "3");
    Set(win, "fingY_value", "4");
    Set(win, "noiseX_value", "5");
    TuneQualification state(&win);
    // noiseY is unset, so it reads 0.
    FeedAll(state, Frame());
    EXPECT_EQ(win.Count("ShowQualificationScene(TuneQualification)"), 1);
    EXPECT_EQ((std::vector<int>{state.fingerX, state.fingerY, state.noiseX, state.noiseY}),
              (std::vector<int>{3, 4, 5, 0}));
    Set(win, "noiseY_value", "6");
    Set(win, "fingX_value", "7");
    win.Clear();
    auto frame = Frame();
    frame.pop_back();
    // With seven of the eight rows fed, the markers still hold their old values.
    FeedAll(state, frame);
    EXPECT_EQ(state.fingerX, 3) << "markers change only with a complete frame";
    // The eighth row completes the frame, rereads all four markers and is logged blue after the
    // redraw.
    Feed(state, Row('R', 12));
    EXPECT_EQ((std::vector<int>{state.fingerX, state.noiseY}), (std::vector<int>{7, 6}));
    EXPECT_EQ(win.Count("UpdateScene"), 1);
    EXPECT_EQ(win.Calls().back(), "SetLogText(<FONT COLOR=BLUE>" + Row('R', 12) + "</FONT>)");
}

TEST_F(Raster, MultiFingerPairsNeedAFreshXLineAfterEachRedraw)
{
    TuneMultiFinger state(&win);
    // The expected lengths are the electrode counts minus one: 10 and 6.
    EXPECT_EQ(state.xExpected, 10);
    EXPECT_EQ(state.yExpected, 6);
    Feed(state, Line("X", 10));
    // The first X/Y pair of the right lengths shows the scene and empties the X list.
    Feed(state, Line("Y", 6));
    EXPECT_EQ(win.Count("ShowMultiFingerScene(TuneMultiFinger)"), 1);
    EXPECT_TRUE(state.xValues.empty());
    win.Clear();
    // A Y line alone does nothing, because the draw emptied the X list.
    Feed(state, Line("Y", 6));
    EXPECT_TRUE(win.Calls().empty()) << "the X list was cleared";
    Feed(state, Line("X", 10));
    Feed(state, Line("Y", 6));
    // After the scene, the X and Y lines are logged together in one green block, joined by a line
    // break.
    EXPECT_EQ(win.Calls(), (Calls{"UpdateScene", "SetLogText(<FONT COLOR=lawngreen>" + Line("X", 10) +
                                                     "<br />" + Line("Y", 6) + "</FONT>)"}));
    EXPECT_TRUE(state.xValues.empty() && state.yValues.empty());
}

TEST(MultiFingerNoGeometry, MissingSettingsNeverCompleteAPair)
{
    RecordingWindowImp win;
    TuneMultiFinger state(&win);
    // Without electrode settings, a pair of one-number lines shows nothing.
    Feed(state, "X1");
    Feed(state, "Y1");
    EXPECT_TRUE(win.Calls().empty());
}

} // namespace

namespace {

// The replay viewer picks its state by the class name in the record header.
TEST(RawDataHeaders, NameTheMostDerivedClass)
{
    RecordingWindowImp win;
    const std::vector<std::pair<std::unique_ptr<morvel_gui::State>, std::string>> states = [&] {
        std::vector<std::pair<std::unique_ptr<morvel_gui::State>, std::string>> out;
        out.emplace_back(new CoreRaster(&win), "CoreRaster");
        out.emplace_back(new TuneMultiFingerLift(&win), "TuneMultiFingerLift");
        out.emplace_back(new TuneQualification(&win), "TuneQualification");
        out.emplace_back(new TuneMultiFinger(&win), "TuneMultiFinger");
        out.emplace_back(new morvel_gui::CoreDebug(&win), "CoreDebug");
        out.emplace_back(new morvel_gui::BendingRawData(&win), "BendingRawData");
        out.emplace_back(new morvel_gui::SingleRawDataX(&win, 1, 0), "SingleRawDataX");
        out.emplace_back(new morvel_gui::SingleRawDataY(&win, 1, 0), "SingleRawDataY");
        out.emplace_back(new morvel_gui::SingleRawDataB(&win), "SingleRawDataB");
        out.emplace_back(new morvel_gui::ButtonRawDataState(&win, 8, 0), "ButtonRawDataState");
        return out;
    }();
    // Compares only up to the first CR, which is the class line of the header.
    for (const auto& s : states)
        EXPECT_EQ(s.first->Describe().substr(0, s.first->Describe().find('\r')),
                  "Start class morvel_gui::" + s.second);
}

} // namespace
