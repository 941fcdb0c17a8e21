/*
 * The tests feed X and Y lines straight into the open/short states through Feed, without a
 * simulator, and inspect the scenes the states show on the ViewRig bridge. They check pens, line
 * geometry, label visibility and rendered hues, and how the sample file is read, written and kept
 * when writing fails. Further tests cover the single-line thresholds and the grid overview. Each
 * test of the fixture gets its own TempAppDir, so sample files never leak between tests.
 */
#include "DisplayFixture.h"
#include "OpenShortFixture.h"
#include "qtlib/OpenShortPairScenes.h"
#include "qtlib/OpenShortScene.h"
#include "qtlib/OpenShortSingleScene.h"
#include "qtlib/SampleFile.h"
#include "qtlib/ScenePens.h"
#include "state/OpenShortGrid.h"
#include "state/OpenShortStates.h"
#include "support/FileSizeLimit.h"
#include "support/UnusualPaths.h"
#include "support/TempAppDir.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QSignalSpy>

#include <functional>
#include <unistd.h>

using namespace morvel_gui_qtlib;
using namespace open_short_test;
using qtlib_test::Feed;
using qtlib_test::ViewRig;

namespace {

// A 1000 x 600 display (centre 500, 300) in a program folder of its own.
class OpenShortScenes : public ::testing::Test
{
protected:
    // A pair is an X line then a Y line in the form Numbers builds, for example {1, 2} becomes
    // "X1,2".
    void Pair(morvel_gui::State& state, const std::vector<int>& x, const std::vector<int>& y)
    {
        Feed(state, Numbers("X", x));
        Feed(state, Numbers("Y", y));
    }
    // Four equal pairs show the scene.
    void Show(morvel_gui::State& state, const std::vector<int>& x, const std::vector<int>& y)
    {
        for (int i = 0; i < 4; ++i)
            Pair(state, x, y);
    }
    QString SampleFile() const { return app.file(QStringLiteral("sample.spl")); }
    void Store(const QByteArray& bytes) { app.write(QStringLiteral("sample.spl"), bytes); }

    TempAppDir app; // outlives the view, whose last sample scene writes into it
    ViewRig d{1000, 600};
};

TEST_F(OpenShortScenes, CheckMarksTheChannelThatStraysFromTheMeanDifferenceRed)
{
    // The stored sample is X = 100, 100 and Y = 100 with deviation 20, and that 20 becomes the
    // threshold.
    Store("X:100,100,Y:100,\r\n20");
    auto state = boost::make_shared<morvel_gui::OpenShortCheckState>(&d.bridge);
    Show(*state, {100, 160}, {100});
    // The extra pair after the scene is shown makes it redraw with these live values.
    Pair(*state, {100, 160}, {100});
    auto scene = d.Current<OpenShortCheckScene>();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->threshold, 20);
    // The differences are sample minus live: 100 - 100 = 0 and 100 - 160 = -60.
    EXPECT_EQ(scene->xDifferences, (std::vector<long long>{0, -60}));
    ASSERT_EQ(scene->xMarks.size(), 2u);
    ASSERT_EQ(scene->yMarks.size(), 1u);
    EXPECT_EQ(scene->xMarks[1]->pen(), OpenShortCheckBarPenRed);
    EXPECT_EQ(scene->xMarks[0]->pen(), OpenShortCheckBarPenGreen);
    EXPECT_EQ(scene->yMarks[0]->pen(), OpenShortCheckBarPenGreen2);
    // Pitch (500 - 10) / 2: X1 from the left of X0, at the height of half its value.
    EXPECT_EQ(scene->xMarks[1]->line(), QLineF(500 - 245 - 6, 220, 500 - 490 + 4, 220));
    EXPECT_EQ(scene->sampleXMarks[1]->line(), QLineF(500 - 245 - 6, 250, 500 - 490 + 4, 250));
    const QImage image = d.Render();
    EXPECT_STREQ(HueName(RenderedHue(image, scene->xMarks[1])), "red");
    EXPECT_STREQ(HueName(RenderedHue(image, scene->xMarks[0])), "green");
    EXPECT_STREQ(HueName(RenderedHue(image, scene->yMarks[0])), "green");
    // The sample mark underneath renders yellow where it is not covered.
    EXPECT_STREQ(HueName(RenderedHue(image, scene->sampleXMarks[1])), "yellow");
}

TEST_F(OpenShortScenes, CheckWithoutASampleFileCreatesOneAndDrawsEqualValuesGreen)
{
    // With no sample file the threshold comes from open_threshold.
    d.Set("open_threshold", "40");
    auto state = boost::make_shared<morvel_gui::OpenShortCheckState>(&d.bridge);
    Show(*state, {240, 240, 240}, {240, 240});
    Pair(*state, {240, 240, 240}, {240, 240});
    auto scene = d.Current<OpenShortCheckScene>();
    ASSERT_TRUE(scene);
    // A missing sample file is created empty, and the scene treats the sample as zeros.
    EXPECT_TRUE(QFile::exists(SampleFile()));
    EXPECT_EQ(ReadAll(SampleFile()), QByteArray());
    EXPECT_EQ(scene->threshold, 40);
    EXPECT_EQ(scene->sampleX, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(scene->sampleYMarks[1]->line().y1(), 300) << "zeros lie on the centre line";
    const QImage image = d.Render();
    for (QGraphicsLineItem* mark : scene->xMarks)
        EXPECT_STREQ(HueName(RenderedHue(image, mark)), "green");
    for (QGraphicsLineItem* mark : scene->yMarks)
        EXPECT_STREQ(HueName(RenderedHue(image, mark)), "green");
}

TEST_F(OpenShortScenes, ViewDrawsBeyondTheLimitLinesRedAfterTheOffsets)
{
    // Only X0 has an offset. Its 299 becomes 249 and stays green, while X1's 250 has no offset and
    // turns red.
    d.bridge.xOffsets = {50};
    Store("X:1,2,Y:3,\r\n");
    auto state = boost::make_shared<morvel_gui::OpenShortViewState>(&d.bridge);
    Show(*state, {299, 249}, {-250});
    // The last pair decides the colours. X1 changes from 249 in the shown pairs to 250 here.
    Pair(*state, {299, 250}, {-250});
    auto scene = d.Current<OpenShortViewScene>();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->sampleX, (std::vector<int>{1, 2}));
    EXPECT_EQ(scene->xMarks[0]->pen(), OpenShortViewBarPenGreen) << "249 after the offset";
    EXPECT_EQ(scene->xMarks[1]->pen(), OpenShortViewBarPenRed) << "250";
    EXPECT_EQ(scene->yMarks[0]->pen(), OpenShortViewBarPenRed2) << "-250";
    // The limit at 250 lies half of it above the centre: 300 - 125 = 175.
    EXPECT_EQ(scene->upperLimit->line(), QLineF(0, 175, 1000, 175));
    EXPECT_EQ(scene->xLabels[1]->text(), QStringLiteral("1")) << "numbered from 0";
}

// The three pair scenes between two pairs and with pairs of other sizes: every redraw visits
// only the channels that every list holds.
struct KindCase
{
    const char* name;
    std::function<boost::shared_ptr<morvel_gui::RawData>(morvel_gui::WindowImp*)> make;
};

class PairSceneKinds : public OpenShortScenes, public ::testing::WithParamInterface<KindCase>
{
};

TEST_P(PairSceneKinds, RedrawsBetweenPairsAndOfOtherSizesStayWithinTheLists)
{
    // The stored sample has two X and two Y channels, so the scene builds two marks per axis.
    Store("X:10,20,Y:30,40,\r\n5");
    auto state = GetParam().make(&d.bridge);
    Show(*state, {10, 20}, {30, 40});
    auto scene = boost::dynamic_pointer_cast<OpenShortPairScene>(d.view.CurrentScene());
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->xMarks.size(), 2u);
    // The seven X values exceed the two-channel lists. Hiding the scene in the middle of this pair
    // must still work.
    Feed(*state, "X1,2,3,4,5,6,7"); // a half pair of other size
    d.bridge.SetSceneVisible(false);
    EXPECT_FALSE(scene->xLabels[0]->isVisible());
    Feed(*state, "Y1");
    d.bridge.SetSceneVisible(true);
    // This pair has one X and eight Y values. Only X0 and Y0, Y1 lie in every list, so only their
    // labels change when the scene is hidden.
    Pair(*state, {1}, {1, 2, 3, 4, 5, 6, 7, 8});
    d.bridge.SetSceneVisible(false);
    EXPECT_FALSE(scene->xLabels[0]->isVisible());
    EXPECT_TRUE(scene->xLabels[1]->isVisible()) << "no live value for X channel 1: untouched";
    EXPECT_FALSE(scene->yLabels[1]->isVisible());
    // Pairs of other sizes never add or remove marks.
    EXPECT_EQ(scene->xMarks.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PairSceneKinds,
    ::testing::Values(KindCase{"Sample",
                               [](morvel_gui::WindowImp* w) -> boost::shared_ptr<morvel_gui::RawData> {
                                   return boost::make_shared<morvel_gui::OpenShortSampleState>(w);
                               }},
                      KindCase{"View",
                               [](morvel_gui::WindowImp* w) -> boost::shared_ptr<morvel_gui::RawData> {
                                   return boost::make_shared<morvel_gui::OpenShortViewState>(w);
                               }},
                      KindCase{"Check",
                               [](morvel_gui::WindowImp* w) -> boost::shared_ptr<morvel_gui::RawData> {
                                   return boost::make_shared<morvel_gui::OpenShortCheckState>(w);
                               }}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// Sampling: frame k has X = (100 + k, -7 - k) and Y = (50). The fourth equal pair (k = 0) is
// the first summed frame; the sample file is written when the scene goes away.
struct SamplingCase
{
    const char* name;
    const char* stored; // nullptr: no file
    int frames;
    bool toggles; // visibility switches and half pairs between the pairs
    const char* written;
};

class Sampling : public OpenShortScenes, public ::testing::WithParamInterface<SamplingCase>
{
};

TEST_P(Sampling, WritesTheMeanOrHalfWayToItAndEachPairCountsOnce)
{
    if (GetParam().stored)
        Store(GetParam().stored);
    auto state = boost::make_shared<morvel_gui::OpenShortSampleState>(&d.bridge);
    // Frame k has X = (100 + k, -7 - k) and Y = (50).
    const auto frame = [](int k) {
        return std::make_pair(std::vector<int>{100 + k, -7 - k}, std::vector<int>{50});
    };
    Show(*state, frame(0).first, frame(0).second);
    ASSERT_TRUE(d.Current<SampleScene>());
    // The loop counts frame 0, which Show sent, so `frames` frames are sent in all.
    for (int k = 1; k < GetParam().frames; ++k) {
        // In this mode the scene is hidden before the X half and shown before the Y half, then
        // toggled once more, so each pair must still be summed once.
        if (GetParam().toggles) {
            d.bridge.SetSceneVisible(false);
            Feed(*state, Numbers("X", frame(k).first));
            d.bridge.SetSceneVisible(true);
            Feed(*state, Numbers("Y", frame(k).second));
            d.bridge.SetSceneVisible(false);
            d.bridge.SetSceneVisible(true);
        } else {
            Pair(*state, frame(k).first, frame(k).second);
        }
    }
    // The frame count stops at kMaxFrames, which the HundredFramesAtMost case checks.
    EXPECT_EQ(d.Current<SampleScene>()->frameCount, std::min(GetParam().frames, SampleScene::kMaxFrames));
    // Clearing the display removes the sample scene, and that writes the file.
    d.bridge.ClearDisplay();
    EXPECT_EQ(ReadAll(SampleFile()), QByteArray(GetParam().written));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Sampling,
    ::testing::Values(
        // means 114.5, -21.5 and 50, truncated toward zero
        SamplingCase{"NoStoredSample", nullptr, 30, false, "X:114,-21,Y:50,\r\n0"},
        SamplingCase{"NoStoredSampleWithToggles", nullptr, 30, true, "X:114,-21,Y:50,\r\n0"},
        SamplingCase{"StoredSampleOfOtherSizes", "X:1,2,3,Y:4,\r\n77", 30, false, "X:114,-21,Y:50,\r\n77"},
        // (114 + 90) / 2, (-21 - 30) / 2, (50 + 60) / 2; largest distance |129 - 90| from frame 1 on
        SamplingCase{"StoredSample", "X:90,-30,Y:60,\r\n3", 30, false, "X:102,-25,Y:55,\r\n39"},
        SamplingCase{"StoredSampleWithToggles", "X:90,-30,Y:60,\r\n3", 30, true, "X:102,-25,Y:55,\r\n39"},
        SamplingCase{"StoredDeviationIsLarger", "X:90, -30, Y:60, \r\n50", 30, false,
                     "X:102,-25,Y:55,\r\n50"},
        // 100 frames at most: means 149.5 and -56.5
        SamplingCase{"HundredFramesAtMost", nullptr, 120, false, "X:149,-56,Y:50,\r\n0"}),
    [](const ::testing::TestParamInfo<SamplingCase>& info) { return std::string(info.param.name); });

const QByteArray kOldSample = "X:1,2,Y:3,\r\n5";

TEST_F(OpenShortScenes, AReadOnlyFolderKeepsTheOldSample)
{
    // Root ignores the folder permissions, so the write would succeed and this check would mean
    // nothing.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root; AFailedWriteKeepsTheOldSample shows the failure";
    Store(kOldSample);
    auto state = boost::make_shared<morvel_gui::OpenShortSampleState>(&d.bridge);
    Show(*state, {10, 20}, {30});
    // With the folder read-only no new file can be created there. Write permission is restored
    // afterwards so ReadAll and the TempAppDir cleanup still work.
    QFile::setPermissions(app.path(), QFile::ReadOwner | QFile::ExeOwner);
    d.bridge.ClearDisplay();
    QFile::setPermissions(app.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ReadAll(SampleFile()), kOldSample);
}

TEST_F(OpenShortScenes, AFailedWriteKeepsTheOldSample)
{
    Store(kOldSample);
    {
        // A scoped size limit of 4 bytes makes Write fail and return false. The limit ends with
        // the block.
        FileSizeLimit limit(4);
        EXPECT_FALSE(sample_file::Write(SampleFile(), {100, 200, 300}, {400}, 7));
    }
    EXPECT_EQ(ReadAll(SampleFile()), kOldSample);

    auto state = boost::make_shared<morvel_gui::OpenShortSampleState>(&d.bridge);
    Show(*state, {10, 20}, {30});
    {
        FileSizeLimit limit(4);
        d.bridge.ClearDisplay();
    }
    EXPECT_EQ(ReadAll(SampleFile()), kOldSample);
    // The failed write leaves no other file in the folder.
    EXPECT_EQ(QDir(app.path()).entryList(QDir::Files), QStringList{QStringLiteral("sample.spl")})
        << "no temporary file left behind";
}

// What a sample file holds as the scenes read it.
struct ReadCase
{
    const char* name;
    QByteArray bytes;
    std::vector<int> x;
    std::vector<int> y;
    bool hasDeviation;
    int deviation;
};

class SampleFileRead : public ::testing::TestWithParam<ReadCase>
{
protected:
    TempAppDir app;
};

TEST_P(SampleFileRead, BadOrCutFilesHoldNoSample)
{
    // Each case writes its bytes and reads them back through sample_file::Read.
    const QString path = app.write(QStringLiteral("sample.spl"), GetParam().bytes);
    const StoredSample sample = sample_file::Read(path);
    EXPECT_EQ(sample.x, GetParam().x);
    EXPECT_EQ(sample.y, GetParam().y);
    EXPECT_EQ(sample.hasDeviation, GetParam().hasDeviation);
    EXPECT_EQ(sample.deviation, GetParam().deviation);
}

QByteArray Repeated(const char* piece, int times)
{
    QByteArray out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// A bad second line keeps the lists, with hasDeviation true and deviation 0. Any fault in the
// first line, such as a missing Y list, two spaces, a cut or a value beyond 32 bits, yields no
// lists at all.
INSTANTIATE_TEST_SUITE_P(
    Table, SampleFileRead,
    ::testing::Values(ReadCase{"AsWritten", "X:512,-3,Y:498,\r\n20", {512, -3}, {498}, true, 20},
                      ReadCase{"OneSpaceAfterEachComma", "X:1, 2, Y:3, \n", {1, 2}, {3}, false, 0},
                      ReadCase{"NoCommaAfterTheLast", "X:1,2Y:3\r\n", {1, 2}, {3}, false, 0},
                      ReadCase{"SecondLineNoNumber", "X:1,Y:2,\r\nabc", {1}, {2}, true, 0},
                      ReadCase{"SecondLineTooLarge", "X:1,Y:2,\r\n99999999999", {1}, {2}, true, 0},
                      ReadCase{"Empty", "", {}, {}, false, 0},
                      ReadCase{"NoYList", "X:1,2,\r\n20", {}, {}, false, 0},
                      ReadCase{"EmptyYList", "X:1,2,Y:\r\n20", {}, {}, false, 0},
                      ReadCase{"TwoSpaces", "X:1,  2,Y:3,\r\n20", {}, {}, false, 0},
                      ReadCase{"CutInTheFirstLine", "X:1,2,Y:3", {}, {}, false, 0},
                      ReadCase{"NumberBeyond32Bits", "X:1,99999999999,Y:3,\r\n20", {}, {}, false, 0},
                      ReadCase{"LongRunWithoutY", "X:" + Repeated("1 ", 20000) + "!\r\n20", {}, {}, false, 0},
                      ReadCase{
                          "Huge", "X:1,Y:2,\r\n" + QByteArray(sample_file::kMaxBytes, '7'), {}, {}, false, 0},
                      ReadCase{"Binary", QByteArray("X:\0\xff,Y:1,\r\n", 11), {}, {}, false, 0}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

class SampleFileSpecial : public ::testing::TestWithParam<SpecialPath>
{
protected:
    TempAppDir app;
};

// No sample, no wait, and the path left as it was (a FIFO stays a FIFO, nothing is created).
TEST_P(SampleFileSpecial, HoldsNoSampleAndChangesNothing)
{
    FifoGuard guard;
    const QString path = MakeSpecialPath(GetParam(), app.path(), QStringLiteral("sample.spl"));
    guard.Watch(path);
    const bool existed = QFileInfo::exists(path);
    const QFileInfo before(path);
    // sample.x starts as {1}, so finding it empty afterwards shows Read replaced the value.
    StoredSample sample;
    sample.x = {1};
    // The read must finish while the event loop keeps running.
    ASSERT_TRUE(OpenWhileLoopRuns([&] { sample = sample_file::Read(path); }));
    // The guard watching the path must not have fired.
    EXPECT_FALSE(guard.fired());
    EXPECT_TRUE(sample.x.empty());
    EXPECT_TRUE(sample.y.empty());
    if (existed) {
        const QFileInfo after(path);
        EXPECT_EQ(after.isFile(), before.isFile());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.size(), before.size());
    } else {
        // As before: a missing sample is created empty.
        EXPECT_EQ(QFileInfo(path).size(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, SampleFileSpecial, ::testing::ValuesIn(AllSpecialPaths()),
                         [](const auto& info) { return std::string(SpecialPathName(info.param)); });

TEST_F(OpenShortScenes, CheckOverAMalformedFileSeesNoSampleAndItsOwnThreshold)
{
    // The second X value does not fit 32 bits, so the whole file is ignored. The sample reads as
    // zeros and the threshold comes from open_threshold, not from the file's 20.
    Store("X:1,99999999999,Y:3,\r\n20");
    d.Set("open_threshold", "40");
    auto state = boost::make_shared<morvel_gui::OpenShortCheckState>(&d.bridge);
    Show(*state, {10, 20}, {30});
    auto scene = d.Current<OpenShortCheckScene>();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->sampleX, (std::vector<int>{0, 0}));
    EXPECT_EQ(scene->threshold, 40);
}

// The single line against its thresholds: red at or beyond the open threshold (by
// magnitude), green above the short one, yellow at or below it.
struct ThresholdCase
{
    const char* open; // nullptr: not set (255)
    const char* shrt; // nullptr: not set (-255)
    int value;
    Hue hue;
};

class SingleThresholds : public OpenShortScenes, public ::testing::WithParamInterface<ThresholdCase>
{
};

TEST_P(SingleThresholds, ColourTheMark)
{
    if (GetParam().open)
        d.Set("open_check_threshold", GetParam().open);
    if (GetParam().shrt)
        d.Set("short_check_threshold", GetParam().shrt);
    // A two-channel single-line state. The HR line shows the scene, and the HT line sets the
    // values that colour mark 0.
    auto state = boost::make_shared<morvel_gui::OpenShortSingleRawData>(&d.bridge, 2);
    Feed(*state, "HR0,0");
    Feed(*state, "HT" + std::to_string(GetParam().value) + ",0");
    auto scene = d.Current<OpenShortSingleScene>();
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->marks.size(), 2u);
    // The pen colour and the rendered pixel are both checked, so a mark hidden by another item
    // would fail.
    EXPECT_STREQ(HueName(HueOf(scene->marks[0]->pen().color())), HueName(GetParam().hue));
    EXPECT_STREQ(HueName(RenderedHue(d.Render(), scene->marks[0])), HueName(GetParam().hue));
}

// The open limit has a default of 255, so 255 is red and 254 green. With short 20, -15 and 20 are
// yellow while 21 and -21 are green, so in these cases the short comparison also goes by
// magnitude.
INSTANTIATE_TEST_SUITE_P(Table, SingleThresholds,
                         ::testing::Values(ThresholdCase{nullptr, nullptr, 300, Hue::Red},
                                           ThresholdCase{nullptr, nullptr, -300, Hue::Red},
                                           ThresholdCase{nullptr, nullptr, 255, Hue::Red},
                                           ThresholdCase{nullptr, nullptr, 254, Hue::Green},
                                           ThresholdCase{nullptr, nullptr, 10, Hue::Green},
                                           ThresholdCase{nullptr, "20", -15, Hue::Yellow},
                                           ThresholdCase{nullptr, "20", 20, Hue::Yellow},
                                           ThresholdCase{nullptr, "20", 21, Hue::Green},
                                           ThresholdCase{nullptr, "20", -21, Hue::Green},
                                           ThresholdCase{"100", "20", 99, Hue::Green},
                                           ThresholdCase{"100", "20", -100, Hue::Red}));

TEST_F(OpenShortScenes, SingleLineRunsLeftToRightWithItsThresholdLines)
{
    d.Set("open_check_threshold", "200");
    d.Set("short_check_threshold", "-21");
    auto state = boost::make_shared<morvel_gui::OpenShortSingleRawData>(&d.bridge, 4);
    Feed(*state, "HR10,20,30,40");
    auto scene = d.Current<OpenShortSingleScene>();
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->marks.size(), 4u);
    // Pitch (1000 - 20) / 4 = 245.
    EXPECT_EQ(scene->marks[1]->line(), QLineF(245 + 16, 290, 490 + 6, 290));
    EXPECT_EQ(scene->labels[3]->text(), QStringLiteral("3"));
    EXPECT_EQ(scene->openLimit->line(), QLineF(0, 200, 1000, 200));
    // Threshold -21 puts the line below the centre at y = 310.
    EXPECT_EQ(scene->shortLimit->line(), QLineF(0, 310, 1000, 310)) << "a negative threshold lies below";
    Feed(*state, "HT-41,20,30,40");
    // The new HT values replace the old ones: -41 moves mark 0 to 300 + 20.5 = 320.5.
    EXPECT_EQ(scene->marks[0]->line(), QLineF(16, 320.5, 245 + 6, 320.5));
    // The view is resized to 500 wide. After events are processed, the axis spans the new width.
    d.view.resize(500, 600);
    QApplication::processEvents();
    EXPECT_EQ(scene->axis->line(), QLineF(0, 300, 500, 300)) << "the lines follow a resize at once";
}

TEST_F(OpenShortScenes, OverviewDrawsFailedCellsBlack)
{
    morvel_gui::OpenShortGrid grid;
    grid.columnCount = 4;
    grid.rowCount = 3;
    // The list also holds cells outside the 4 x 3 grid, such as (9, 9) and (-1, 0). The scene is
    // still expected to build exactly 4 x 3 cells.
    grid.FailedCells = {{1, 2}, {9, 9}, {-1, 0}};
    QSignalSpy started(&d.bridge, &morvel_gui_qtlib::QtWindowImp::SignalStartOpenShort);
    d.bridge.ShowOpenShortScene(&grid);
    auto scene = d.Current<OpenShortScene>();
    ASSERT_TRUE(scene);
    // Showing the scene emits SignalStartOpenShort once, with the column count 4.
    ASSERT_EQ(started.count(), 1);
    EXPECT_EQ(started.at(0).at(0).toInt(), 4);
    ASSERT_EQ(scene->cells.size(), 4u);
    ASSERT_EQ(scene->cells[0].size(), 3u);
    // (1000 - 60) / 4 = 235 wide, (600 - 60) / 3 = 180 high.
    EXPECT_EQ(scene->cells[1][2]->rect(), QRectF(235 + 32, 360 + 32, 231, 176));
    // The brushes are set only by UpdateScene: black for failed cells, translucent dark green for
    // the others.
    d.bridge.UpdateScene();
    EXPECT_EQ(scene->cells[1][2]->brush().color(), QColor(0, 0, 0, 255));
    EXPECT_EQ(scene->cells[0][2]->brush().color(), QColor(0, 100, 0, 160));
    EXPECT_EQ(scene->cells[0][0]->pen(), OpenShortBarPenGreen);
}

} // namespace
