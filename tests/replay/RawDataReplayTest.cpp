/*
 * Replays records of two raw report streams, debug pairs and raster frames, through the viewer and
 * checks the scene each one draws. Frames builds the report lines with StreamFrame for a 20 by 12
 * electrode grid, the same as the Geometry defaults that Record writes. Each test writes those
 * lines after the header, opens the window, plays the record to its end and then inspects the
 * scene.
 */
#include "ReplayFixture.h"
#include "bridge/ReportStreams.h"
#include "qtlib/DebugScene.h"
#include "qtlib/DisplayView.h"
#include "qtlib/RasterScenes.h"

#include <boost/pointer_cast.hpp>

#include <QGraphicsLineItem>
#include <QProgressBar>

using replay_test::Record;
using replay_test::ReplayTest;

namespace {

// Joins the lines of frames 0 to count-1 in order; a count of zero gives an empty list.
std::vector<std::string> Frames(ReportStream kind, int count)
{
    std::vector<std::string> lines;
    for (int frame = 0; frame < count; ++frame)
        for (const std::string& line : StreamFrame(kind, frame, 20, 12))
            lines.push_back(line);
    return lines;
}

TEST_F(ReplayTest, DebugRecordDrawsBarsAndStepsBack)
{
    const std::vector<std::string> pairs = Frames(ReportStream::DebugPairs, 8);
    NimboReplay& w = Start(Write("debug.log", Record("CoreDebug", pairs)));
    EXPECT_TRUE(Action("actionStep_Backward")->isVisible());
    PlayOut();
    auto scene = boost::dynamic_pointer_cast<morvel_gui_qtlib::DebugScene>(w.View()->CurrentScene());
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->xMarks.size(), 19u);
    const QLineF last = scene->xMarks[7]->line();

    // Each step back feeds the line before once more: Y7, X7, Y6, X6, then Y5 completes the
    // pair X6 and Y5, and the bars show X6.
    for (int i = 0; i < 5; ++i)
        w.StepBackward();
    // The 5 header lines plus every pair were played, then the five steps back each lowered the
    // position by one.
    EXPECT_EQ(w.Position(), int(5 + pairs.size() - 5));
    EXPECT_NE(scene->xMarks[7]->line(), last);
}

TEST_F(ReplayTest, RasterRecordDrawsItsFrames)
{
    NimboReplay& w = Start(Write("raster.log", Record("CoreRaster", Frames(ReportStream::RasterFrames, 3))));
    EXPECT_FALSE(Action("actionStep_Backward")->isVisible());
    // The 5 header lines plus 13 lines for each of three raster frames: 5 + 39 = 44.
    EXPECT_EQ(w.Progress()->maximum(), 5 + 3 * 13);
    PlayOut();
    auto scene = boost::dynamic_pointer_cast<morvel_gui_qtlib::RasterScene>(w.View()->CurrentScene());
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->cellColumns, 21);
    EXPECT_EQ(scene->cellRows, 13);
}

} // namespace
