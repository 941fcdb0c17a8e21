/*
 * Checks the line batching and image-text test of DownloadBatches through tables. Batches rebuilds
 * a line image from a compact string of record types, calls TakeBatch again and again with one
 * running index, and turns each batch back into its types joined by '|'. It also demands that the
 * index ends at the image size. The IsImageText table marks which sets of lines count as an image.
 */
#include "DownloadBatches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An image from a string of record types: "0337" is S0, two S3 lines and S7; '-' is a
// line too short to have a type.
std::vector<std::string> Image(const std::string& types)
{
    // Each line carries its own index after the type, so no two lines are equal. For example, "07"
    // gives {"S00", "S71"}, and "0-" gives {"S00", "S"}.
    std::vector<std::string> lines;
    for (size_t i = 0; i < types.size(); ++i)
        lines.push_back(types[i] == '-' ? std::string("S")
                                        : "S" + std::string(1, types[i]) + std::to_string(i));
    return lines;
}

// The batches TakeBatch makes from line 0 on, as their record types joined by '|'.
std::string Batches(const std::string& types)
{
    const std::vector<std::string> image = Image(types);
    unsigned next = 0;
    std::string out;
    std::vector<std::string> batch;
    while (morvel_gui::TakeBatch(image, next, batch)) {
        if (!out.empty())
            out += '|';
        for (const std::string& line : batch)
            out += line.size() < 2 ? '-' : line[1];
        // Cleared between calls so that each batch's types stay apart in the output.
        batch.clear();
    }
    // Every line must be used up once TakeBatch returns false, including for the empty image.
    EXPECT_EQ(next, image.size());
    return out;
}

struct BatchCase
{
    std::string types;
    std::string batches;
};

class BatchTable : public ::testing::TestWithParam<BatchCase>
{
};

TEST_P(BatchTable, HeaderAndEndGoAloneAndBatchesHoldAtMostTwenty)
{
    EXPECT_EQ(Batches(GetParam().types), GetParam().batches);
}

// Traces: 25 S3 lines between S0 and S7 give "0|" plus 20 threes, then "33333", then "7". An S0 in
// the middle ("0333033337") rides inside a data batch, so only the leading one goes alone. 40 data
// lines with no header split 20|20. Short '-' lines stay inside their batch.
INSTANTIATE_TEST_SUITE_P(
    Table, BatchTable,
    ::testing::Values(BatchCase{"0" + std::string(25, '3') + "7", "0|" + std::string(20, '3') + "|33333|7"},
                      BatchCase{"07", "0|7"}, BatchCase{"0333033337", "0|33303333|7"},
                      BatchCase{std::string(40, '3'), std::string(20, '3') + "|" + std::string(20, '3')},
                      BatchCase{"0-3-7", "0|-3-|7"}, BatchCase{"", ""}));

// With next already at the image size, the call must leave both the index and the batch untouched.
TEST(DownloadBatches, NothingLeftGivesFalseAndKeepsTheIndex)
{
    const std::vector<std::string> image = Image("037");
    unsigned next = 3;
    std::vector<std::string> batch;
    EXPECT_FALSE(morvel_gui::TakeBatch(image, next, batch));
    EXPECT_EQ(next, 3u);
    EXPECT_TRUE(batch.empty());
}

struct ImageTextCase
{
    const char* name;
    std::vector<std::string> lines;
    bool image;
};

class ImageTextLines : public ::testing::TestWithParam<ImageTextCase>
{
};

TEST_P(ImageTextLines, EveryLineThatIsNotBlankIsAnSRecord)
{
    EXPECT_EQ(morvel_gui::IsImageText(GetParam().lines), GetParam().image);
}

// Blank lines, a trailing CR and trailing spaces or tabs are allowed, and so is lower-case hex.
// Any text line, words after a type, a non-hex letter, an inner space, no lines at all, or only
// blank lines make the set not an image.
INSTANTIATE_TEST_SUITE_P(
    Lines, ImageTextLines,
    ::testing::Values(ImageTextCase{"Text", {"Read me first.", "Version notes"}, false},
                      ImageTextCase{"NoTypeOrCase", {"S", "Sx12", "s00B0000", " S3150000"}, false},
                      ImageTextCase{"NoLine", {}, false}, ImageTextCase{"OnlyBlank", {"", "  ", "\t"}, false},
                      ImageTextCase{"ATextLineBeforeTheRecords", {"notes", "", "S70500000000FA"}, false},
                      ImageTextCase{"WordsBehindAType", {"S1 board notes", "S70500000000FA"}, false},
                      ImageTextCase{"ALetterInARecord", {"S00B0000766G"}, false},
                      ImageTextCase{"ARecordCutByASpace", {"S00B0000 7665"}, false},
                      ImageTextCase{"OneRecord", {"S00B00007665785F7465737482"}, true},
                      ImageTextCase{"LowerCaseHex", {"S00b00007665785f7465737482"}, true},
                      ImageTextCase{
                          "LineEndsAndBlanks", {"S00B0000\r", "", "S70500000000FA  \t", " "}, true}),
    [](const ::testing::TestParamInfo<ImageTextCase>& info) { return info.param.name; });

} // namespace
