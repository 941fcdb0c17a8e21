/*
 * Tests MorvelGenerator::CopyFileReplacing, which copies a source file over a target and returns
 * whether it did. On success the target holds the source bytes, the source is unchanged and the
 * target keeps its mode, with owner write added if it was read-only. On failure, from a missing
 * source or one over maxBytes, the directory keeps the same file names and the target keeps its
 * contents and mode.
 */
#include "images/MorvelGenerator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <ostream>

namespace {

// The mode bits themselves, without Qt's view of what the running user may do.
QFile::Permissions ModeOf(const QString& path)
{
    // The Qt *User flags describe what the current user may do, so they are masked off to compare
    // only the stored mode bits.
    return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

QByteArray ContentsOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives a marker text instead of empty bytes, so a check for
    // empty contents cannot pass by mistake.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void PutFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

constexpr QFile::Permissions kReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

// A target before the copy (or none) and a source (or none): the result and the target after.
struct ReplacingCase
{
    const char* name;
    bool sourceExists;
    bool targetExists;
    QFile::Permissions targetMode;
    qint64 maxBytes;
    bool copied;
    QFile::Permissions modeAfter; // when copied
};

void PrintTo(const ReplacingCase& c, std::ostream* os)
{
    *os << c.name;
}

class CopyFileReplacingTest : public ::testing::TestWithParam<ReplacingCase>
{
};

TEST_P(CopyFileReplacingTest, ReplacesTheTargetOrChangesNothing)
{
    const ReplacingCase& c = GetParam();
    QTemporaryDir dir;
    const QString source = dir.filePath("template_7pX.xml");
    const QString target = dir.filePath("new.xml");
    if (c.sourceExists)
        PutFile(source, "template");
    if (c.targetExists) {
        PutFile(target, "old");
        ASSERT_TRUE(QFile::setPermissions(target, c.targetMode));
    }
    // Hidden files are listed too, so any helper file left behind by a failed copy would change
    // this list.
    const QStringList namesBefore = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);

    const MorvelGenerator generator(nullptr, MorvelGenerator::Build::Editor);
    // The source "template" is 8 bytes, so the case with a limit of 4 must be refused.
    EXPECT_EQ(generator.CopyFileReplacing(source, target, c.maxBytes), c.copied);

    if (c.copied) {
        EXPECT_EQ(ContentsOf(target), "template");
        EXPECT_EQ(ModeOf(target), c.modeAfter);
        EXPECT_EQ(ContentsOf(source), "template");
        return;
    }
    // A refused copy must leave no file created or removed in the directory.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), namesBefore);
    if (c.targetExists) {
        EXPECT_EQ(ContentsOf(target), "old");
        EXPECT_EQ(ModeOf(target), c.targetMode);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CopyFileReplacingTest,
    ::testing::Values(
        ReplacingCase{"ReadOnlyTargetIsReplacedAndLeftWritable", true, true, kReadOnly,
                      MorvelGenerator::kMaxXmlSize, true, kReadOnly | QFile::WriteOwner},
        ReplacingCase{"OwnerOnlyReadTargetKeepsItsOtherBits", true, true, QFile::ReadOwner,
                      MorvelGenerator::kMaxXmlSize, true, QFile::ReadOwner | QFile::WriteOwner},
        ReplacingCase{"WritableTargetKeepsItsMode", true, true,
                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup, MorvelGenerator::kMaxXmlSize,
                      true, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup},
        ReplacingCase{
            "MissingSourceLeavesTheTarget", false, true, kReadOnly, MorvelGenerator::kMaxXmlSize, false, {}},
        ReplacingCase{
            "MissingSourceCreatesNothing", false, false, {}, MorvelGenerator::kMaxXmlSize, false, {}},
        ReplacingCase{"SourceAboveTheLimitLeavesTheTarget", true, true, kReadOnly, 4, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CopyFileReplacing, ANewTargetIsWritableByItsOwner)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("template.xml");
    const QString target = dir.filePath("new.xml");
    PutFile(source, "template");
    const MorvelGenerator generator(nullptr, MorvelGenerator::Build::Editor);
    // Here no size limit is passed. The target does not exist yet, and it must come out readable
    // and writable by its owner.
    ASSERT_TRUE(generator.CopyFileReplacing(source, target));
    EXPECT_EQ(ContentsOf(target), "template");
    EXPECT_TRUE(ModeOf(target) & QFile::WriteOwner);
    EXPECT_TRUE(ModeOf(target) & QFile::ReadOwner);
}

} // namespace
