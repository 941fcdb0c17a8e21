/*
 * Covers WriteFileAtomically and CopyFileAtomically: replacing a file with no temporary left
 * behind, keeping the old bytes when a write fails, keeping permissions, owner, group and exact
 * mode, and writing through symbolic links, dangling ones and chains included, to their targets
 * while the links stay. A link loop is refused and names, up to NAME_MAX bytes, and paths, up to
 * PATH_MAX, are saved. A document whose folder the writer may not add to is written in place.
 * Cases that need other users skip unless run as the superuser, and WriteInAChild runs those saves
 * as a given writer, returning 0 when written, 1 when refused and 2 when it could not become that
 * writer.
 */
#include "platform/AtomicWrite.h"
#include "FileFacts.h"
#include "WriterChild.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

// Everything here is file-local: the file is compiled together with its neighbours.
namespace {

// The second write replaces the first, and listing only files shows no temporary left beside
// data.txt.
TEST(AtomicWrite, ReplacesTheFileAndLeavesNoTemporary)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.txt");
    ASSERT_TRUE(platform::WriteFileAtomically(path, "old"));
    ASSERT_TRUE(platform::WriteFileAtomically(path, "new contents"));
    EXPECT_EQ(BytesOf(path), "new contents");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"data.txt"});
}

// The braces end the size limit before the old bytes are read back. Under an 8-byte limit the 64
// new bytes cannot be written, while the 3 old bytes stay within it.
TEST(AtomicWrite, AWriteCutShortKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.txt");
    ASSERT_TRUE(platform::WriteFileAtomically(path, "old"));
    {
        const FileSizeLimit limit(8);
        EXPECT_FALSE(platform::WriteFileAtomically(path, QByteArray(64, 'x')));
    }
    EXPECT_EQ(BytesOf(path), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"data.txt"});
}

// Missing folders are not created: the save just fails.
TEST(AtomicWrite, AMissingFolderFails)
{
    QTemporaryDir dir;
    EXPECT_FALSE(platform::WriteFileAtomically(dir.filePath("no/such/data.txt"), "x"));
}

// A file that holds "old" before the write under test.
class AtomicWriteOver : public ::testing::Test
{
protected:
    // Each test starts from a file holding "old". path can be built from dir only because dir is
    // declared before it and is initialized first.
    void SetUp() override { ASSERT_TRUE(platform::WriteFileAtomically(path, "old")); }

    QTemporaryDir dir;
    const QString path = dir.filePath("data.txt");
};

TEST_F(AtomicWriteOver, KeepsTheOldFilesPermissions)
{
    // This is 0640 (owner read and write, group read).
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, mode));
    ASSERT_TRUE(platform::WriteFileAtomically(path, "new"));
    EXPECT_EQ(BytesOf(path), "new");
    // The User flags are masked out because Qt reports them for the user running the test, which
    // is not part of the mode that was set.
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), mode);
}

TEST_F(AtomicWriteOver, AReadOnlyFileKeepsItsContents)
{
    // The superuser would write the file anyway, so there is no refusal to test.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes any file";
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
    EXPECT_FALSE(platform::WriteFileAtomically(path, "new"));
    EXPECT_EQ(BytesOf(path), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"data.txt"});
}

// A save through a link leaves the link a link and puts the new bytes in its target.
TEST(AtomicWrite, ALinkStaysAndItsTargetIsReplaced)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("real.txt");
    const QString link = dir.filePath("link.txt");
    ASSERT_TRUE(platform::WriteFileAtomically(target, "old"));
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(platform::WriteFileAtomically(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(BytesOf(target), "new");
}

// A save by someone who may give the file away (its owner, or root) leaves it with its owner and
// group, so a document root saved stays readable to the user it belongs to.
struct OwnerCase
{
    // The case's label, used as its test name.
    const char* name;
    // The owner and group the document is given before root saves it.
    uid_t uid;
    gid_t gid;
    mode_t mode;
    // Whether root saves through a link to the document rather than to it directly.
    bool throughLink;
};

class AtomicWriteOwner : public ::testing::TestWithParam<OwnerCase>
{
};

// As root, gives the document to the case's owner, group and mode, saves it, and checks all three
// survived through the real path.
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
    // stat is taken on the real path, so through-link cases check the target and not the link.
    ASSERT_EQ(::stat(name.constData(), &after), 0);
    EXPECT_EQ(BytesOf(path), "new");
    EXPECT_EQ(after.st_uid, c.uid);
    EXPECT_EQ(after.st_gid, c.gid);
    // 07777 keeps the set-id and sticky bits in the comparison, so 02640 checks that set-group-id
    // survives.
    EXPECT_EQ(after.st_mode & 07777, c.mode);
}

INSTANTIATE_TEST_SUITE_P(
    Files, AtomicWriteOwner,
    ::testing::Values(OwnerCase{"AnotherUsersPrivateDocument", 65534, 65534, 0640, false},
                      OwnerCase{"RootsFileOfAnotherGroup", 0, 65534, 0660, false},
                      OwnerCase{"AnotherUsersDocumentThroughALink", 65534, 65534, 0600, true},
                      OwnerCase{"SetGroupIdBitSurvives", 65534, 65534, 02640, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A name the file system takes is saved under, up to its longest (NAME_MAX bytes).
struct LongNameCase
{
    // The case's label, used as its test name.
    const char* name;
    // The raw bytes of the file name, decoded below with the local encoding.
    QByteArray fileName;
};

void PrintTo(const LongNameCase& c, std::ostream* os)
{
    *os << c.name;
}

class AtomicWriteLongName : public ::testing::TestWithParam<LongNameCase>
{
};

TEST_P(AtomicWriteLongName, IsSaved)
{
    QTemporaryDir dir;
    // The name is decoded from bytes so the two-byte case reaches the file system as the same
    // bytes.
    const QString path = dir.path() + QLatin1Char('/') + QFile::decodeName(GetParam().fileName);
    ASSERT_TRUE(platform::WriteFileAtomically(path, "old"));
    ASSERT_TRUE(platform::WriteFileAtomically(path, "new"));
    EXPECT_EQ(BytesOf(path), "new");
    EXPECT_EQ(NamesIn(dir.path()), QStringList{QFile::decodeName(GetParam().fileName)});
}

// 246 + ".xml" is 250 bytes, and NAME_MAX − 4 + 4 is exactly NAME_MAX. The last case is 125
// two-byte characters plus "x.xml", 250 + 5 = 255 bytes.
INSTANTIATE_TEST_SUITE_P(
    Names, AtomicWriteLongName,
    ::testing::Values(LongNameCase{"TwoHundredFiftyBytes", QByteArray(246, 'n') + ".xml"},
                      LongNameCase{"NameMax", QByteArray(NAME_MAX - 4, 'n') + ".xml"},
                      // Two-byte characters: the temporary's shortened name still ends on a whole one.
                      LongNameCase{"NameMaxOfTwoByteCharacters",
                                   QByteArray("\xc3\xa9").repeated(125) + "x.xml"}),
    [](const auto& info) { return std::string(info.param.name); });

// Nests folders until folder + "/document.xml" is exactly PATH_MAX − 2 characters (4094 where
// PATH_MAX is 4096), then saves there.
TEST(AtomicWrite, APathAFewBytesShortOfPathMaxIsSaved)
{
    QTemporaryDir dir;
    const QString name = QStringLiteral("document.xml");
    // The longest path the system takes: PATH_MAX counts the closing NUL.
    const int length = PATH_MAX - 2;
    QString folder = dir.path();
    // left is what is still free for more folders once the final "/" and the 12-character name are
    // counted.
    for (int left = length - int(folder.size()) - 1 - int(name.size()); left > 0;
         left = length - int(folder.size()) - 1 - int(name.size())) {
        // "/" and up to 200 bytes a level, never leaving a single byte for the last level.
        int part = std::min(200, left - 1);
        // A level costs its slash plus its name, so a single byte left over could only become an
        // empty name. With left = 202, part 200 would leave 1, so it becomes 199, which leaves 2,
        // and the next level is "/d".
        if (left - (part + 1) == 1)
            --part;
        folder += QLatin1Char('/') + QString(part, QLatin1Char('d'));
        ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0700), 0) << folder.size();
    }
    const QString path = folder + QLatin1Char('/') + name;
    ASSERT_EQ(path.size(), length);
    // The file is created empty first, so the save replaces an existing file at this length.
    ASSERT_TRUE(QFile(path).open(QIODevice::WriteOnly));
    ASSERT_TRUE(platform::WriteFileAtomically(path, "new"));
    EXPECT_EQ(BytesOf(path), "new");
    EXPECT_EQ(NamesIn(folder), QStringList{name});
}

// Whatever mode a document has, a save (here by the superuser, who may write any) keeps it.
class AtomicWriteMode : public ::testing::TestWithParam<mode_t>
{
};

// Other users skip only modes without owner write, here 0444. The test name is "Mode0" plus the
// octal digits, e.g. Mode0640.
TEST_P(AtomicWriteMode, IsKeptExactly)
{
    if (::geteuid() != 0 && !(GetParam() & S_IWUSR))
        GTEST_SKIP() << "only the superuser writes a read-only document";
    QTemporaryDir dir;
    const QString path = dir.filePath("document.xml");
    ASSERT_TRUE(platform::WriteFileAtomically(path, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), GetParam()), 0);
    ASSERT_TRUE(platform::WriteFileAtomically(path, "new"));
    EXPECT_EQ(BytesOf(path), "new");
    EXPECT_EQ(InfoOf(path).st_mode & 07777, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Modes, AtomicWriteMode, ::testing::Values(0444, 0600, 0640, 0755),
                         [](const auto& info) {
                             return "Mode0" + QString::number(info.param, 8).toStdString();
                         });

// A link whose target does not exist yet (the target's folder does) is saved through: the
// target is created and the link stays. Links are made in order; "@" stands for the test folder.
struct DanglingLinkCase
{
    // The case's label, used as its test name.
    const char* name;
    // Pairs of link name, relative to the test folder, and link target, made in order.
    std::vector<std::pair<const char*, const char*>> links;
    // Where the bytes should end up, relative to the test folder.
    const char* written;
};

void PrintTo(const DanglingLinkCase& c, std::ostream* os)
{
    *os << c.name;
}

class AtomicWriteDanglingLink : public ::testing::TestWithParam<DanglingLinkCase>
{
};

TEST_P(AtomicWriteDanglingLink, WritesTheTargetAndKeepsTheLink)
{
    const DanglingLinkCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("links") && QDir(dir.path()).mkpath("data"));
    for (const auto& link : c.links) {
        // "@" becomes the test folder's absolute path, so AbsoluteTarget points into this run's
        // folder.
        const QByteArray target = QByteArray(link.second).replace('@', QFile::encodeName(dir.path()));
        ASSERT_EQ(::symlink(target.constData(), QFile::encodeName(dir.filePath(link.first)).constData()), 0);
    }
    // Every name in the test folder and the two below it.
    const auto tree = [&] {
        QStringList names = NamesIn(dir.path());
        for (const QString& folder : {QStringLiteral("links"), QStringLiteral("data")}) {
            for (const QString& name : NamesIn(dir.filePath(folder)))
                names.append(folder + QLatin1Char('/') + name);
        }
        names.sort();
        return names;
    };
    // The tree after the save must equal the tree before it plus the target alone: no temporary,
    // and no other name.
    QStringList expected = tree() << QString::fromLatin1(c.written);
    expected.sort();

    QString problem;
    // The save goes through the first link in the chain.
    ASSERT_TRUE(platform::WriteFileAtomically(dir.filePath(c.links.front().first), "new", &problem))
        << problem.toStdString();

    for (const auto& link : c.links)
        EXPECT_TRUE(QFileInfo(dir.filePath(link.first)).isSymLink()) << link.first;
    EXPECT_EQ(BytesOf(dir.filePath(c.written)), "new");
    // The target is created as a regular file, not as another link.
    EXPECT_TRUE(S_ISREG(InfoOf(dir.filePath(c.written)).st_mode));
    EXPECT_EQ(tree(), expected);
}

// A relative target resolves against the link's folder: links/doc.xml → "real.xml" gives
// links/real.xml. In Chain, doc.xml → links/next.xml → ../data/real.xml ends at data/real.xml.
INSTANTIATE_TEST_SUITE_P(
    Links, AtomicWriteDanglingLink,
    ::testing::Values(
        DanglingLinkCase{"RelativeTarget", {{"links/doc.xml", "real.xml"}}, "links/real.xml"},
        DanglingLinkCase{
            "RelativeToTheLinksFolder", {{"links/doc.xml", "../data/real.xml"}}, "data/real.xml"},
        DanglingLinkCase{"AbsoluteTarget", {{"doc.xml", "@/data/real.xml"}}, "data/real.xml"},
        DanglingLinkCase{"Chain",
                         {{"doc.xml", "links/next.xml"}, {"links/next.xml", "../data/real.xml"}},
                         "data/real.xml"}),
    [](const auto& info) { return std::string(info.param.name); });

// a.xml points to b.xml by absolute path and b.xml back to a.xml relatively. The save must fail
// with the loop message, and both links must stay as they were.
TEST(AtomicWrite, ALinkLoopFailsAndChangesNothing)
{
    QTemporaryDir dir;
    const QByteArray a = QFile::encodeName(dir.filePath("a.xml"));
    const QByteArray b = QFile::encodeName(dir.filePath("b.xml"));
    ASSERT_EQ(::symlink(b.constData(), a.constData()), 0);
    ASSERT_EQ(::symlink("a.xml", b.constData()), 0);
    QString problem;
    EXPECT_FALSE(platform::WriteFileAtomically(dir.filePath("a.xml"), "new", &problem));
    EXPECT_EQ(problem,
              "The file " + dir.filePath("a.xml") + " is a symbolic link that loops back on itself.");
    // readlink writes no terminating NUL, so its returned length sizes each QByteArray.
    char target[PATH_MAX];
    EXPECT_EQ(QByteArray(target, int(::readlink(a.constData(), target, sizeof target))), b);
    EXPECT_EQ(QByteArray(target, int(::readlink(b.constData(), target, sizeof target))), "a.xml");
    EXPECT_EQ(NamesIn(dir.path()), (QStringList{"a.xml", "b.xml"}));
}

// A document in a folder its writer may not add to (a shared folder, a sticky one) is written in
// place, where the writer may write the document itself; the old bytes come back should that
// fail. A folder that refuses new files for any other reason still fails the save.
enum class Folder { Locked, Sticky };

// The case's label, used as its test name.
struct InPlaceCase
{
    const char* name;
    // Whom the child becomes for the save.
    Writer writer;
    // Locked is a root-owned 0755 folder; Sticky is a root-owned 01777 one.
    Folder folder;
    // Whether the document exists before the save.
    bool exists;
    // The owner, used as the group too, and the mode given to an existing document.
    uid_t owner;
    mode_t mode;
    bool copy;       // CopyFileAtomically, else WriteFileAtomically
    rlim_t maxBytes; // a limit on file sizes in the child; 0: none
    int error;       // the failure's errno; 0: written
};

void PrintTo(const InPlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class AtomicWriteInPlace : public ::testing::TestWithParam<InPlaceCase>
{
};

// Runs the case's save in the child and checks either the new bytes or the exact refusal with the
// old bytes intact. In both cases the document must keep its inode, owner and mode, and nothing
// else may appear in the folder.
TEST_P(AtomicWriteInPlace, WritesWhereTheUserMay)
{
    const InPlaceCase& c = GetParam();
    if (::geteuid() != 0)
        GTEST_SKIP() << "the child becomes another user";
    QTemporaryDir dir;
    // This is 0705, so the child, as another user, can pass into the test folder.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther));
    const QString folder = dir.filePath("folder");
    const QByteArray folderName = QFile::encodeName(folder);
    ASSERT_EQ(::mkdir(folderName.constData(), 0755), 0);
    if (c.folder == Folder::Sticky) {
        ASSERT_EQ(::chmod(folderName.constData(), 01777), 0);
    }
    const QString path = folder + "/document.xml";
    const QString source = dir.filePath("source.xml");
    if (c.exists) {
        ASSERT_TRUE(platform::WriteFileAtomically(path, "old"));
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), c.owner, c.owner), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);
    }
    const QByteArray bytes = QByteArray(64, 'n');
    ASSERT_TRUE(platform::WriteFileAtomically(source, bytes));
    // The source is readable by others so the child can copy it.
    ASSERT_TRUE(QFile::setPermissions(source, QFile::ReadOwner | QFile::ReadOther));
    const struct stat before = InfoOf(path);

    QString problem;
    const int status = WriteInAChild(
        c.writer,
        [&](QString* said) {
            // The limit is set inside the child, so only the save under test is bound by it.
            std::optional<FileSizeLimit> limit;
            if (c.maxBytes)
                limit.emplace(c.maxBytes);
            return c.copy ? platform::CopyFileAtomically(source, path, 1024, said)
                          : platform::WriteFileAtomically(path, bytes, said);
        },
        &problem);

    ASSERT_NE(status, 2) << "the child could not become its writer";
    if (c.error == 0) {
        EXPECT_EQ(status, 0) << problem.toStdString();
        EXPECT_EQ(BytesOf(path), bytes);
    } else {
        EXPECT_EQ(status, 1);
        EXPECT_EQ(problem, QStringLiteral("The file %1 cannot be written (%2).")
                               .arg(path, QString::fromLocal8Bit(std::strerror(c.error))));
        EXPECT_EQ(BytesOf(path), c.exists ? QByteArray("old") : QByteArray("<missing>"));
    }
    // The same file, with its owner and mode, and nothing left beside it.
    const struct stat after = InfoOf(path);
    // An unchanged inode shows the document was written in place, not replaced by a new file.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    // A new document in a locked folder is refused, so its folder stays empty.
    EXPECT_EQ(NamesIn(folder), c.exists ? QStringList{"document.xml"} : QStringList());
}

// In WriteCutShortPutsTheOldBytesBack, an 8-byte limit stops the 64-byte write with EFBIG and
// "old" comes back. DocumentTheUserMayNotWrite fails with EACCES because the writer may neither
// add to the folder nor write root's 0644 file. FolderWithoutSpaceForANewFile fails with ENOSPC.
INSTANTIATE_TEST_SUITE_P(
    Folders, AtomicWriteInPlace,
    ::testing::Values(InPlaceCase{"OwnDocumentInALockedFolder", Writer::Nobody, Folder::Locked, true, kNobody,
                                  0640, false, 0, 0},
                      InPlaceCase{"CopyOntoOwnFileInALockedFolder", Writer::Nobody, Folder::Locked, true,
                                  kNobody, 0600, true, 0, 0},
                      InPlaceCase{"OthersWritableDocumentInAStickyFolder", Writer::Nobody, Folder::Sticky,
                                  true, 0, 0666, false, 0, 0},
                      InPlaceCase{"DocumentTheUserMayNotWrite", Writer::Nobody, Folder::Locked, true, 0, 0644,
                                  false, 0, EACCES},
                      InPlaceCase{"NewDocumentInALockedFolder", Writer::Nobody, Folder::Locked, false, 0, 0,
                                  false, 0, EACCES},
                      InPlaceCase{"WriteCutShortPutsTheOldBytesBack", Writer::Nobody, Folder::Locked, true,
                                  kNobody, 0640, false, 8, EFBIG},
                      InPlaceCase{"FolderWithoutSpaceForANewFile", Writer::RootOnAFullDisk, Folder::Locked,
                                  true, 0, 0644, false, 0, ENOSPC}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
