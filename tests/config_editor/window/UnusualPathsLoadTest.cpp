// A document path that names no document file (a FIFO, a device, a folder, a socket, a link
// loop, an unreadable, a missing or an oversized file) is refused at once with a message that
// says what is wrong with it, whether chosen or remembered; so is a document whose parameter
// source in the tool-chain folder is no such file.
#include "config_editor/window/WindowFixture.h"
#include "support/LoopGaps.h"
#include "support/UnusualPaths.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace {

struct SpecialLoad
{
    SpecialPath kind;
    // The status line, with %1 for the path where it names the file.
    const char* message;
};

class SpecialPathLoad : public WindowTest, public ::testing::WithParamInterface<SpecialLoad>
{
protected:
    QString Message(const QString& path) const
    {
        const QString message = QString::fromLatin1(GetParam().message);
        return message.contains(QLatin1String("%1")) ? message.arg(path) : message;
    }
};

TEST_P(SpecialPathLoad, OpenIsRefusedWithoutWaiting)
{
    const QString good = Doc("good.xml", FakeDocument::Text("R48", "R48"));
    WriteConf("LastFile", good);
    Start();
    ASSERT_TRUE(window_->IsDocumentLoaded());
    FifoGuard guard;
    const QString path = MakeSpecialPath(GetParam().kind, app_.path(), QStringLiteral("named.xml"));
    guard.Watch(path);
    bool opened = true;
    ASSERT_TRUE(OpenWhileLoopRuns([&] {
        std::optional<FileAccessAsNobody> nobody;
        if (GetParam().kind == SpecialPath::Unreadable)
            nobody.emplace();
        opened = window_->OpenFile(path);
    }));
    EXPECT_FALSE(opened);
    EXPECT_FALSE(guard.fired());
    EXPECT_TRUE(Status().contains(Message(path))) << Status().toStdString();
    EXPECT_EQ(Conf("LastFile").toString(), good);
    EXPECT_EQ(window_->windowTitle(), window_->BaseTitle());
}

TEST_P(SpecialPathLoad, RememberedDocumentIsRefusedAtStart)
{
    if (GetParam().kind == SpecialPath::Unreadable)
        GTEST_SKIP() << "the start reads its settings as root; the open above covers the message";
    FifoGuard guard;
    const QString path = MakeSpecialPath(GetParam().kind, app_.path(), QStringLiteral("named.xml"));
    guard.Watch(path);
    WriteConf("LastFile", path);
    ASSERT_TRUE(OpenWhileLoopRuns([&] { Start(); }));
    EXPECT_FALSE(guard.fired());
    EXPECT_FALSE(window_->IsDocumentLoaded());
    EXPECT_TRUE(Status().contains(Message(path))) << Status().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SpecialPathLoad,
    ::testing::Values(
        SpecialLoad{SpecialPath::Fifo, "The file %1 is a FIFO (named pipe), not a regular file!"},
        SpecialLoad{SpecialPath::DevZero, "The file %1 is a device, not a regular file!"},
        SpecialLoad{SpecialPath::Folder, "The file %1 is a folder, not a regular file!"},
        SpecialLoad{SpecialPath::Socket, "The file %1 is a socket, not a regular file!"},
        SpecialLoad{SpecialPath::LinkLoop, "The file %1 is a symbolic link that loops back on itself!"},
        SpecialLoad{SpecialPath::Unreadable, "The file %1 cannot be read (Permission denied)!"},
        SpecialLoad{SpecialPath::Missing, "The file doesn't exist!"},
        SpecialLoad{SpecialPath::OverLimit, "The file is too big!"}),
    [](const auto& info) { return std::string(SpecialPathName(info.param.kind)); });

// MORVEL_eeprom.c of the tool-chain folder is read at every load of a document with EEPROM
// parameters, the first load at start included.
class SpecialEepromSource : public WindowTest, public ::testing::WithParamInterface<SpecialPath>
{
};

TEST_P(SpecialEepromSource, RefusesTheDocumentWithoutWaiting)
{
    fakeDocument_ = false;
    QFile panel(QStringLiteral(NIMBO_WINDOW_TEST_DATA "/PanelWithButtons.xml"));
    ASSERT_TRUE(panel.open(QIODevice::ReadOnly));
    WriteConf("LastFile", Doc("panel.xml", panel.readAll()));
    WriteConf("Nimbo_Solution", "NimboC");
    QDir().mkpath(app_.file("toolchain"));
    const QString source =
        PlaceSpecialPath(GetParam(), app_.file("toolchain"), QStringLiteral("MORVEL_eeprom.c"));
    WriteConf("Morvel_Environment", app_.file("toolchain"));
    FifoGuard guard;
    if (GetParam() == SpecialPath::Fifo)
        guard.Watch(source);

    LoopGaps gaps;
    ASSERT_TRUE(OpenWhileLoopRuns([&] { Start(); }));
    EXPECT_LT(gaps.Longest(), 5000);
    EXPECT_FALSE(guard.fired());
    EXPECT_FALSE(window_->IsDocumentLoaded());
    EXPECT_TRUE(Status().contains(
        QStringLiteral("Error: Read MORVEL_eeprom.c file fail! Please check your GCC environment!")))
        << Status().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sources, SpecialEepromSource,
                         ::testing::Values(SpecialPath::Fifo, SpecialPath::DevZero, SpecialPath::Folder,
                                           SpecialPath::OverLimit, SpecialPath::Socket,
                                           SpecialPath::LinkLoop),
                         [](const auto& info) { return std::string(SpecialPathName(info.param)); });

} // namespace
