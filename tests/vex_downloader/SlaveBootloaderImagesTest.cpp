/*
 * Checks how SlaveBootloaderImages loads an S-record file: every line is kept in order, CRLF files
 * load like LF ones, an empty line stays in the image and a line of only spaces or tabs ends it. A
 * blank first line, a missing file or an overlong line loads nothing and makes Load return false.
 * The Load helper here calls Load and then GetLines, and compares the result with the file as
 * std::getline reads it.
 */
#include "SlaveBootloaderImages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

std::string Data(const std::string& name)
{
    return std::string(VEX_TEST_DATA) + "/" + name;
}

// Reads the file without any filtering, so it is the reference the loaded image is compared with.
Lines RawLines(const std::string& name)
{
    std::ifstream file(Data(name));
    Lines lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

Lines Load(const std::string& name, bool& ok)
{
    morvel_gui::SlaveBootloaderImages image;
    ok = image.Load(Data(name).c_str());
    // GetLines is expected to append to the vector it gets. The first entry is dropped below, so
    // anything other than appending would lose an image line and fail the comparison.
    Lines lines{"kept"};
    // GetLines reports true even when nothing was loaded; the missing-file case depends on this.
    EXPECT_TRUE(image.GetLines(lines));
    return Lines(lines.begin() + 1, lines.end());
}

TEST(SlaveBootloaderImages, ReadsEveryLineInOrder)
{
    bool ok = false;
    EXPECT_EQ(Load("image25.S", ok), RawLines("image25.S"));
    EXPECT_TRUE(ok);
}

TEST(SlaveBootloaderImages, CrLfFilesLoadLikeLfFiles)
{
    bool ok = false;
    EXPECT_EQ(Load("image25_crlf.S", ok), RawLines("image25.S"));
    EXPECT_TRUE(ok);
}

TEST(SlaveBootloaderImages, AWhiteSpaceLineEndsTheImage)
{
    bool ok = false;
    const Lines lines = Load("space_third.S", ok);
    EXPECT_TRUE(ok);
    const Lines raw = RawLines("space_third.S");
    // Only the two lines before the whitespace line are kept. Nothing after it is loaded.
    EXPECT_EQ(lines, Lines(raw.begin(), raw.begin() + 2));
}

TEST(SlaveBootloaderImages, AnEmptyLineStaysInTheImage)
{
    bool ok = false;
    const Lines lines = Load("empty_middle.S", ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(lines, RawLines("empty_middle.S"));
    EXPECT_EQ(lines[2], "");
}

TEST(SlaveBootloaderImages, ABlankFirstLineOrAMissingFileLoadsNothing)
{
    bool ok = true;
    EXPECT_TRUE(Load("blank_first.S", ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(Load("missing.S", ok).empty());
    EXPECT_FALSE(ok);
}

TEST(SlaveBootloaderImages, ALineLongerThanAnSRecordRefusesTheFile)
{
    const std::string path = testing::TempDir() + "long.S";
    // 2 + 512 = 514 characters is still accepted; the second file adds one more character, 515,
    // and is refused.
    const std::string longest = "S3" + std::string(512, '0');
    std::ofstream(path) << "S0030000FC\n" << longest << "\n";
    morvel_gui::SlaveBootloaderImages sound;
    EXPECT_TRUE(sound.Load(path.c_str()));
    std::ofstream(path) << "S0030000FC\n" << longest << "0\n";
    morvel_gui::SlaveBootloaderImages refused;
    EXPECT_FALSE(refused.Load(path.c_str()));
    std::vector<std::string> lines;
    refused.GetLines(lines);
    // A refused file leaves no lines behind, not even the header that came before the long line.
    EXPECT_TRUE(lines.empty());
}

TEST(SlaveBootloaderImages, EndTest)
{
    morvel_gui::SlaveBootloaderImages image;
    EXPECT_TRUE(image.IsImageEnd(" "));
    EXPECT_TRUE(image.IsImageEnd(" \t "));
    // An empty line does not end the image, which is why it stays in the image above.
    EXPECT_FALSE(image.IsImageEnd(""));
    EXPECT_FALSE(image.IsImageEnd(" S7 "));
}

} // namespace
