/*
 * Checks how SlaveImages turns an image file into download frames. Each test writes lines to a
 * temporary file through Build, which calls Load and then BuildFrames. It then compares the frames
 * and the header fields Version, TargetVersion, IsUpgradeImage and SecondVersionFrame with
 * expected values. Page lines are generated rather than stored, so each expected frame follows
 * from PageBody. Parameterized suites cover header forms, the frame suffix chosen by the page
 * code, and damaged page lines; single tests cover delay lines, blank lines, CRLF endings, merged
 * files and the fast builder.
 */
#include "images/SlaveImages.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The 286 characters of a page with the given code.
std::string PageBody(const std::string& code, int seed = 0)
{
    // Two code characters plus 284 digits cycling through 0 to F from `seed` make 286 characters.
    // Page adds '$' for 287, and a built frame is 'w', the body and a one-character suffix, 288 in
    // all. Different seeds give different pages with the same code.
    std::string body = code;
    const char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < 284; ++i)
        body += digits[(i + seed) % 16];
    return body;
}

std::string Page(const std::string& code, int seed = 0)
{
    return "$" + PageBody(code, seed);
}

class SlaveImagesTest : public ::testing::Test
{
protected:
    // Loads the lines as a file and builds its frames into `frames`.
    bool Build(const Lines& lines, const char* eol = "\n")
    {
        // Every Build in a test writes the same image.mrv, so a later Build replaces the earlier
        // file, and the temporary folder goes away with the fixture.
        const std::string path = dir.filePath(QStringLiteral("image.mrv")).toStdString();
        {
            // Binary mode writes `eol` byte for byte, so "\r\n" reaches the file unchanged.
            // Closing the stream at the end of the block flushes it before Load reads the path.
            std::ofstream out(path, std::ios::binary);
            for (const std::string& line : lines)
                out << line << eol;
        }
        // Each build starts from an empty vector, whatever an earlier Build in the same test left.
        frames.clear();
        // `loaded` keeps Load's result apart from BuildFrames's, so a file that loads but yields
        // no frames can be told from one that does not load.
        loaded = image.Load(path.c_str());
        return image.BuildFrames(frames);
    }

    QTemporaryDir dir;
    morvel_gui::SlaveImages image;
    Lines frames;
    bool loaded = false;
};

struct HeaderCase
{
    const char* name;
    std::string first;
    std::string version;
    std::string target;
    bool upgrade;
    size_t frames;
};

class Header : public SlaveImagesTest, public ::testing::WithParamInterface<HeaderCase>
{
};

TEST_P(Header, NamesTheVersions)
{
    const HeaderCase& c = GetParam();
    // A header and one page give one frame. In the no-header cases the first line is itself a
    // page, which makes two.
    ASSERT_TRUE(Build({c.first, Page("00")}));
    EXPECT_EQ(image.Version(), c.version);
    EXPECT_EQ(image.TargetVersion(), c.target);
    EXPECT_EQ(image.IsUpgradeImage, c.upgrade);
    EXPECT_EQ(frames.size(), c.frames);
    EXPECT_EQ(image.SecondVersionFrame, 0);
}

// Expected: "_to_" splits current and target version and marks an upgrade. A trailing blank or a
// lower-case version leaves both empty. Without a header, a leading page with code 03 gives "47",
// 05 gives "48", and any other code gives no version.
INSTANTIATE_TEST_SUITE_P(
    Forms, Header,
    ::testing::Values(HeaderCase{"plain", "! VERSION 48", "48", "", false, 1},
                      HeaderCase{"plain_with_text", "! VERSION 4A build 7", "4A", "", false, 1},
                      HeaderCase{"upgrade", "! VERSION 48_to_49", "48", "49", true, 1},
                      HeaderCase{"upgrade_with_trailing_blank", "! VERSION 48_to_49 ", "", "", false, 1},
                      HeaderCase{"lower_case_version", "! VERSION ab", "", "", false, 1},
                      HeaderCase{"no_header_page_03", Page("03"), "47", "", false, 2},
                      HeaderCase{"no_header_page_05", Page("05"), "48", "", false, 2},
                      HeaderCase{"no_header_other_page", Page("01"), "", "", false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

struct SuffixCase
{
    const char* code;
    char suffix;
};

class Suffix : public SlaveImagesTest, public ::testing::WithParamInterface<SuffixCase>
{
};

TEST_P(Suffix, FollowsThePageCode)
{
    ASSERT_TRUE(Build({"! VERSION 48", Page(GetParam().code, 3)}));
    ASSERT_EQ(frames.size(), 1u);
    // The frame drops the '$' and appends a suffix chosen by the page code: 'l' for 01, E1, 06,
    // 17, 0D and 3A, and 's' for 00, 02, 05, E0 and 11. Seed 3 shifts the digits so the body
    // differs from a seed-0 page.
    EXPECT_EQ(frames[0], "w" + PageBody(GetParam().code, 3) + GetParam().suffix);
    EXPECT_EQ(frames[0].size(), 288u);
}

INSTANTIATE_TEST_SUITE_P(Codes, Suffix,
                         ::testing::Values(SuffixCase{"01", 'l'}, SuffixCase{"E1", 'l'}, SuffixCase{"06", 'l'},
                                           SuffixCase{"17", 'l'}, SuffixCase{"0D", 'l'}, SuffixCase{"3A", 'l'},
                                           SuffixCase{"00", 's'}, SuffixCase{"02", 's'}, SuffixCase{"05", 's'},
                                           SuffixCase{"E0", 's'}, SuffixCase{"11", 's'}),
                         [](const auto& info) { return std::string(info.param.code); });

struct MalformedCase
{
    const char* name;
    std::string line;
};

class MalformedPage : public SlaveImagesTest, public ::testing::WithParamInterface<MalformedCase>
{
};

// A damaged page line must not vanish from the download unnoticed.
TEST_P(MalformedPage, IsReportedWithItsLine)
{
    // The damaged line is the third of the file (header, page, damage, page), so MalformedLine
    // reports 3. BuildFrames returns false, but both good pages still give frames.
    EXPECT_FALSE(Build({"! VERSION 48", Page("00"), GetParam().line, Page("01")}));
    EXPECT_EQ(image.MalformedLine(), 3);
    EXPECT_EQ(frames.size(), 2u);
}

std::string LowerCased(std::string page)
{
    // In Page("00"), index 10 holds '7' ('$' and the code take 0 to 2, then digits start at 0).
    // Writing 'a' there puts a lower-case hex letter into an otherwise upper-case page.
    page[10] = 'a';
    return page;
}

// Lengths 286 and 288 sit one either side of the 287-character page. The other damages are a space
// at index 40 and a '$' with nothing after it.
INSTANTIATE_TEST_SUITE_P(Lines, MalformedPage,
                         ::testing::Values(MalformedCase{"one_short", Page("00").substr(0, 286)},
                                           MalformedCase{"one_long", Page("00") + "0"},
                                           MalformedCase{"lower_case", LowerCased(Page("00"))},
                                           MalformedCase{"blank_inside", Page("00").replace(40, 1, " ")},
                                           MalformedCase{"dollar_alone", "$"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlaveImagesTest, ADelayAnywhereInALineGivesAnEmptyFrame)
{
    ASSERT_TRUE(Build({"! VERSION 48", Page("00"), "# wait here !delay 20ms", Page("01")}));
    // The delay line gives an empty frame at its own place between the two pages, even though
    // "!delay" is not at its start.
    EXPECT_EQ(frames, (Lines{"w" + PageBody("00") + "s", "", "w" + PageBody("01") + "l"}));
}

TEST_F(SlaveImagesTest, ABlankLineEndsTheImageAndAnEmptyLineDoesNot)
{
    // The empty string is skipped and Page("01") still counts. The line of a single space stops
    // the reading, so Page("02") gives no frame.
    ASSERT_TRUE(Build({"! VERSION 48", Page("00"), "", Page("01"), " ", Page("02")}));
    EXPECT_EQ(frames.size(), 2u);
}

TEST_F(SlaveImagesTest, CrLfLinesGiveTheSameFrames)
{
    ASSERT_TRUE(Build({"! VERSION 48", Page("00"), "!delay", Page("17")}, "\r\n"));
    EXPECT_EQ(image.Version(), "48");
    // The version "48" shows that the '\r' is not kept in the header. The frames match the LF case
    // exactly.
    EXPECT_EQ(frames, (Lines{"w" + PageBody("00") + "s", "", "w" + PageBody("17") + "l"}));
}

TEST_F(SlaveImagesTest, AMergedFileMarksWhereTheSecondImageStarts)
{
    Lines lines = {"! VERSION 48_to_49"};
    for (int i = 0; i < 10; ++i)
        lines.push_back(Page("00", i));
    lines.push_back("! VERSION 49");
    for (int i = 0; i < 10; ++i)
        lines.push_back(Page("02", i));
    ASSERT_TRUE(Build(lines));
    EXPECT_EQ(frames.size(), 20u);
    // Ten frames come before the second header, so the second image starts at frame index 10, and
    // that frame is the seed-0 page of code 02.
    EXPECT_EQ(image.SecondVersionFrame, 10);
    EXPECT_EQ(frames[10], "w" + PageBody("02", 0) + "s");
}

TEST_F(SlaveImagesTest, TheFastBuilderBuildsTheSameFrames)
{
    // The frames are page 00, the empty delay frame and page 0D, then the second header. The
    // second image therefore starts at index 3 for both builders.
    const Lines lines = {"! VERSION 48", Page("00"), "!delay", Page("0D"), "! VERSION 49", Page("E1")};
    ASSERT_TRUE(Build(lines));
    morvel_gui::SlaveImages fast;
    Lines fastFrames;
    ASSERT_TRUE(fast.Load(dir.filePath(QStringLiteral("image.mrv")).toLocal8Bit().constData()));
    ASSERT_TRUE(fast.BuildFramesFast(fastFrames));
    EXPECT_EQ(fastFrames, frames);
    EXPECT_EQ(fast.SecondVersionFrame, 3);
}

TEST_F(SlaveImagesTest, AHeaderOnlyFileLoadsButGivesNoFrames)
{
    // A header with no page still loads, and BuildFrames succeeds with zero frames.
    ASSERT_TRUE(Build({"! VERSION 48"}));
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(frames.empty());
}

} // namespace
