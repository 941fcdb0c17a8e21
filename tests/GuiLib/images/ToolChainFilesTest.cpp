// The files the tool chain and the tuning export read (MORVEL_eeprom.c, the pattern document, the
// images to merge) refuse what is no file of their kind at once, with the event loop turning: a
// FIFO, a device, a folder, a missing or an oversized file, a socket, a link loop, an unreadable
// file.
#include "images/ConfSettings.h"
#include "images/EepromDefines.h"
#include "images/ImageMerge.h"
#include "images/TuningExport.h"

#include "support/LoopGaps.h"
#include "support/TempAppDir.h"
#include "support/UnusualPaths.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

using namespace morvel_gui;

namespace {

QString Data(const QString& name)
{
    return QString::fromLatin1(IMAGES_TEST_DATA) + QLatin1Char('/') + name;
}

// The reader under test, given the folder of the program's settings and the special path in
// place of its file; true when it took the file.
struct ReaderCase
{
    const char* name;
    std::function<bool(const TempAppDir& app, SpecialPath kind)> read;
};

void SetToolChainFolder(const QString& folder)
{
    QSettings conf(ConfFilePath(), QSettings::IniFormat);
    conf.setValue(QString::fromLatin1(conf_keys::kMorvelEnvironment), folder);
}

// A tool-chain folder whose MORVEL_eeprom.c is the special path.
void SpecialSource(const TempAppDir& app, SpecialPath kind)
{
    QDir().mkpath(app.file("chain"));
    PlaceSpecialPath(kind, app.file("chain"), QStringLiteral("MORVEL_eeprom.c"));
    SetToolChainFolder(app.file("chain"));
}

std::string Local8(const QString& path)
{
    return path.toLocal8Bit().toStdString();
}

class ToolChainFiles : public ::testing::TestWithParam<std::tuple<ReaderCase, SpecialPath>>
{
protected:
    TempAppDir app_;
};

TEST_P(ToolChainFiles, AreRefusedWithoutWaiting)
{
    const SpecialPath kind = std::get<1>(GetParam());
    FifoGuard guard;
    if (kind == SpecialPath::Fifo) {
        guard.Watch(app_.file("chain/MORVEL_eeprom.c"));
        guard.Watch(app_.file("special"));
    }
    bool taken = true;
    LoopGaps gaps;
    ASSERT_TRUE(OpenWhileLoopRuns([&] {
        std::optional<FileAccessAsNobody> nobody;
        if (kind == SpecialPath::Unreadable)
            nobody.emplace();
        taken = std::get<0>(GetParam()).read(app_, kind);
    }));
    EXPECT_LT(gaps.Longest(), 5000);
    EXPECT_FALSE(taken);
    EXPECT_FALSE(guard.fired());
    EXPECT_FALSE(QFile::exists(app_.file("out")));
}

const ReaderCase kReaders[] = {
    {"EepromSourceOfTheEditor",
     [](const TempAppDir& app, SpecialPath kind) {
         SpecialSource(app, kind);
         return ReadEepromSource([](const EepromDefine&) {});
     }},
    {"EepromSourceOfSaveAndApply",
     [](const TempAppDir& app, SpecialPath kind) {
         SpecialSource(app, kind);
         return ApplyTuningToXml(Local8(Data("tuning/document.xml")), {{"GAIN", "5"}},
                                 Local8(app.file("out")));
     }},
    {"PatternOfSaveAndApply",
     [](const TempAppDir& app, SpecialPath kind) {
         SetToolChainFolder(Data("tuning"));
         const QString pattern = PlaceSpecialPath(kind, app.path(), QStringLiteral("special"));
         return ApplyTuningToXml(Local8(pattern), {{"GAIN", "5"}}, Local8(app.file("out")));
     }},
    {"FirstImageToMerge",
     [](const TempAppDir& app, SpecialPath kind) {
         const QString image = PlaceSpecialPath(kind, app.path(), QStringLiteral("special"));
         return MergeImageFiles(Local8(image).c_str(), Local8(Data("merge/second.mrv")).c_str(),
                                Local8(app.file("out")).c_str());
     }},
    {"SecondImageToMerge",
     [](const TempAppDir& app, SpecialPath kind) {
         const QString image = PlaceSpecialPath(kind, app.path(), QStringLiteral("special"));
         return MergeImageFiles(Local8(Data("merge/first.mrv")).c_str(), Local8(image).c_str(),
                                Local8(app.file("out")).c_str());
     }},
};

INSTANTIATE_TEST_SUITE_P(
    Readers, ToolChainFiles,
    ::testing::Combine(::testing::ValuesIn(kReaders),
                       ::testing::Values(SpecialPath::Fifo, SpecialPath::DevZero, SpecialPath::Folder,
                                         SpecialPath::Missing, SpecialPath::OverLimit, SpecialPath::Socket,
                                         SpecialPath::LinkLoop, SpecialPath::Unreadable)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + SpecialPathName(std::get<1>(info.param));
    });

// The size limit of the source: a file of exactly the limit is read, one byte more is not.
TEST(EepromSourceLimit, TakesItsLimitAndNotAByteMore)
{
    TempAppDir app;
    const QByteArray line = "\t#define EEP_TP_STRUCTURE 12\n";
    QByteArray text = line;
    text += QByteArray(int(kMaxEepromSourceBytes) - text.size(), ' ');
    app.write("chain/MORVEL_eeprom.c", text);
    SetToolChainFolder(app.file("chain"));
    int defines = 0;
    EXPECT_TRUE(ReadEepromSource([&defines](const EepromDefine&) { ++defines; }));
    EXPECT_EQ(defines, 1);
    app.write("chain/MORVEL_eeprom.c", text + ' ');
    EXPECT_FALSE(ReadEepromSource([](const EepromDefine&) {}));
}

} // namespace
