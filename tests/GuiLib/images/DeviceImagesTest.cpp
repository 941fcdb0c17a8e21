/*
 * Tests line loading in DeviceImages through two subclasses: AllLines exposes the held lines, and
 * EndAtMarker overrides IsImageEnd to stop at a line reading "END" and records every line it is
 * asked about. The parameterised cases pair each data file with whether Load succeeds and which
 * lines are kept. The plain tests show three things: the base class keeps every line, no line
 * after the end line is offered, and a second Load adds to what the first kept.
 */
#include "images/DeviceImages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

std::string Data(const char* name)
{
    return std::string(IMAGES_TEST_DATA) + "/" + name;
}

// The base class with its lines in view.
class AllLines : public morvel_gui::DeviceImages
{
public:
    const Lines& Held() const { return lines; }
};

// Ends the image at a line reading "END".
class EndAtMarker : public AllLines
{
public:
    bool IsImageEnd(const char* line) override
    {
        // Each line is recorded before the decision, so a test can prove the END line is the last
        // one ever offered.
        asked.push_back(line);
        return std::strcmp(line, "END") == 0;
    }
    Lines asked;
};

struct LoadCase
{
    const char* file;
    bool loaded;
    Lines held;
};

class MarkerLoad : public ::testing::TestWithParam<LoadCase>
{
};

TEST_P(MarkerLoad, StopsAtTheEndLineAndKeepsWhatCameBefore)
{
    EndAtMarker image;
    EXPECT_EQ(image.Load(Data(GetParam().file).c_str()), GetParam().loaded);
    EXPECT_EQ(image.Held(), GetParam().held);
}

// The END line itself is never kept. The CR LF file holds the same lines as the LF one, so line
// ends are stripped. Load reports false when nothing is kept, as with end_first.txt, an empty file
// or a missing file.
INSTANTIATE_TEST_SUITE_P(Files, MarkerLoad,
                         ::testing::Values(LoadCase{"lines_lf.txt", true, {"first", "second", ""}},
                                           LoadCase{"lines_crlf.txt", true, {"first", "second", ""}},
                                           LoadCase{"end_first.txt", false, {}},
                                           LoadCase{"empty.txt", false, {}},
                                           LoadCase{"no_final_newline.txt", true, {"one", "two"}},
                                           LoadCase{"missing.txt", false, {}}));

TEST(DeviceImages, BaseClassKeepsEveryLine)
{
    AllLines image;
    ASSERT_TRUE(image.Load(Data("lines_lf.txt").c_str()));
    EXPECT_EQ(image.Held(), (Lines{"first", "second", "", "END", "after"}));
}

TEST(DeviceImages, NothingAfterTheEndLineIsRead)
{
    EndAtMarker image;
    ASSERT_TRUE(image.Load(Data("lines_lf.txt").c_str()));
    EXPECT_EQ(image.asked, (Lines{"first", "second", "", "END"}));
}

TEST(DeviceImages, LoadAppendsToWhatIsHeld)
{
    EndAtMarker image;
    ASSERT_TRUE(image.Load(Data("no_final_newline.txt").c_str()));
    ASSERT_TRUE(image.Load(Data("no_final_newline.txt").c_str()));
    // Four lines after two loads show that Load never clears the lines kept earlier.
    EXPECT_EQ(image.Held(), (Lines{"one", "two", "one", "two"}));
}

} // namespace
