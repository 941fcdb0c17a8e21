#include "RecordLines.h"
#include "support/TempAppDir.h"

#include <gtest/gtest.h>

#include <QBuffer>

using replay::CountRecordLines;
using replay::kMaxLineLength;
using replay::ReadRecordLine;

namespace {

std::vector<std::string> ReadAll(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    std::vector<std::string> lines;
    std::string line;
    while (ReadRecordLine(buffer, line))
        lines.push_back(line);
    return lines;
}

struct CountCase
{
    const char* name;
    QByteArray bytes;
    int lines;
};

class LineCount : public ::testing::TestWithParam<CountCase>
{
};

TEST_P(LineCount, MatchesTheLinesTheReaderGives)
{
    TempAppDir dir;
    const QString path = dir.write("r.log", GetParam().bytes);
    EXPECT_EQ(CountRecordLines(path), GetParam().lines);
    EXPECT_EQ(int(ReadAll(GetParam().bytes).size()), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Table, LineCount,
                         ::testing::Values(CountCase{"Empty", "", 0}, CountCase{"OneLineEnd", "\n", 1},
                                           CountCase{"CrCrLf", "a\r\r\nb\r\r\n", 2},
                                           CountCase{"CrLf", "a\r\nb\r\n", 2},
                                           CountCase{"LastLineOpen", "a\nb", 2},
                                           CountCase{"CrAloneIsNoLineEnd", "a\rb\r", 1},
                                           CountCase{"LongLine", QByteArray(200000, 'x') + "\ny\n", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordLines, MissingFileCountsNothing)
{
    EXPECT_EQ(CountRecordLines(QString()), 0);
    EXPECT_EQ(CountRecordLines(QStringLiteral("/nonexistent/record.log")), 0);
}

TEST(RecordLines, EveryCarriageReturnIsDropped)
{
    EXPECT_EQ(ReadAll("Start class morvel_gui::CoreDebug\r\r\nx_res:1024\r\r\nX1,\r2\r\n"),
              (std::vector<std::string>{"Start class morvel_gui::CoreDebug", "x_res:1024", "X1,2"}));
}

TEST(RecordLines, LongLineIsCutAndItsRestSkipped)
{
    const QByteArray huge = QByteArray(3 * 1024 * 1024, '7');
    const std::vector<std::string> lines = ReadAll("a\r\n" + huge + "\r\nb\r\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], std::string(size_t(kMaxLineLength), '7'));
    EXPECT_EQ(lines[2], "b") << "the next line starts after the long one's line end";
}

TEST(RecordLines, BinaryBytesPassAsTheyAre)
{
    const QByteArray bytes("\x00\x01\xff<b>\r\n", 8);
    const std::vector<std::string> lines = ReadAll(bytes);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string("\x00\x01\xff<b>", 6));
}

} // namespace
