#include "platform/TemporaryName.h"
#include "FileFacts.h"
#include "WriterChild.h"
#include "platform/AtomicWrite.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

// The temporary beside a document fits the folder's own limit on names (minix takes 14 or 30
// bytes, FAT's short names fewer), keeping as much of the document's name as fits.
struct TemporaryNameCase
{
    const char* label;
    std::string name;
    long nameMax;
    std::string kept; // the part of name the temporary's name keeps
};

void PrintTo(const TemporaryNameCase& c, std::ostream* os)
{
    *os << c.label;
}

class TemporaryNameFits : public ::testing::TestWithParam<TemporaryNameCase>
{
};

TEST_P(TemporaryNameFits, TheFoldersLimit)
{
    const TemporaryNameCase& c = GetParam();
    const std::string temp = platform::TemporaryName(c.name, c.nameMax);
    EXPECT_LE(temp.size(), size_t(NAME_MAX)) << temp;
    if (c.nameMax > 0) {
        EXPECT_LE(long(temp.size()), c.nameMax) << temp;
    }
    const std::string head = "." + c.kept + ".";
    ASSERT_EQ(temp.size(), head.size() + 6) << temp;
    EXPECT_EQ(temp.substr(0, head.size()), head);
    for (const char letter : temp.substr(head.size()))
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(letter))) << temp;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, TemporaryNameFits,
    ::testing::Values(
        TemporaryNameCase{"ShortNameUnderFourteenBytes", "a.xml", 14, "a.xml"},
        TemporaryNameCase{"FourteenBytesUnderFourteen", "document12.xml", 14, "docume"},
        TemporaryNameCase{"ThirtyBytesUnderThirty", std::string(26, 'n') + ".xml", 30, std::string(22, 'n')},
        // A two-byte character that does not fit whole is left out whole.
        TemporaryNameCase{"TwoByteCharactersUnderFourteen",
                          "x\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9x", 14, "x\xc3\xa9\xc3\xa9"},
        TemporaryNameCase{"NameMaxUnderTheCommonLimit", std::string(251, 'n') + ".xml", 255,
                          std::string(247, 'n')},
        // vfat and exFAT count six bytes for each of their 255 characters, yet take 255 bytes.
        TemporaryNameCase{"NameMaxUnderVfatsReportedLimit", std::string(251, 'n') + ".xml", 1530,
                          std::string(247, 'n')},
        // fpathconf() failed: the system's own limit.
        TemporaryNameCase{"NameMaxUnderNoLimit", std::string(251, 'n') + ".xml", -1, std::string(247, 'n')}),
    [](const auto& info) { return std::string(info.param.label); });

// A folder reporting vfat's 1530 bytes is given a temporary name it takes.
TEST(TemporaryName, BesideALongNameIsTakenWhereTheLimitIsOverstated)
{
    QTemporaryDir dir;
    const std::string name(250, 'n');
    const std::string folder = QFile::encodeName(dir.path()).toStdString();
    ASSERT_TRUE(QFile(dir.filePath(QString::fromStdString(name))).open(QIODevice::WriteOnly));
    const std::string temp = platform::TemporaryName(name, 1530);
    const int fd = ::open((folder + "/" + temp).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    EXPECT_GE(fd, 0) << temp.size() << " bytes: " << std::strerror(errno);
    if (fd >= 0)
        ::close(fd);
}

TEST(TemporaryName, FitsWhenASaveIsToldOfVfatsLimit)
{
    QTemporaryDir dir;
    const QString name(250, QLatin1Char('n'));
    const QString path = dir.filePath(name);
    ASSERT_TRUE(platform::WriteFileAtomically(path, "old"));
    const ino_t before = InfoOf(path).st_ino;

    QString problem;
    const int status = WriteInAChild(
        Writer::UnderVfatsNameLimit,
        [&](QString* said) { return platform::WriteFileAtomically(path, "new", said); }, &problem);

    ASSERT_NE(status, 2) << "the child could not be traced";
    EXPECT_EQ(status, 0) << problem.toStdString();
    EXPECT_EQ(BytesOf(path), "new");
    // Replaced by the temporary, not written in place.
    EXPECT_NE(InfoOf(path).st_ino, before);
    EXPECT_EQ(NamesIn(dir.path()), QStringList{name});
}

} // namespace
