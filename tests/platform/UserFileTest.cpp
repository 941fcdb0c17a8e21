// The reader of files a user names: regular files only, a size limit, lines limited while read.
#include "platform/UserFile.h"
#include "support/UnusualPaths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using platform::UserFile;
using Status = UserFile::Status;

namespace {

// kind selects the path that MakeSpecialPath builds, while status and problem are the result of
// Open and the text of Problem expected for it.
struct SpecialCase
{
    SpecialPath kind;
    Status status;
    const char* problem;
};

class UserFileSpecial : public ::testing::TestWithParam<SpecialCase>
{
protected:
    QTemporaryDir dir;
};

// After a refused Open, both ReadLine and ReadAll must return false, and the guard watching the
// path must not have fired.
TEST_P(UserFileSpecial, IsRefusedAtOnce)
{
    FifoGuard guard;
    const QString path = MakeSpecialPath(GetParam().kind, dir.path(), QStringLiteral("named"));
    guard.Watch(path);
    UserFile file;
    {
        // Access as nobody ends with this block, before Problem and the reads run.
        std::optional<FileAccessAsNobody> nobody;
        if (GetParam().kind == SpecialPath::Unreadable)
            nobody.emplace();
        // The limit is 1024 × 1024 = 1048576 bytes, the number quoted in the OverLimit row's
        // message.
        EXPECT_EQ(file.Open(path, 1024 * 1024), GetParam().status);
    }
    EXPECT_EQ(file.Problem().toStdString(), GetParam().problem);
    std::string line;
    EXPECT_FALSE(file.ReadLine(line, 100));
    QByteArray bytes;
    EXPECT_FALSE(file.ReadAll(bytes));
    EXPECT_FALSE(guard.fired());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, UserFileSpecial,
    ::testing::Values(
        SpecialCase{SpecialPath::Fifo, Status::NotRegular, "is a FIFO (named pipe), not a regular file"},
        SpecialCase{SpecialPath::DevZero, Status::NotRegular, "is a device, not a regular file"},
        SpecialCase{SpecialPath::Folder, Status::NotRegular, "is a folder, not a regular file"},
        SpecialCase{SpecialPath::Socket, Status::NotRegular, "is a socket, not a regular file"},
        SpecialCase{SpecialPath::LinkLoop, Status::Unreadable,
                    "is a symbolic link that loops back on itself"},
        SpecialCase{SpecialPath::Unreadable, Status::Unreadable, "cannot be read (Permission denied)"},
        SpecialCase{SpecialPath::Missing, Status::Missing, "does not exist"},
        SpecialCase{SpecialPath::OverLimit, Status::TooLarge, "is larger than 1048576 bytes"}),
    [](const auto& info) { return std::string(SpecialPathName(info.param.kind)); });

// maxLength is the longest line allowed, lines the lines expected before the reads stop, and end
// the status after the loop.
struct LinesCase
{
    const char* name;
    QByteArray bytes;
    size_t maxLength;
    std::vector<std::string> lines;
    Status end;
};

class UserFileLines : public ::testing::TestWithParam<LinesCase>
{
};

// The loop stops at the first false, and status tells a clean end (Ok) from a refused line
// (LineTooLong).
TEST_P(UserFileLines, ReadsLinesUpToTheirLimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(GetParam().bytes);
    out.close();
    UserFile file;
    // The 64 MiB limit is far above every row, so only line lengths decide the outcome.
    ASSERT_EQ(file.Open(path, 64 * 1024 * 1024), Status::Ok);
    std::vector<std::string> lines;
    std::string line;
    while (file.ReadLine(line, GetParam().maxLength))
        lines.push_back(line);
    EXPECT_EQ(lines, GetParam().lines);
    EXPECT_EQ(file.status(), GetParam().end);
}

// From the rows: only the LF is removed, so "bc\r" keeps its CR. A line of exactly maxLength is
// accepted ("abc" with 3). "abcd" with 3 stops the reads, so "next" is never returned.
INSTANTIATE_TEST_SUITE_P(
    Table, UserFileLines,
    ::testing::Values(LinesCase{"LfAndCrLf", "a\nbc\r\n", 10, {"a", "bc\r"}, Status::Ok},
                      LinesCase{"LastLineWithoutEnd", "a\nb", 10, {"a", "b"}, Status::Ok},
                      LinesCase{"Empty", "", 10, {}, Status::Ok},
                      LinesCase{"EmptyLines", "\n\n", 10, {"", ""}, Status::Ok},
                      LinesCase{"LongestAllowed", "abc\n", 3, {"abc"}, Status::Ok},
                      LinesCase{"OneOver", "ok\nabcd\nnext\n", 3, {"ok"}, Status::LineTooLong},
                      // A file without line ends is refused after its limit, not read whole.
                      LinesCase{
                          "NoLineEnds", QByteArray(20 * 1024 * 1024, 'A'), 1024, {}, Status::LineTooLong},
                      LinesCase{"LinesAcrossChunks",
                                QByteArray(70000, 'x') + "\n" + QByteArray(70000, 'y'),
                                100000,
                                {std::string(70000, 'x'), std::string(70000, 'y')},
                                Status::Ok}),
    [](const auto& info) { return std::string(info.param.name); });

// Truncate lets a second call replace earlier contents. EXPECT is used because a gtest ASSERT
// cannot return a value.
QString WriteFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("lines"));
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
    return path;
}

class UserFileCutLines : public ::testing::TestWithParam<LinesCase>
{
};

// ReadLineCut returns the first maxLength bytes of a long line, skips the rest up to the line end,
// and keeps going with status Ok.
TEST_P(UserFileCutLines, KeepTheHeadOfALongLineAndGoOn)
{
    QTemporaryDir dir;
    UserFile file;
    ASSERT_EQ(file.Open(WriteFile(dir, GetParam().bytes), 64 * 1024 * 1024), Status::Ok);
    std::vector<std::string> lines;
    std::string line;
    while (file.ReadLineCut(line, GetParam().maxLength))
        lines.push_back(line);
    EXPECT_EQ(lines, GetParam().lines);
    EXPECT_EQ(file.status(), GetParam().end);
}

// OneOver: "abcd" with 3 gives "abc", then "xy". In the last row, 200000 x's give "xxxx" and the
// 70000 y's give "yyyy".
INSTANTIATE_TEST_SUITE_P(
    Table, UserFileCutLines,
    ::testing::Values(LinesCase{"LfAndCrLf", "a\nbc\r\n", 10, {"a", "bc\r"}, Status::Ok},
                      LinesCase{"LastLineWithoutEnd", "a\nb", 10, {"a", "b"}, Status::Ok},
                      LinesCase{"Empty", "", 10, {}, Status::Ok},
                      LinesCase{"EmptyLines", "\n\n", 10, {"", ""}, Status::Ok},
                      LinesCase{"OneOver", "ok\nabcd\nxy", 3, {"ok", "abc", "xy"}, Status::Ok},
                      LinesCase{"LongLinesAcrossChunks",
                                QByteArray(200000, 'x') + "\n" + QByteArray(70000, 'y'),
                                4,
                                {"xxxx", "yyyy"},
                                Status::Ok}),
    [](const auto& info) { return std::string(info.param.name); });

// A second pass reads the file that was opened, whatever the path names by now.
TEST(UserFile, CountsItsLinesAndReadsThemAgainWithoutOpeningThePath)
{
    // The file is 70000 newlines and then "last", which makes 70001 lines and 70004 bytes; the
    // limit equals that size exactly.
    QTemporaryDir dir;
    const QByteArray bytes = QByteArray(70000, '\n') + "last";
    const QString path = WriteFile(dir, bytes);
    UserFile file;
    ASSERT_EQ(file.Open(path, bytes.size()), Status::Ok);
    std::string line;
    ASSERT_TRUE(file.ReadLine(line, 10));
    // After the first, empty line has been read, CountLines counts the 70000 that follow and
    // leaves the file at its end.
    EXPECT_EQ(file.CountLines(), 70000) << "the lines after the one read";
    EXPECT_TRUE(file.AtEnd());
    // The path now names a new, one-line file. Rewind and the count of 70001 show that the
    // original file is still the one being read.
    ASSERT_TRUE(QFile::remove(path));
    WriteFile(dir, "other\n");
    ASSERT_TRUE(file.Rewind());
    EXPECT_FALSE(file.AtEnd());
    EXPECT_EQ(file.CountLines(), 70001);
    EXPECT_EQ(file.status(), Status::Ok) << "the limit counts from the first byte again";
    // After Close, the file reports its end, reads nothing and cannot be rewound.
    file.Close();
    EXPECT_TRUE(file.AtEnd());
    EXPECT_FALSE(file.ReadLine(line, 10));
    EXPECT_FALSE(file.Rewind());
}

// ReadUserFile's limit is inclusive: 200000 bytes pass with a limit of 200000, and a limit of
// 199999 gives TooLarge.
TEST(UserFile, ReadAllGivesTheWholeFileWithinItsLimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("all"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray(200000, 'z'));
    out.close();
    QByteArray bytes;
    EXPECT_EQ(platform::ReadUserFile(path, 200000, &bytes), Status::Ok);
    EXPECT_EQ(bytes, QByteArray(200000, 'z'));
    EXPECT_EQ(platform::ReadUserFile(path, 199999, &bytes), Status::TooLarge);
}

} // namespace
