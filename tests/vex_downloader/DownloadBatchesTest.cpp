#include "DownloadBatches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An image from a string of record types: "0337" is S0, two S3 lines and S7; '-' is a
// line too short to have a type.
std::vector<std::string> Image(const std::string& types)
{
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
        batch.clear();
    }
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

INSTANTIATE_TEST_SUITE_P(
    Table, BatchTable,
    ::testing::Values(BatchCase{"0" + std::string(25, '3') + "7", "0|" + std::string(20, '3') + "|33333|7"},
                      BatchCase{"07", "0|7"}, BatchCase{"0333033337", "0|33303333|7"},
                      BatchCase{std::string(40, '3'), std::string(20, '3') + "|" + std::string(20, '3')},
                      BatchCase{"0-3-7", "0|-3-|7"}, BatchCase{"", ""}));

TEST(DownloadBatches, NothingLeftGivesFalseAndKeepsTheIndex)
{
    const std::vector<std::string> image = Image("037");
    unsigned next = 3;
    std::vector<std::string> batch;
    EXPECT_FALSE(morvel_gui::TakeBatch(image, next, batch));
    EXPECT_EQ(next, 3u);
    EXPECT_TRUE(batch.empty());
}

struct RecordLineCase
{
    std::vector<std::string> lines;
    bool hasRecord;
};

class RecordLineTable : public ::testing::TestWithParam<RecordLineCase>
{
};

TEST_P(RecordLineTable, AnImageNeedsOneSRecordLine)
{
    EXPECT_EQ(morvel_gui::HasRecordLine(GetParam().lines), GetParam().hasRecord);
}

INSTANTIATE_TEST_SUITE_P(Lines, RecordLineTable,
                         ::testing::Values(RecordLineCase{{"Read me first.", "Version notes"}, false},
                                           RecordLineCase{{"S", "Sx12", "s00B0000", " S3150000"}, false},
                                           RecordLineCase{{}, false},
                                           RecordLineCase{{"notes", "", "S70500000000FA"}, true},
                                           RecordLineCase{{"S00B00007665785F7465737482"}, true}));

} // namespace
