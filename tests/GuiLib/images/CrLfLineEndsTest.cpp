// Line ends of output that arrives in pieces, the ends split across pieces included.
#include "images/CrLfLineEnds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One run: each piece goes in order through a single CrLfLineEnds, and the joined outputs must
// equal expected; name becomes the test's name.
struct EndsCase
{
    const char* name;
    std::vector<QByteArray> pieces;
    QByteArray expected;
};

class CrLfLineEndsTest : public ::testing::TestWithParam<EndsCase>
{
};

TEST_P(CrLfLineEndsTest, EveryLineEndsInCrLf)
{
    const EndsCase& c = GetParam();
    // A single converter serves every piece, so a CR at the end of one piece can pair with an LF
    // at the start of the next.
    CrLfLineEnds ends;
    QByteArray out;
    for (const QByteArray& piece : c.pieces)
        out += ends.Convert(piece);
    EXPECT_EQ(out, c.expected);
}

// A lone LF gains a CR, and an existing CR LF is kept as it is. An empty piece between CR and LF
// still pairs them, but a CR two pieces back with "x" between does not. A CR not followed by LF
// stays. NUL bytes pass through because the arrays are built with explicit lengths.
INSTANTIATE_TEST_SUITE_P(
    Pieces, CrLfLineEndsTest,
    ::testing::Values(EndsCase{"LfLines", {"first\nsecond\n"}, "first\r\nsecond\r\n"},
                      EndsCase{"CrLfLinesStayAsTheyAre", {"first\r\nsecond\r\n"}, "first\r\nsecond\r\n"},
                      EndsCase{"BlankLines", {"\n\n"}, "\r\n\r\n"},
                      EndsCase{"LfStartsAPiece", {"first", "\nsecond"}, "first\r\nsecond"},
                      EndsCase{
                          "CrEndsAPieceAndLfStartsTheNext", {"first\r", "\nsecond\n"}, "first\r\nsecond\r\n"},
                      EndsCase{"EmptyPieceBetweenCrAndLf", {"first\r", "", "\n"}, "first\r\n"},
                      EndsCase{"CrOfAnEarlierPieceDoesNotCount", {"first\r", "x", "\n"}, "first\rx\r\n"},
                      EndsCase{"LoneCrStays", {"50%\r100%\n"}, "50%\r100%\r\n"},
                      EndsCase{"TwoCrsBeforeLf", {"first\r\r\n"}, "first\r\r\n"},
                      EndsCase{"LastLineWithoutEnd", {"first\nlast"}, "first\r\nlast"},
                      EndsCase{"NulBytesPassThrough", {QByteArray("a\0b\n", 4)}, QByteArray("a\0b\r\n", 5)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
