/*
 * Runs WriteFileAtomically and CopyFileAtomically as the superuser, in a child that WriteInAChild
 * turns into another writer, and checks what the child's save leaves behind. One suite checks that
 * a save keeps the document's group, mode and access ACL byte for byte, that the owner is the one
 * the case expects, and that nothing else stays in the folder. Another builds symbolic links in
 * shared folders and checks which ones a save follows, and the message it gives when it refuses.
 * Acl packs the raw extended-attribute bytes the cases set, and AclOf reads them back for
 * comparison. The child reports 0 when written, 1 when refused and 2 when it could not become its
 * writer.
 */
#include "FileFacts.h"
#include "WriterChild.h"
#include "platform/AtomicWrite.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// A POSIX ACL as the kernel keeps it in an extended attribute: a version, then per entry a tag,
// permissions and an id, all little-endian.
struct AclEntry
{
    // The entry's kind: one of the k* tag constants below.
    std::uint16_t tag;
    // Read, write and execute bits as in a mode digit: 6 is read and write, 4 read only.
    std::uint16_t perm;
    // A user or group id, or kNoId for entries that name no one.
    std::uint32_t id;
};

// Tags for the file's owner, a named user, the owning group, the mask and everyone else.
constexpr std::uint16_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10, kOther = 0x20;
// The id stored in entries that are not for a named user or group.
constexpr std::uint32_t kNoId = 0xffffffff;

// Packs a version word of 2 and then eight bytes per entry. put writes value's low size bytes,
// least significant first: put(2, 4) gives 02 00 00 00. The five-entry ACLs below come to 4 + 5·8
// = 44 bytes.
QByteArray Acl(std::initializer_list<AclEntry> entries)
{
    QByteArray bytes;
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.append(char((value >> (8 * i)) & 0xff));
    };
    put(2, 4);
    for (const AclEntry& entry : entries) {
        put(entry.tag, 2);
        put(entry.perm, 2);
        put(entry.id, 4);
    }
    return bytes;
}

// The ACL named (system.posix_acl_access or ..._default) of path, empty where it has none.
QByteArray AclOf(const QString& path, const char* name)
{
    // 4096 bytes is the most this reads. lgetxattr reads the attribute of a link itself rather
    // than its target, and any failure (no such attribute, buffer too small) yields an empty
    // array.
    QByteArray bytes(4096, '\0');
    const ssize_t size = ::lgetxattr(QFile::encodeName(path).constData(), name, bytes.data(), bytes.size());
    return size < 0 ? QByteArray() : bytes.left(qsizetype(size));
}

// The extended attribute holding a file's own ACL.
constexpr const char* kAccessAcl = "system.posix_acl_access";
// The attribute holding the ACL a folder gives to files made in it.
constexpr const char* kDefaultAcl = "system.posix_acl_default";

// A save keeps the document's owner, group, mode and ACL for every user who may save it: where
// the writer cannot give a new file all of them, the document is written in place.
struct KeepCase
{
    // The test's name, also printed for the case.
    const char* label;
    // Whom the child becomes for the save.
    Writer writer;
    // The shared folder's owner, group and mode, set before the document is made.
    uid_t folderOwner;
    gid_t folderGroup;
    mode_t folderMode;
    QByteArray folderDefaultAcl; // empty: none
    // The document's owner, group and mode before the save.
    uid_t owner;
    gid_t group;
    mode_t mode;
    QByteArray acl; // the document's; empty: none
    // The document's owner expected after the save; it differs from owner only where the save
    // replaces the file.
    bool copy;      // CopyFileAtomically, else WriteFileAtomically
    uid_t ownerAfter;
};

// Prints just the label, so failure output names the case instead of dumping its bytes.
void PrintTo(const KeepCase& c, std::ostream* os)
{
    *os << c.label;
}

class AtomicWriteKeeps : public ::testing::TestWithParam<KeepCase>
{
};

// Sets up a folder and document as the case describes, saves over the document in the child, then
// compares the document's bytes, owner, group, mode, ACL and folder listing with the case.
TEST_P(AtomicWriteKeeps, WhatItReplaces)
{
    const KeepCase& c = GetParam();
    if (::geteuid() != 0)
        GTEST_SKIP() << "the child becomes other users and groups, which only the superuser may";
    QTemporaryDir dir;
    // The temporary folder is opened to 0755 so the child, running as another user, can pass
    // through it to the shared folder.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString folder = dir.filePath("shared");
    const QByteArray folderName = QFile::encodeName(folder);
    ASSERT_EQ(::mkdir(folderName.constData(), 0700), 0);
    ASSERT_EQ(::chown(folderName.constData(), c.folderOwner, c.folderGroup), 0);
    ASSERT_EQ(::chmod(folderName.constData(), c.folderMode), 0);
    // A file system without ACL support answers ENOTSUP and the case is skipped; any other refusal
    // fails the test.
    if (!c.folderDefaultAcl.isEmpty() &&
        ::setxattr(folderName.constData(), kDefaultAcl, c.folderDefaultAcl.data(),
                   size_t(c.folderDefaultAcl.size()), 0) != 0) {
        ASSERT_EQ(errno, ENOTSUP);
        GTEST_SKIP() << "the test folder's file system keeps no POSIX ACLs";
    }
    const QString path = folder + "/document.xml";
    const QByteArray name = QFile::encodeName(path);
    ASSERT_TRUE(platform::WriteFileAtomically(path, "old"));
    // A file made in a folder with a default ACL inherits it.
    ::removexattr(name.constData(), kAccessAcl);
    ASSERT_EQ(::chown(name.constData(), c.owner, c.group), 0);
    // chmod runs before the ACL is set, and setting an access ACL rewrites the group bits from its
    // mask. before is read only afterwards, so the mode compared after the save already includes
    // that change.
    ASSERT_EQ(::chmod(name.constData(), c.mode), 0);
    if (!c.acl.isEmpty() &&
        ::setxattr(name.constData(), kAccessAcl, c.acl.data(), size_t(c.acl.size()), 0) != 0) {
        ASSERT_EQ(errno, ENOTSUP);
        GTEST_SKIP() << "the test folder's file system keeps no POSIX ACLs";
    }
    const QString source = dir.filePath("source.xml");
    const QByteArray bytes(64, 'n');
    ASSERT_TRUE(platform::WriteFileAtomically(source, bytes));
    const struct stat before = InfoOf(path);
    const QByteArray aclBefore = AclOf(path, kAccessAcl);
    // Confirms the setup really produced an ACL exactly when the case asks for one, so the ACL
    // comparison further down cannot pass on two empty values.
    ASSERT_EQ(aclBefore.isEmpty(), c.acl.isEmpty());

    QString problem;
    const int status = WriteInAChild(
        c.writer,
        [&](QString* said) {
            // The source was written as root beside the shared folder. Copying and writing are
            // expected to keep the same things.
            return c.copy ? platform::CopyFileAtomically(source, path, 1024, said)
                          : platform::WriteFileAtomically(path, bytes, said);
        },
        &problem);

    ASSERT_NE(status, 2) << "the child could not become its writer";
    EXPECT_EQ(status, 0) << problem.toStdString();
    EXPECT_EQ(BytesOf(path), bytes);
    const struct stat after = InfoOf(path);
    // The group, mode and access ACL must match what the document had before, whoever saved it.
    EXPECT_EQ(after.st_uid, c.ownerAfter);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(AclOf(path, kAccessAcl), aclBefore);
    // Only the document is left in the folder: no temporary file remains after a save in place or
    // a replacement.
    EXPECT_EQ(NamesIn(folder), QStringList{"document.xml"});
}

// Gives a named colleague read and write. Owner 6, mask 6 and other 0 match mode 0660, so setting
// this ACL leaves that mode as it was.
const QByteArray kNamedColleague = Acl({{kUserObj, 6, kNoId},
                                        {kUser, 6, kColleague},
                                        {kGroupObj, 4, kNoId},
                                        {kMask, 6, kNoId},
                                        {kOther, 0, kNoId}});
// Gives kNobody read and write on a document owned by kColleague, with nothing for the owning
// group.
const QByteArray kNamedNobody = Acl({{kUserObj, 6, kNoId},
                                     {kUser, 6, kNobody},
                                     {kGroupObj, 0, kNoId},
                                     {kMask, 6, kNoId},
                                     {kOther, 0, kNoId}});
// A folder default with full rights for a named colleague, to check that it does not leak into an
// existing document.
const QByteArray kDefaultColleague = Acl({{kUserObj, 7, kNoId},
                                          {kUser, 7, kColleague},
                                          {kGroupObj, 5, kNoId},
                                          {kMask, 7, kNoId},
                                          {kOther, 5, kNoId}});

// CopyOntoAColleaguesReadOnlyFile is the only case whose expected owner differs from the
// document's: the copy replaces the 0440 file instead of writing into it, so the result belongs to
// kNobody. Every other case keeps the owner.
INSTANTIATE_TEST_SUITE_P(
    Documents, AtomicWriteKeeps,
    ::testing::Values(
        // A member of the document's group saves a colleague's document in their shared folder.
        KeepCase{"ColleaguesDocumentInASharedFolder",
                 Writer::MemberOfShared,
                 0,
                 kSharedGroup,
                 0775,
                 {},
                 kColleague,
                 kSharedGroup,
                 0660,
                 {},
                 false,
                 kColleague},
        KeepCase{"ColleaguesDocumentInASetGroupIdFolder",
                 Writer::MemberOfShared,
                 0,
                 kSharedGroup,
                 02775,
                 {},
                 kColleague,
                 kSharedGroup,
                 0660,
                 {},
                 false,
                 kColleague},
        KeepCase{"CopyOntoAColleaguesDocument",
                 Writer::MemberOfShared,
                 0,
                 kSharedGroup,
                 0775,
                 {},
                 kColleague,
                 kSharedGroup,
                 0660,
                 {},
                 true,
                 kColleague},
        KeepCase{"OwnDocumentOfTheSharedGroup",
                 Writer::MemberOfShared,
                 0,
                 kSharedGroup,
                 0775,
                 {},
                 kNobody,
                 kSharedGroup,
                 0640,
                 {},
                 false,
                 kNobody},
        KeepCase{"OwnDocumentOfAGroupTheWriterLeft",
                 Writer::Nobody,
                 kNobody,
                 kNobody,
                 0755,
                 {},
                 kNobody,
                 kSharedGroup,
                 0640,
                 {},
                 false,
                 kNobody},
        // A copy replaces a working file it may not write, as before, and keeps its group.
        KeepCase{"CopyOntoAColleaguesReadOnlyFile",
                 Writer::MemberOfShared,
                 0,
                 kSharedGroup,
                 0775,
                 {},
                 kColleague,
                 kSharedGroup,
                 0440,
                 {},
                 true,
                 kNobody},
        KeepCase{"OwnDocumentWithAnAcl",
                 Writer::Nobody,
                 kNobody,
                 kNobody,
                 0755,
                 {},
                 kNobody,
                 kNobody,
                 0660,
                 kNamedColleague,
                 false,
                 kNobody},
        KeepCase{"RootSavesADocumentWithAnAcl",
                 Writer::Root,
                 kNobody,
                 kNobody,
                 0755,
                 {},
                 kNobody,
                 kNobody,
                 0660,
                 kNamedColleague,
                 false,
                 kNobody},
        KeepCase{"CopyOntoADocumentWithAnAcl",
                 Writer::Nobody,
                 kNobody,
                 kNobody,
                 0755,
                 {},
                 kNobody,
                 kNobody,
                 0660,
                 kNamedColleague,
                 true,
                 kNobody},
        KeepCase{"NamedUserSavesTheOwnersDocument",
                 Writer::Nobody,
                 0,
                 0,
                 0777,
                 {},
                 kColleague,
                 kColleague,
                 0600,
                 kNamedNobody,
                 false,
                 kColleague},
        // The folder's default ACL is for new files: a document without an ACL stays without.
        KeepCase{"DocumentWithoutAnAclInAFolderWithADefaultOne",
                 Writer::Nobody,
                 kNobody,
                 kNobody,
                 0755,
                 kDefaultColleague,
                 kNobody,
                 kNobody,
                 0644,
                 {},
                 false,
                 kNobody}),
    [](const auto& info) { return std::string(info.param.label); });

// In a sticky folder everyone may write to (/tmp), a symbolic link is followed only where the
// writer or the folder's owner owns it, as the kernel's protected_symlinks has it: otherwise
// another user could lead a save onto any file the writer may write. The refusal says why.
struct StickyLinkCase
{
    // The test's name, also printed for the case.
    const char* label;
    Writer writer;
    // 01777 is sticky and writable by all, 0777 is not sticky, and 01775 is sticky but closed to
    // others.
    mode_t folderMode; // the folder holding the link, the superuser's
    // Set on the link itself with lchown; the uid is used as its group too.
    uid_t linkOwner;
    // Whether document.xml exists in data; when it does not, the link dangles.
    bool targetExists;
    bool throughOwnLink; // written through the writer's own link elsewhere, which leads to it
    // Whether the save goes through to the document, or is refused with the message checked below.
    bool followed;
};

// Prints just the label, so failure output names the case.
void PrintTo(const StickyLinkCase& c, std::ostream* os)
{
    *os << c.label;
}

class AtomicWriteStickyLink : public ::testing::TestWithParam<StickyLinkCase>
{
};

// Builds a root-owned folder shared with the case's mode, holding link.xml, which points at
// data/document.xml; data and the document belong to kNobody. The child then saves through the
// link, or through a second link that leads to it.
TEST_P(AtomicWriteStickyLink, IsFollowedOnlyWhenTheKernelWould)
{
    const StickyLinkCase& c = GetParam();
    if (::geteuid() != 0)
        GTEST_SKIP() << "the links belong to other users, which only the superuser may arrange";
    QTemporaryDir dir;
    // Opened to 0755 so the child can reach shared and data as another user.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString shared = dir.filePath("shared");
    const QString data = dir.filePath("data");
    ASSERT_EQ(::mkdir(QFile::encodeName(shared).constData(), 0700), 0);
    // shared is made by root and never given away, so its owner is 0; that is the owner
    // FolderOwnersLink matches.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), c.folderMode), 0);
    ASSERT_EQ(::mkdir(QFile::encodeName(data).constData(), 0755), 0);
    ASSERT_EQ(::chown(QFile::encodeName(data).constData(), kNobody, kNobody), 0);
    const QString document = data + "/document.xml";
    if (c.targetExists) {
        ASSERT_TRUE(platform::WriteFileAtomically(document, "old"));
        ASSERT_EQ(::chown(QFile::encodeName(document).constData(), kNobody, kNobody), 0);
    }
    const QString link = shared + "/link.xml";
    // The link's target is absolute, so it resolves to the same document wherever it is read from.
    ASSERT_EQ(::symlink(QFile::encodeName(document).constData(), QFile::encodeName(link).constData()), 0);
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), c.linkOwner, c.linkOwner), 0);
    QString written = link;
    // own.xml belongs to kNobody and lies in data, outside shared; it points at link.xml, so the
    // path still crosses the other user's link on its way to the document.
    if (c.throughOwnLink) {
        written = data + "/own.xml";
        ASSERT_EQ(::symlink(QFile::encodeName(link).constData(), QFile::encodeName(written).constData()), 0);
        ASSERT_EQ(::lchown(QFile::encodeName(written).constData(), kNobody, kNobody), 0);
    }
    // Taken before the save, so a refused save can be shown to have left nothing new in data.
    const QStringList dataBefore = NamesIn(data);

    QString problem;
    const int status = WriteInAChild(
        c.writer, [&](QString* said) { return platform::WriteFileAtomically(written, "new", said); },
        &problem);

    ASSERT_NE(status, 2) << "the child could not become its writer";
    if (c.followed) {
        EXPECT_EQ(status, 0) << problem.toStdString();
        EXPECT_EQ(BytesOf(document), "new");
    } else {
        EXPECT_EQ(status, 1);
        // The message names the path the save was given, not the link in shared it passed through.
        EXPECT_EQ(problem,
                  QStringLiteral("The file %1 is not written: it leads through another user's symbolic "
                                 "link in a folder everyone may write to.")
                      .arg(written));
        // A refused save leaves an existing document's bytes alone and creates no missing target;
        // "<missing>" is the value the test expects for a file that does not exist.
        EXPECT_EQ(BytesOf(document), c.targetExists ? QByteArray("old") : QByteArray("<missing>"));
        EXPECT_EQ(NamesIn(data), dataBefore);
    }
    // The link in shared stays a link, and nothing appears beside it, whether the save was
    // followed or refused.
    EXPECT_TRUE(S_ISLNK(InfoOf(link).st_mode));
    EXPECT_EQ(NamesIn(shared), QStringList{"link.xml"});
}

// The cases that are followed are those where the link belongs to kNobody, where it belongs to the
// folder's owner (0), or where the folder lacks either the sticky bit or write access for others.
// Every case with kColleague's link in an 01777 folder is refused, whether the writer is Nobody or
// Root.
INSTANTIATE_TEST_SUITE_P(
    Links, AtomicWriteStickyLink,
    ::testing::Values(
        StickyLinkCase{"AnotherUsersLink", Writer::Nobody, 01777, kColleague, true, false, false},
        StickyLinkCase{"AnotherUsersDanglingLink", Writer::Nobody, 01777, kColleague, false, false, false},
        StickyLinkCase{"AnotherUsersLinkOnTheWay", Writer::Nobody, 01777, kColleague, true, true, false},
        // The kernel refuses the superuser too: that is whom such a link would lure.
        StickyLinkCase{"AnotherUsersLinkBeforeRoot", Writer::Root, 01777, kColleague, true, false, false},
        StickyLinkCase{"OwnLink", Writer::Nobody, 01777, kNobody, true, false, true},
        StickyLinkCase{"OwnDanglingLink", Writer::Nobody, 01777, kNobody, false, false, true},
        StickyLinkCase{"FolderOwnersLink", Writer::Nobody, 01777, 0, true, false, true},
        StickyLinkCase{"AnotherUsersLinkInAFolderNotSticky", Writer::Nobody, 0777, kColleague, true, false,
                       true},
        StickyLinkCase{"AnotherUsersLinkInAStickyFolderNotAllMayWrite", Writer::Nobody, 01775, kColleague,
                       true, false, true}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
