/*
 * Checks OffsetFiles, which reads X and Y offset lists from a file into a recording view and
 * writes one recorded segment into files chosen through a scripted prompt. Each test queues file
 * answers in call order, and an empty queue stands for no file chosen. A good load checks the load
 * action and stores the path under offset_file. Every failed load leaves both lists empty, the
 * action unchecked and the setting at "0". Saving arms one-shot writes that the next RecordSegment
 * carries out.
 */
#include "console/OffsetFiles.h"
#include "fakes/RecordingWindowImp.h"
#include "support/ScriptedPrompt.h"
#include "support/TempAppDir.h"
#include "support/UnusualPaths.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

struct OffsetFixture : ::testing::Test
{
    // Members initialize in declaration order, so files is built last, after the view and the
    // three actions whose addresses it takes.
    OffsetFixture() : files(nullptr, &view, &segment, &saveOffset, &loadOffset)
    {
        // Made checkable so tests can see each action's check state being set or cleared.
        for (QAction* action : {&segment, &saveOffset, &loadOffset})
            action->setCheckable(true);
    }
    TempAppDir app;
    ScriptedPrompt prompt;
    fakes::RecordingWindowImp view;
    QAction segment, saveOffset, loadOffset;
    OffsetFiles files;
};

TEST_F(OffsetFixture, LoadsXAndYLines)
{
    // Lines end in CRLF, and Y values may be negative.
    const QString path = app.write("offsets.txt", "X1,2,3\r\nY4,-5\r\n");
    prompt.AnswerFile(path);
    files.LoadOffset(true);
    EXPECT_EQ(view.xOffsets, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(view.yOffsets, (std::vector<int>{4, -5}));
    EXPECT_TRUE(loadOffset.isChecked());
    EXPECT_EQ(view.settings.Value("offset_file"), path.toStdString());
    EXPECT_EQ(prompt.FileCaptions(), QStringList{"Select offset File..."});
    // Loading with false clears both lists.
    files.LoadOffset(false);
    EXPECT_TRUE(view.xOffsets.empty());
    EXPECT_TRUE(view.yOffsets.empty());
}

struct BadCase
{
    const char* content;
};

class OffsetBadFiles : public OffsetFixture, public ::testing::WithParamInterface<BadCase>
{
};

TEST_P(OffsetBadFiles, EmptyBothLists)
{
    // A stale entry proves that a failed load clears the lists rather than leaving them as they
    // were.
    view.xOffsets = {9};
    prompt.AnswerFile(app.write("bad.txt", GetParam().content));
    loadOffset.setChecked(true);
    files.LoadOffset(true);
    EXPECT_TRUE(view.xOffsets.empty());
    EXPECT_TRUE(view.yOffsets.empty());
    EXPECT_FALSE(loadOffset.isChecked());
    EXPECT_EQ(view.settings.Value("offset_file"), "0");
}

// Y before X, X without Y, an empty file and a number too large for int each make the whole load
// fail.
INSTANTIATE_TEST_SUITE_P(Files, OffsetBadFiles,
                         ::testing::Values(BadCase{"Y4,5\nX1,2\n"}, BadCase{"X1,2\n"}, BadCase{""},
                                           BadCase{"X1,99999999999\nY1\n"}));

// An offset file that is no file of its kind is refused at once.
class OffsetSpecialPaths : public OffsetFixture, public ::testing::WithParamInterface<SpecialPath>
{
};

TEST_P(OffsetSpecialPaths, AreRefusedWithoutWaiting)
{
    // For the fifo case the guard watches the path, and it must not have fired by the time the
    // load returns.
    FifoGuard guard;
    const QString path = MakeSpecialPath(GetParam(), app.path(), QStringLiteral("offsets.txt"));
    if (GetParam() == SpecialPath::Fifo)
        guard.Watch(path);
    view.xOffsets = {9};
    prompt.AnswerFile(path);
    loadOffset.setChecked(true);
    ASSERT_TRUE(OpenWhileLoopRuns([&] { files.LoadOffset(true); }));
    EXPECT_FALSE(guard.fired());
    EXPECT_TRUE(view.xOffsets.empty());
    EXPECT_TRUE(view.yOffsets.empty());
    EXPECT_FALSE(loadOffset.isChecked());
    EXPECT_EQ(view.settings.Value("offset_file"), "0");
}

INSTANTIATE_TEST_SUITE_P(Paths, OffsetSpecialPaths, ::testing::ValuesIn(AllSpecialPaths()),
                         [](const auto& info) { return std::string(SpecialPathName(info.param)); });

TEST_F(OffsetFixture, NoFileChosenEmptiesTheLists)
{
    view.xOffsets = {1};
    // No file answer is queued, so the prompt returns none.
    files.LoadOffset(true);
    EXPECT_TRUE(view.xOffsets.empty());
    EXPECT_FALSE(loadOffset.isChecked());
}

TEST_F(OffsetFixture, SegmentTextGoesIntoTheChosenFilesOnce)
{
    const QString offsetPath = app.file("offset.txt");
    const QString segmentPath = app.file("segment.txt");
    // Pre-filled with longer text so the check below proves the file is truncated, not just
    // overwritten from the start.
    app.write("segment.txt", "old segment that is longer");
    // Answers are used in call order: the first goes to SaveOffset, the second to
    // StartRecordSegment.
    prompt.AnswerFile(offsetPath);
    prompt.AnswerFile(segmentPath);
    files.SaveOffset(true);
    files.StartRecordSegment(true);
    EXPECT_TRUE(files.OffsetPending());
    EXPECT_TRUE(segment.isChecked());
    EXPECT_EQ(prompt.FileCaptions(), (QStringList{"Select offset File...", "Select record File..."}));

    files.RecordSegment("X1,2\r\nY3");
    EXPECT_EQ(app.read("offset.txt"), QByteArray("X1,2\r\nY3"));
    EXPECT_EQ(app.read("segment.txt"), QByteArray("X1,2\r\nY3"));
    EXPECT_FALSE(files.OffsetPending());
    EXPECT_FALSE(files.SegmentPending());
    EXPECT_FALSE(segment.isChecked());
    EXPECT_FALSE(saveOffset.isChecked());

    // Both writes are one-shot: a second segment leaves the files as they were.
    files.RecordSegment("later");
    EXPECT_EQ(app.read("offset.txt"), QByteArray("X1,2\r\nY3"));
}

TEST_F(OffsetFixture, NoFileChosenUnchecks)
{
    // With no file answer queued, starting a recording must clear the check and leave nothing
    // pending.
    segment.setChecked(true);
    files.StartRecordSegment(true);
    EXPECT_FALSE(segment.isChecked());
    EXPECT_FALSE(files.SegmentPending());
}

} // namespace
