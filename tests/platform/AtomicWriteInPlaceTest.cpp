#include "FileFacts.h"
#include "WriterChild.h"
#include "platform/AtomicWrite.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <optional>
#include <ostream>
#include <sys/stat.h>

namespace {

// A write in place that fails puts the old bytes back. Where even that fails the problem says
// the file may be damaged: the document is still open, and the user can keep it another way.
struct RestoreCase
{
    const char* label;
    Writer writer;
    int oldBytes;
    int newBytes;
    rlim_t maxBytes; // a limit on file sizes in the child; 0: none
    int error;       // the failure's errno
    bool damaged;
};

void PrintTo(const RestoreCase& c, std::ostream* os)
{
    *os << c.label;
}

class AtomicWriteRestore : public ::testing::TestWithParam<RestoreCase>
{
};

TEST_P(AtomicWriteRestore, SaysWhenTheOldBytesCannotComeBack)
{
    const RestoreCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("document.xml");
    const QByteArray old(c.oldBytes, 'o');
    ASSERT_TRUE(platform::WriteFileAtomically(path, old));
    const struct stat before = InfoOf(path);

    QString problem;
    const int status = WriteInAChild(
        c.writer,
        [&](QString* said) {
            std::optional<FileSizeLimit> limit;
            if (c.maxBytes)
                limit.emplace(c.maxBytes);
            return platform::WriteFileAtomically(path, QByteArray(c.newBytes, 'n'), said);
        },
        &problem);

    ASSERT_NE(status, 2) << "the child could not become its writer";
    EXPECT_EQ(status, 1);
    const QString reason = QString::fromLocal8Bit(std::strerror(c.error));
    EXPECT_EQ(problem, c.damaged ? QStringLiteral("The file %1 cannot be written (%2), and its old contents "
                                                  "could not be put back: it may be damaged. Keep the "
                                                  "document another way.")
                                       .arg(path, reason)
                                 : QStringLiteral("The file %1 cannot be written (%2).").arg(path, reason));
    if (!c.damaged) {
        EXPECT_EQ(BytesOf(path), old);
    }
    EXPECT_EQ(InfoOf(path).st_ino, before.st_ino);
    EXPECT_EQ(NamesIn(dir.path()), QStringList{"document.xml"});
}

INSTANTIATE_TEST_SUITE_P(
    Failures, AtomicWriteRestore,
    ::testing::Values(
        // The new bytes are written, but neither they nor the old ones reach the disk.
        RestoreCase{"EveryFsyncFails", Writer::OnAFailingDisk, 16, 64, 0, EIO, true},
        // The old file is already past the limit: its bytes cannot all be written back.
        RestoreCase{"OldFileLargerThanTheLimit", Writer::InALockedFolder, 64, 128, 16, EFBIG, true},
        RestoreCase{"OldFileWithinTheLimit", Writer::InALockedFolder, 8, 64, 16, EFBIG, false}),
    [](const auto& info) { return std::string(info.param.label); });

// A folder that takes a document's name but refuses the longer temporary one (a share whose
// limit is less than it says) has the document written in place; a new one is not made.
struct LongTemporaryCase
{
    const char* label;
    bool exists;
};

void PrintTo(const LongTemporaryCase& c, std::ostream* os)
{
    *os << c.label;
}

class AtomicWriteLongTemporary : public ::testing::TestWithParam<LongTemporaryCase>
{
};

TEST_P(AtomicWriteLongTemporary, WritesAnExistingDocumentInPlace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("document.xml");
    if (GetParam().exists) {
        ASSERT_TRUE(platform::WriteFileAtomically(path, "old"));
    }
    const struct stat before = InfoOf(path);

    QString problem;
    const int status = WriteInAChild(
        Writer::UnderAShortNameLimit,
        [&](QString* said) { return platform::WriteFileAtomically(path, "new", said); }, &problem);

    ASSERT_NE(status, 2) << "the child could not become its writer";
    if (GetParam().exists) {
        EXPECT_EQ(status, 0) << problem.toStdString();
        EXPECT_EQ(BytesOf(path), "new");
        EXPECT_EQ(InfoOf(path).st_ino, before.st_ino);
        EXPECT_EQ(NamesIn(dir.path()), QStringList{"document.xml"});
    } else {
        EXPECT_EQ(status, 1);
        EXPECT_EQ(problem, QStringLiteral("The file %1 cannot be written (%2).")
                               .arg(path, QString::fromLocal8Bit(std::strerror(ENAMETOOLONG))));
        EXPECT_EQ(NamesIn(dir.path()), QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, AtomicWriteLongTemporary,
                         ::testing::Values(LongTemporaryCase{"Existing", true},
                                           LongTemporaryCase{"New", false}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
