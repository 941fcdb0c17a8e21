#include "platform/AtomicWrite.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
