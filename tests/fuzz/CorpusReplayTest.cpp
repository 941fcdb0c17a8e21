// Every corpus file of every fuzz target, run through its target: what fuzzing found stays found.
#include "FuzzTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cctype>

#include <gtest/gtest.h>

namespace {

struct CorpusFile
{
    std::string target;
    QString path;
};

// One entry for each file in the corpus folder named after each registered target, sorted by name;
// a target without such a folder adds none, which EveryTargetHasSeeds reports.
std::vector<CorpusFile> AllCorpusFiles()
{
    std::vector<CorpusFile> files;
    for (const fuzz::Target& target : fuzz::Targets()) {
        const QDir dir(QStringLiteral(NIMBO_FUZZ_CORPUS_DIR "/") + QString::fromLatin1(target.name));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
            files.push_back(CorpusFile{target.name, dir.filePath(name)});
    }
    return files;
}

// Test names may hold only letters, digits and underscores, so every other byte becomes an
// underscore: target IntelHex with file seed-1.hex gives IntelHex_seed_1_hex. The unsigned char
// cast keeps isalnum defined for bytes above 127.
std::string TestName(const testing::TestParamInfo<CorpusFile>& info)
{
    std::string name = info.param.target + "_" + QFileInfo(info.param.path).fileName().toStdString();
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

class CorpusReplay : public testing::TestWithParam<CorpusFile>
{
};

// The file runs through each target whose name matches; a nonzero return fails the test.
TEST_P(CorpusReplay, RunsThroughItsTarget)
{
    QFile file(GetParam().path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    for (const fuzz::Target& target : fuzz::Targets())
        if (GetParam().target == target.name)
            EXPECT_EQ(target.entry(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())),
                      0);
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusReplay, testing::ValuesIn(AllCorpusFiles()), TestName);

TEST(Corpus, EveryTargetHasSeeds)
{
    for (const fuzz::Target& target : fuzz::Targets()) {
        const QDir dir(QStringLiteral(NIMBO_FUZZ_CORPUS_DIR "/") + QString::fromLatin1(target.name));
        EXPECT_FALSE(dir.entryList(QDir::Files).isEmpty()) << target.name;
    }
}

} // namespace
