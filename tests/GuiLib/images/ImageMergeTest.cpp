/*
 * Tests MergeImageFiles, which writes one output holding the first image's lines up to its end
 * line followed by every line of the second image. The output is then read back through
 * SlaveImages to check that BuildFrames finds where the second image begins. Expected lines come
 * from the inputs through ReadLines, so differing line ends don't affect the comparison. The
 * failure tests show three things: a missing input creates no output, a folder that doesn't exist
 * makes the merge fail, and a write failing under FileSizeLimit keeps an older output file
 * unchanged.
 */
#include "images/ImageMerge.h"
#include "images/SlaveImages.h"

#include "support/FileSizeLimit.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace morvel_gui;

namespace {

using Lines = std::vector<std::string>;

std::string Data(const char* name)
{
    return std::string(IMAGES_TEST_DATA) + "/merge/" + name;
}

// The lines of a file without their line ends; CR LF read as LF.
Lines ReadLines(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    Lines lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // The loop strips CR and LF in any order and number, so a CR LF line and an LF line give
        // the same string.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        lines.push_back(line.toStdString());
    }
    return lines;
}

// The image reader with its lines in view.
class HeldImage : public SlaveImages
{
public:
    const Lines& Held() const { return lines; }
};

class ImageMergeTest : public ::testing::Test
{
protected:
    std::string Output() const { return dir_.filePath("merge.mrv").toStdString(); }
    QTemporaryDir dir_;
};

struct MergeCase
{
    const char* name;
    const char* first;
    size_t firstKept; // lines of the first image before its end line
    // Expected line count of the merged file; 14 - 9 and 9 - 4 both leave five lines from
    // second.mrv.
    size_t total;
};

class Merges : public ImageMergeTest, public ::testing::WithParamInterface<MergeCase>
{
};

TEST_P(Merges, FirstImageUpToItsEndLineThenTheWholeSecond)
{
    const MergeCase& c = GetParam();
    ASSERT_TRUE(MergeImageFiles(Data(c.first).c_str(), Data("second.mrv").c_str(), Output().c_str()));
    Lines expected = ReadLines(Data(c.first));
    // Lines of the first file from index firstKept on are dropped before the second file's lines
    // are appended.
    expected.resize(c.firstKept);
    const Lines second = ReadLines(Data("second.mrv"));
    expected.insert(expected.end(), second.begin(), second.end());
    const Lines merged = ReadLines(Output());
    EXPECT_EQ(merged.size(), c.total);
    EXPECT_EQ(merged, expected);

    // The reader takes both images in one go and finds where the second begins.
    HeldImage image;
    ASSERT_TRUE(image.Load(Output().c_str()));
    std::vector<std::string> frames;
    EXPECT_TRUE(image.BuildFrames(frames));
    // firstKept - 1 frames come from the first image and three from the second: EndLineCut gives 9
    // - 1 + 3 = 11 frames, with SecondVersionFrame at index 8.
    EXPECT_EQ(frames.size(), c.firstKept - 1 + 3);
    EXPECT_EQ(image.SecondVersionFrame, static_cast<int>(c.firstKept - 1));
}

INSTANTIATE_TEST_SUITE_P(Images, Merges,
                         ::testing::Values(MergeCase{"EndLineCut", "first.mrv", 9, 14},
                                           MergeCase{"NoEndLine", "no_end_line.mrv", 4, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageMergeTest, MissingInputWritesNothing)
{
    const std::string missing = Data("missing.mrv");
    // A missing first or second input both fail, and neither attempt may leave an output file
    // behind.
    EXPECT_FALSE(MergeImageFiles(missing.c_str(), Data("second.mrv").c_str(), Output().c_str()));
    EXPECT_FALSE(MergeImageFiles(Data("first.mrv").c_str(), missing.c_str(), Output().c_str()));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Output())));
}

TEST_F(ImageMergeTest, UnwritableOutputKeepsTheOldFile)
{
    const std::string first = Data("first.mrv");
    const std::string second = Data("second.mrv");
    // The output's folder doesn't exist, so the file can't be opened and the merge fails.
    EXPECT_FALSE(MergeImageFiles(first.c_str(), second.c_str(),
                                 dir_.filePath("missing/merge.mrv").toUtf8().constData()));
    {
        QFile old(QString::fromStdString(Output()));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old image\n");
    }
    bool merged = true;
    {
        // The limit lives only in this block; the merge run under it must fail and leave the ten
        // bytes "old image\n" as they were.
        const FileSizeLimit limit(16);
        merged = MergeImageFiles(first.c_str(), second.c_str(), Output().c_str());
    }
    EXPECT_FALSE(merged);
    EXPECT_EQ(ReadLines(Output()), Lines{"old image"});
}

} // namespace
