#include "platform/AtomicWrite.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

namespace
{
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
} // namespace

TEST(AtomicWrite, ReplacesTheFileAndLeavesNoTemporary)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.txt");
    ASSERT_TRUE(platform::WriteFileAtomically(path, "old"));
    ASSERT_TRUE(platform::WriteFileAtomically(path, "new contents"));
    EXPECT_EQ(ReadAll(path), "new contents");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"data.txt"});
}

TEST(AtomicWrite, AWriteCutShortKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.txt");
    ASSERT_TRUE(platform::WriteFileAtomically(path, "old"));
    {
        const FileSizeLimit limit(8);
        EXPECT_FALSE(platform::WriteFileAtomically(path, QByteArray(64, 'x')));
    }
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"data.txt"});
}

TEST(AtomicWrite, AMissingFolderFails)
{
    QTemporaryDir dir;
    EXPECT_FALSE(platform::WriteFileAtomically(dir.filePath("no/such/data.txt"), "x"));
}

// A file that holds "old" before the write under test.
class AtomicWriteOver : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(platform::WriteFileAtomically(path, "old")); }

    QTemporaryDir dir;
    const QString path = dir.filePath("data.txt");
};

TEST_F(AtomicWriteOver, KeepsTheOldFilesPermissions)
{
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, mode));
    ASSERT_TRUE(platform::WriteFileAtomically(path, "new"));
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), mode);
}

TEST_F(AtomicWriteOver, AReadOnlyFileKeepsItsContents)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes any file";
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
    EXPECT_FALSE(platform::WriteFileAtomically(path, "new"));
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"data.txt"});
}

TEST(AtomicWrite, ALinkStaysAndItsTargetIsReplaced)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("real.txt");
    const QString link = dir.filePath("link.txt");
    ASSERT_TRUE(platform::WriteFileAtomically(target, "old"));
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(platform::WriteFileAtomically(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(target), "new");
}
