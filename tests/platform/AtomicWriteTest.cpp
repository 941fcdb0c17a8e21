#include "platform/AtomicWrite.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {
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

// A save by someone who may give the file away (its owner, or root) leaves it with its owner and
// group, so a document root saved stays readable to the user it belongs to.
struct OwnerCase
{
    const char* name;
    uid_t uid;
    gid_t gid;
    mode_t mode;
    bool throughLink;
};

class AtomicWriteOwner : public ::testing::TestWithParam<OwnerCase>
{
};

TEST_P(AtomicWriteOwner, IsKeptAcrossTheWrite)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser gives a file to another user";
    const OwnerCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("document.xml");
    ASSERT_TRUE(platform::WriteFileAtomically(path, "old"));
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::chown(name.constData(), c.uid, c.gid), 0);
    ASSERT_EQ(::chmod(name.constData(), c.mode), 0);
    QString written = path;
    if (c.throughLink) {
        written = dir.filePath("link.xml");
        ASSERT_TRUE(QFile::link(path, written));
    }

    ASSERT_TRUE(platform::WriteFileAtomically(written, "new"));

    struct stat after
    {
    };
    ASSERT_EQ(::stat(name.constData(), &after), 0);
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_EQ(after.st_uid, c.uid);
    EXPECT_EQ(after.st_gid, c.gid);
    EXPECT_EQ(after.st_mode & 07777, c.mode | S_IRUSR | S_IWUSR);
}

INSTANTIATE_TEST_SUITE_P(
    Files, AtomicWriteOwner,
    ::testing::Values(OwnerCase{"AnotherUsersPrivateDocument", 65534, 65534, 0640, false},
                      OwnerCase{"RootsFileOfAnotherGroup", 0, 65534, 0660, false},
                      OwnerCase{"AnotherUsersDocumentThroughALink", 65534, 65534, 0600, true},
                      OwnerCase{"SetGroupIdBitSurvives", 65534, 65534, 02640, false}),
    [](const auto& info) { return std::string(info.param.name); });
