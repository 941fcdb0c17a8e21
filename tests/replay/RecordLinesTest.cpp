/*
 * Checks the record line reader and the line counter against each other on a table of line-end
 * layouts, and checks the mapping from line counts to progress bar values. ReadAll opens bytes
 * through OpenRecord and collects every line ReadRecordLine gives, and the table test requires
 * CountRecordLines on the same file to agree with it. Further tests require that every carriage
 * return is dropped, that lines over kMaxLineLength are cut, that binary bytes pass unchanged, and
 * that ProgressValue stays inside the bar's int range for counts past INT_MAX.
 */
#include "RecordLines.h"
#include "RecordProgress.h"
#include "support/TempAppDir.h"

#include <gtest/gtest.h>

#include <climits>

using replay::CountRecordLines;
using replay::kMaxLineLength;
using replay::ReadRecordLine;

namespace {

// Writes bytes to a temporary file, opens it and reads until ReadRecordLine returns false. A
// failed open is only recorded as a test failure, so reading still runs.
std::vector<std::string> ReadAll(const QByteArray& bytes)
{
    TempAppDir dir;
    platform::UserFile file;
    EXPECT_EQ(replay::OpenRecord(file, dir.write("r.log", bytes)), platform::UserFile::Status::Ok);
    std::vector<std::string> lines;
    std::string line;
    while (ReadRecordLine(file, line))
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

// CrAloneIsNoLineEnd: "a\rb\r" holds no line feed, so it is one open line. LinesAcrossChunks:
// 70000 line feeds end 70000 lines, and the z's after them form one more, 70001.
INSTANTIATE_TEST_SUITE_P(
    Table, LineCount,
    ::testing::Values(CountCase{"Empty", "", 0}, CountCase{"OneLineEnd", "\n", 1},
                      CountCase{"CrCrLf", "a\r\r\nb\r\r\n", 2}, CountCase{"CrLf", "a\r\nb\r\n", 2},
                      CountCase{"LastLineOpen", "a\nb", 2}, CountCase{"CrAloneIsNoLineEnd", "a\rb\r", 1},
                      CountCase{"LongLine", QByteArray(200000, 'x') + "\ny\n", 2},
                      CountCase{"LinesAcrossChunks", QByteArray(70000, '\n') + QByteArray(70000, 'z'),
                                70001}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordLines, MissingFileCountsNothing)
{
    // An empty path and a path that cannot be opened both count zero lines instead of failing.
    EXPECT_EQ(CountRecordLines(QString()), 0);
    EXPECT_EQ(CountRecordLines(QStringLiteral("/nonexistent/record.log")), 0);
}

TEST(RecordLines, EveryCarriageReturnIsDropped)
{
    // Carriage returns are dropped anywhere in a line, not only before the line feed: "X1,\r2"
    // becomes "X1,2".
    EXPECT_EQ(ReadAll("Start class morvel_gui::CoreDebug\r\r\nx_res:1024\r\r\nX1,\r2\r\n"),
              (std::vector<std::string>{"Start class morvel_gui::CoreDebug", "x_res:1024", "X1,2"}));
}

TEST(RecordLines, LongLineIsCutAndItsRestSkipped)
{
    // A single 3 MiB line: the reader keeps its first kMaxLineLength bytes and discards the rest
    // up to the line end.
    const QByteArray huge = QByteArray(3 * 1024 * 1024, '7');
    const std::vector<std::string> lines = ReadAll("a\r\n" + huge + "\r\nb\r\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], std::string(size_t(kMaxLineLength), '7'));
    EXPECT_EQ(lines[2], "b") << "the next line starts after the long one's line end";
}

TEST(RecordLines, BinaryBytesPassAsTheyAre)
{
    // Eight bytes including a NUL; the explicit length stops QByteArray from ending the data at
    // the zero byte.
    const QByteArray bytes("\x00\x01\xff<b>\r\n", 8);
    const std::vector<std::string> lines = ReadAll(bytes);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string("\x00\x01\xff<b>", 6));
}

TEST(RecordProgress, CountsLinesWhileTheyFitTheBar)
{
    // Up to INT_MAX lines the maximum equals the line count and the value equals the position, so
    // the bar counts lines one for one.
    for (const qint64 lines : {qint64(1), qint64(11), qint64(INT_MAX)}) {
        EXPECT_EQ(replay::ProgressMaximum(lines), lines);
        for (const qint64 position : {qint64(0), lines / 2, lines - 1, lines})
            EXPECT_EQ(replay::ProgressValue(position, lines), position);
    }
}

class RecordProgressPastInt : public ::testing::TestWithParam<qint64>
{
};

// More lines than the bar's int range holds: shown in steps, full exactly after the last line.
TEST_P(RecordProgressPastInt, StaysInTheBarsRange)
{
    const qint64 lines = GetParam();
    const int maximum = replay::ProgressMaximum(lines);
    // Past INT_MAX the maximum is scaled down but stays above a quarter of INT_MAX, so the bar
    // keeps fine steps.
    EXPECT_GT(maximum, INT_MAX / 4);
    EXPECT_EQ(replay::ProgressValue(0, lines), 0);
    EXPECT_NEAR(replay::ProgressValue(lines / 2, lines), maximum / 2, 1);
    // One line short of the end must not yet show a full bar.
    EXPECT_LT(replay::ProgressValue(lines - 1, lines), maximum);
    EXPECT_EQ(replay::ProgressValue(lines, lines), maximum);
}

// Just past an int, and a record of line feeds at its size limit.
INSTANTIATE_TEST_SUITE_P(Counts, RecordProgressPastInt,
                         ::testing::Values(qint64(INT_MAX) + 1, qint64(1) << 31 | 16,
                                           replay::kMaxRecordBytes));

} // namespace
