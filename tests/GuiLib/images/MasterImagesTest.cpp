/*
 * Tests how MasterImages loads an Intel HEX file and how ParseIntelHex spreads its data over
 * kPages pages of kPageSize bytes. Record and Records build data records with correct checksums,
 * and Pattern makes repeatable data. The fixture writes lines to a temporary file, then loads and
 * parses it and keeps the pages, which Flat joins for comparison. Tests cover an exact fit, one
 * byte too many, 0xFF fill of gaps and unused pages, lower-case digits with CR LF, and lines after
 * the end record. They also cover files that must give no pages and a converter's output compared
 * with its binary.
 */
#include "images/MasterImages.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Pages = std::vector<Bytes>;

// Page count every MasterImages here is built with; kPages * kPage is the capacity the fit and
// overflow tests push against.
constexpr int kPages = 112;
constexpr int kPage = morvel_gui::MasterImages::kPageSize;

std::string Hex2(int value)
{
    char text[3];
    // The mask keeps only the low byte, so a negative sum still prints as two digits: -499 & 0xFF
    // is 13, printed "0D".
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

// One Intel HEX record with its correct checksum.
std::string Record(int address, const Bytes& data, int type = 0)
{
    // Count, high and low address bytes, then type; the address is cut to 16 bits.
    const Bytes head = {static_cast<unsigned char>(data.size()), static_cast<unsigned char>(address >> 8),
                        static_cast<unsigned char>(address), static_cast<unsigned char>(type)};
    int sum = 0;
    std::string line = ":";
    for (unsigned char b : head) {
        line += Hex2(b);
        sum += b;
    }
    for (unsigned char b : data) {
        line += Hex2(b);
        sum += b;
    }
    // The checksum is the two's complement of the byte sum: for the end record the bytes 00 00 00
    // 01 sum to 1, and Hex2(-1) gives "FF", which is kEnd.
    return line + Hex2(-sum);
}

// Data records of 16 bytes from `address` on.
std::vector<std::string> Records(int address, const Bytes& data)
{
    std::vector<std::string> lines;
    for (size_t at = 0; at < data.size(); at += 16) {
        // The last record may be short: 100 bytes give six records of 16 bytes and one of 4.
        const Bytes part(data.begin() + at, data.begin() + std::min(data.size(), at + 16));
        lines.push_back(Record(address + static_cast<int>(at), part));
    }
    return lines;
}

Bytes Pattern(size_t size, int seed = 0)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>((i * 7 + seed) % 251);
    return bytes;
}

const std::string kEnd = ":00000001FF";

class MasterImagesTest : public ::testing::Test
{
protected:
    std::string Write(const std::vector<std::string>& lines, const char* eol = "\n")
    {
        const std::string path = dir.filePath(QStringLiteral("image.hex")).toStdString();
        std::ofstream out(path, std::ios::binary);
        for (const std::string& line : lines)
            out << line << eol;
        return path;
    }

    // Loads and parses; the pages are kept in `pages`.
    bool Parse(const std::vector<std::string>& lines, const char* eol = "\n")
    {
        // A fresh image each call. pages is cleared first, so a failed parse leaves it empty, and
        // ParseIntelHex runs only after Load succeeds.
        morvel_gui::MasterImages image(kPages);
        pages.clear();
        return image.Load(Write(lines, eol).c_str()) && image.ParseIntelHex(pages);
    }

    // All pages joined.
    Bytes Flat() const
    {
        Bytes all;
        for (const Bytes& page : pages)
            all.insert(all.end(), page.begin(), page.end());
        return all;
    }

    QTemporaryDir dir;
    Pages pages;
};

std::vector<std::string> WithEnd(std::vector<std::string> lines)
{
    lines.push_back(kEnd);
    return lines;
}

TEST_F(MasterImagesTest, AnExactFitGivesEveryPageFromTheData)
{
    const Bytes data = Pattern(kPages * kPage);
    ASSERT_TRUE(Parse(WithEnd(Records(0, data))));
    ASSERT_EQ(pages.size(), static_cast<size_t>(kPages));
    EXPECT_EQ(Flat(), data);
}

TEST_F(MasterImagesTest, OneByteMoreThanThePagesHoldIsRefused)
{
    auto lines = Records(0, Pattern(kPages * kPage));
    // This one byte sits at kPages * kPage, just past the last page.
    lines.push_back(Record(kPages * kPage, {0x42}));
    EXPECT_FALSE(Parse(WithEnd(lines)));
    EXPECT_TRUE(pages.empty());
}

TEST_F(MasterImagesTest, ASmallImageIsPaddedWithBlankPages)
{
    const Bytes data = Pattern(100);
    ASSERT_TRUE(Parse(WithEnd(Records(0, data))));
    ASSERT_EQ(pages.size(), static_cast<size_t>(kPages));
    Bytes expected = data;
    // Every byte after the 100 data bytes, up to full capacity, must be 0xFF.
    expected.resize(kPages * kPage, 0xFF);
    EXPECT_EQ(Flat(), expected);
}

TEST_F(MasterImagesTest, GapsAreFilledAcrossPageBoundaries)
{
    // 16 bytes at 0, a record at 0x80 (page 1), then one straddling pages 2 and 3 after a gap.
    const Bytes first = Pattern(16, 1), second = Pattern(16, 2), third = Pattern(16, 3);
    ASSERT_TRUE(Parse({Record(0, first), Record(0x80, second), Record(0x178, third), kEnd}));
    ASSERT_EQ(pages.size(), static_cast<size_t>(kPages));
    Bytes expected(kPages * kPage, 0xFF);
    std::copy(first.begin(), first.end(), expected.begin());
    std::copy(second.begin(), second.end(), expected.begin() + 0x80);
    std::copy(third.begin(), third.end(), expected.begin() + 0x178);
    EXPECT_EQ(Flat(), expected);
    // Each page, including those with no data, must be exactly kPage bytes long.
    for (const Bytes& page : pages)
        EXPECT_EQ(page.size(), static_cast<size_t>(kPage));
}

TEST_F(MasterImagesTest, LowerCaseDigitsAndCrLfAreAccepted)
{
    std::string record = Record(0, {0xAB, 0xCD, 0xEF});
    for (char& c : record)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The end record's checksum is lower case too, and every line ends in CR LF.
    ASSERT_TRUE(Parse({record, ":00000001ff"}, "\r\n"));
    EXPECT_EQ(pages[0][0], 0xAB);
    EXPECT_EQ(pages[0][2], 0xEF);
    // Byte 3 lies past the three data bytes, so it holds the 0xFF fill.
    EXPECT_EQ(pages[0][3], 0xFF);
}

TEST_F(MasterImagesTest, LinesAfterTheEndRecordAreNeverRead)
{
    ASSERT_TRUE(Parse({Record(0, {1, 2}), kEnd, "garbage"}));
    // Success shows "garbage" is never parsed, since a stray line before the end record is refused
    // in not_a_record.
    EXPECT_EQ(pages[0][1], 2);
}

TEST_F(MasterImagesTest, OnlyTheEndRecordLoadsNothing)
{
    morvel_gui::MasterImages image(kPages);
    // Load by itself fails when the file holds only the end record.
    EXPECT_FALSE(image.Load(Write({kEnd}).c_str()));
}

struct BadCase
{
    const char* name;
    std::vector<std::string> lines;
};

// The record with one data digit changed and its checksum kept, as a corrupted file has it.
std::string Corrupted(std::string record)
{
    // Index 9 is the first data digit: ':' plus eight digits of count, address and type come
    // first. Swapping it between '0' and '1' breaks the kept checksum.
    record[9] = record[9] == '0' ? '1' : '0';
    return record;
}

// A file that would flash something other than what it says must never parse.
class RefusedImage : public MasterImagesTest, public ::testing::WithParamInterface<BadCase>
{
};

TEST_P(RefusedImage, GivesNoPages)
{
    EXPECT_FALSE(Parse(GetParam().lines));
    EXPECT_TRUE(pages.empty());
}

// Type 4 and type 2 records are refused even with correct checksums. The count cases are
// hand-written lines whose count and data length disagree. Records must rise and never overlap:
// 0x08 lies inside the first record's 0x00 to 0x0F. Data at kPages * kPage is past every page.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedImage,
    ::testing::Values(
        BadCase{"extended_linear_address", {Record(0, {0x00, 0x01}, 4), Record(0, {1}), kEnd}},
        BadCase{"extended_segment_address", {Record(0, {1}), Record(0, {0x10, 0x00}, 2), kEnd}},
        BadCase{"bad_checksum", {Record(0, {1, 2, 3}), Corrupted(Record(0x10, {4, 5})), kEnd}},
        BadCase{"count_larger_than_data", {":03000000AABB98", kEnd}},
        BadCase{"count_smaller_than_data", {":01000000AABB9A", kEnd}},
        BadCase{"address_goes_back", {Record(0x20, {1, 2}), Record(0x10, {3, 4}), kEnd}},
        BadCase{"records_overlap", {Record(0x00, Pattern(16)), Record(0x08, Pattern(8)), kEnd}},
        BadCase{"address_past_the_pages", {Record(kPages * kPage, {1}), kEnd}},
        BadCase{"not_a_record", {Record(0, {1}), "hello", kEnd}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MasterImagesTest, AStandardConverterOutputGivesItsBinaryPaddedWithFf)
{
    std::ifstream bin(std::string(IMAGES_TEST_DATA) + "/random.bin", std::ios::binary);
    const Bytes binary((std::istreambuf_iterator<char>(bin)), std::istreambuf_iterator<char>());
    // The binary must be 5000 bytes; the parsed pages must equal it followed by 0xFF up to full
    // capacity.
    ASSERT_EQ(binary.size(), 5000u);

    morvel_gui::MasterImages image(kPages);
    ASSERT_TRUE(image.Load((std::string(IMAGES_TEST_DATA) + "/random.hex").c_str()));
    ASSERT_TRUE(image.ParseIntelHex(pages));
    Bytes expected = binary;
    expected.resize(kPages * kPage, 0xFF);
    EXPECT_EQ(Flat(), expected);
}

} // namespace
