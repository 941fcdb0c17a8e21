#include "platform/TemporaryName.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

// The temporary beside a document fits the folder's own limit on names (minix takes 14 or 30
// bytes, FAT's short names fewer), keeping as much of the document's name as fits.
struct TemporaryNameCase
{
    const char* label;
    std::string name;
    long nameMax;
    std::string kept; // the part of name the temporary's name keeps
};

void PrintTo(const TemporaryNameCase& c, std::ostream* os)
{
    *os << c.label;
}

class TemporaryNameFits : public ::testing::TestWithParam<TemporaryNameCase>
{
};

TEST_P(TemporaryNameFits, TheFoldersLimit)
{
    const TemporaryNameCase& c = GetParam();
    const std::string temp = platform::TemporaryName(c.name, c.nameMax);
    EXPECT_LE(long(temp.size()), c.nameMax) << temp;
    const std::string head = "." + c.kept + ".";
    ASSERT_EQ(temp.size(), head.size() + 6) << temp;
    EXPECT_EQ(temp.substr(0, head.size()), head);
    for (const char letter : temp.substr(head.size()))
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(letter))) << temp;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, TemporaryNameFits,
    ::testing::Values(
        TemporaryNameCase{"ShortNameUnderFourteenBytes", "a.xml", 14, "a.xml"},
        TemporaryNameCase{"FourteenBytesUnderFourteen", "document12.xml", 14, "docume"},
        TemporaryNameCase{"ThirtyBytesUnderThirty", std::string(26, 'n') + ".xml", 30, std::string(22, 'n')},
        // A two-byte character that does not fit whole is left out whole.
        TemporaryNameCase{"TwoByteCharactersUnderFourteen",
                          "x\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9x", 14, "x\xc3\xa9\xc3\xa9"},
        TemporaryNameCase{"NameMaxUnderTheCommonLimit", std::string(251, 'n') + ".xml", 255,
                          std::string(247, 'n')}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
