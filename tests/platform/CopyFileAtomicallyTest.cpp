/*
 * Exercises platform::CopyFileAtomically in three ways. The first suite prepares a source and a
 * target in one of the Target states inside a fresh temporary folder and calls the copy once. It
 * then checks the returned flag, the target's bytes and permissions, that the source is untouched,
 * and that the folder lists the same names as before, plus the target where one was created. The
 * second suite feeds unusual sources and expects an immediate refusal that leaves the target
 * alone. The last test checks that the size limit lets exactly its own number of bytes through.
 */
#include "platform/AtomicWrite.h"
#include "support/LoopGaps.h"
#include "support/UnusualPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The source's bytes; they differ from OldBytes, so a target that was really replaced reads back
// as these.
const QByteArray NewBytes = "! VERSION 02\n$new image\n";
// The limit of the kind copied in these tests.
constexpr qint64 kLimit = 1024 * 1024;
const QByteArray OldBytes = "! VERSION 01\n$old image\n";

// Selects how the test body prepares the target path before the copy.
enum class Target {
    Missing,
    File,
    ReadOnlyFile,
    SameAsSource,
    Folder,
    InLockedFolder,
    ReadOnlyInLockedFolder,
    InMissingFolder
};

// One row of the table: name is the printed and generated test name, sourceExists says whether
// source.mrv is written, and copied is the result the copy must return.
struct CopyCase
{
    const char* name;
    bool sourceExists;
    Target target;
    bool copied;
};

// Lets gtest name a failing parameter by its label instead of dumping the struct's bytes.
void PrintTo(const CopyCase& c, std::ostream* os)
{
    *os << c.name;
}

class CopyFileAtomically : public ::testing::TestWithParam<CopyCase>
{
protected:
    // Gives the owner write access to "locked" again so that QTemporaryDir can delete its
    // contents. Where the folder was never made, setPermissions just returns false.
    void TearDown() override
    {
        QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Creates the missing parent folders first, which is how the Folder case turns target.mrv into
    // a directory by writing target.mrv/inside.
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A missing or unreadable file reads as an empty array, so the before and after comparisons
    // also hold where there is no target.
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Returns 0 where stat fails. stat follows links, so this compares the files that the paths
    // name.
    static ino_t Inode(const QString& path)
    {
        struct stat st
        {
        };
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
    }

    // A new folder for each parameter, removed when the fixture goes; TearDown runs first.
    QTemporaryDir dir;
};

TEST_P(CopyFileAtomically, ReplacesWholeOrLeavesTheTargetAsItWas)
{
    const CopyCase& c = GetParam();
    const QString source = dir.filePath(QStringLiteral("source.mrv"));
    if (c.sourceExists)
        Write(source, NewBytes);
    QString target = dir.filePath(QStringLiteral("target.mrv"));
    switch (c.target) {
    case Target::Missing:
        break;
    case Target::File:
        Write(target, OldBytes);
        break;
    case Target::ReadOnlyFile:
        Write(target, OldBytes);
        ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        break;
    case Target::SameAsSource:
        // Names the source through "/./", so the two strings differ while the file is the same;
        // the copy must still treat them as one file.
        target = dir.path() + QStringLiteral("/./source.mrv");
        break;
    case Target::Folder:
        Write(target + QStringLiteral("/inside"), OldBytes);
        break;
    case Target::InLockedFolder:
    case Target::ReadOnlyInLockedFolder:
        // Folder permissions do not stop the superuser, so the locked cases would not test
        // anything.
        if (::geteuid() == 0)
            GTEST_SKIP() << "the superuser writes into any folder";
        // Write creates the "locked" folder here, before its write permission is taken away.
        target = dir.filePath(QStringLiteral("locked/target.mrv"));
        Write(target, OldBytes);
        if (c.target == Target::ReadOnlyInLockedFolder) {
            ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner));
        }
        // The folder is locked after the file exists: no new name can be created in it, yet the
        // existing file can still be written unless its own mode forbids it. That is why
        // InLockedFolder expects true and ReadOnlyInLockedFolder expects false.
        ASSERT_TRUE(QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                                          QFile::ReadOwner | QFile::ExeOwner));
        break;
    case Target::InMissingFolder:
        // The folder is never created, so the copy has nowhere to put the target.
        target = dir.filePath(QStringLiteral("missing/target.mrv"));
        break;
    }
    // Snapshot taken before the call; after is built afresh below so that it sees the new state.
    const QFileInfo before(target);
    const QFile::Permissions permissionsBefore = before.permissions();
    const QByteArray bytesBefore = Read(target);
    const ino_t sourceInode = Inode(source);
    // For the Folder case this lists the temporary folder itself, because the target's parent is
    // taken.
    const QStringList namesBefore = QDir(QFileInfo(target).absolutePath())
                                        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    EXPECT_EQ(platform::CopyFileAtomically(source, target, kLimit), c.copied);

    const QFileInfo after(target);
    if (c.copied) {
        EXPECT_EQ(Read(target), NewBytes);
        // A replaced file keeps its permissions, a read-only one too; a new one may be written.
        if (before.exists()) {
            EXPECT_EQ(after.permissions(), permissionsBefore);
        } else {
            EXPECT_TRUE(after.permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner));
        }
    } else {
        // A refused copy must leave the target exactly as found: same existence, same kind, same
        // bytes and, where it existed, same mode.
        EXPECT_EQ(after.exists(), before.exists());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(Read(target), bytesBefore);
        if (before.exists()) {
            EXPECT_EQ(after.permissions(), permissionsBefore);
        }
    }
    if (c.sourceExists) {
        EXPECT_EQ(Read(source), NewBytes);
        // An unchanged inode shows that the source file was not swapped for a new one when both
        // paths name it.
        if (c.target == Target::SameAsSource) {
            EXPECT_EQ(Inode(target), sourceInode);
        }
    }
    // No temporary file is left behind.
    QStringList names = QDir(QFileInfo(target).absolutePath())
                            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Only a target that did not exist before may add a name; any other extra entry is a leftover
    // temporary file.
    if (c.copied && !namesBefore.contains(after.fileName()))
        names.removeOne(after.fileName());
    EXPECT_EQ(names, namesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CopyFileAtomically,
    ::testing::Values(CopyCase{"ReplacesAFile", true, Target::File, true},
                      CopyCase{"CreatesAMissingTarget", true, Target::Missing, true},
                      CopyCase{"ReplacesAReadOnlyTarget", true, Target::ReadOnlyFile, true},
                      CopyCase{"SameFileChangesNothing", true, Target::SameAsSource, true},
                      CopyCase{"MissingSource", false, Target::File, false},
                      CopyCase{"TargetIsAFolder", true, Target::Folder, false},
                      // A folder that takes no new file: the copy goes into the target itself.
                      CopyCase{"UnwritableTargetFolder", true, Target::InLockedFolder, true},
                      CopyCase{"ReadOnlyTargetInUnwritableFolder", true, Target::ReadOnlyInLockedFolder,
                               false},
                      CopyCase{"MissingTargetFolder", true, Target::InMissingFolder, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A source that is no file of the kind (a FIFO, a device, larger than the kind's limit, ...) is
// refused at once and leaves the target as it was.
class CopyFileAtomicallySource : public ::testing::TestWithParam<SpecialPath>
{
protected:
    // A fresh folder holds each special source and the target.
    QTemporaryDir dir;
};

TEST_P(CopyFileAtomicallySource, IsRefusedWithoutWaiting)
{
    // The guard watches the source path, and the test expects it never to fire.
    FifoGuard guard;
    const QString source = MakeSpecialPath(GetParam(), dir.path(), QStringLiteral("source.mrv"));
    guard.Watch(source);
    const QString target = dir.filePath(QStringLiteral("target.mrv"));
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(OldBytes);
    }
    // Starts true, so the EXPECT_FALSE below also fails if the call never ran.
    bool copied = true;
    LoopGaps gaps;
    // The copy runs inside the lambda that OpenWhileLoopRuns is given. The gaps recorded meanwhile
    // must stay under 5000.
    ASSERT_TRUE(OpenWhileLoopRuns([&] {
        // Access as nobody is held only for the Unreadable case and only around the call, so the
        // checks after it run with the test's own rights.
        std::optional<FileAccessAsNobody> nobody;
        if (GetParam() == SpecialPath::Unreadable)
            nobody.emplace();
        copied = platform::CopyFileAtomically(source, target, kLimit);
    }));
    EXPECT_LT(gaps.Longest(), 5000);
    EXPECT_FALSE(copied);
    EXPECT_FALSE(guard.fired());
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), OldBytes);
}

INSTANTIATE_TEST_SUITE_P(Paths, CopyFileAtomicallySource,
                         ::testing::Values(SpecialPath::Fifo, SpecialPath::DevZero, SpecialPath::Folder,
                                           SpecialPath::Missing, SpecialPath::OverLimit, SpecialPath::Socket,
                                           SpecialPath::LinkLoop, SpecialPath::Unreadable),
                         [](const auto& info) { return std::string(SpecialPathName(info.param)); });

// With a 1000-byte source, a limit of 999 is refused and leaves no target, while a limit of 1000
// copies all 1000 bytes, so the limit is inclusive.
TEST(CopyFileAtomicallyLimit, TakesTheKindsLimitAndNotAByteMore)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.xml"));
    const QString target = dir.filePath(QStringLiteral("target.xml"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1000, 'x'));
    file.close();
    EXPECT_FALSE(platform::CopyFileAtomically(source, target, 999));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(platform::CopyFileAtomically(source, target, 1000));
    EXPECT_EQ(QFileInfo(target).size(), 1000);
}

} // namespace
