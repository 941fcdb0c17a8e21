// A document path that names no document file (a FIFO, a device, a folder, a missing or an
// oversized file) is refused at once with its message, whether chosen or remembered.
#include "config_editor/window/WindowFixture.h"
#include "support/UnusualPaths.h"

namespace {

struct SpecialLoad
{
    SpecialPath kind;
    const char* message;
};

class SpecialPathLoad : public WindowTest, public ::testing::WithParamInterface<SpecialLoad>
{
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
    ASSERT_TRUE(OpenWhileLoopRuns([&] { opened = window_->OpenFile(path); }));
    EXPECT_FALSE(opened);
    EXPECT_FALSE(guard.fired());
    EXPECT_TRUE(Status().contains(QString::fromLatin1(GetParam().message))) << Status().toStdString();
    EXPECT_EQ(Conf("LastFile").toString(), good);
    EXPECT_EQ(window_->windowTitle(), window_->BaseTitle());
}

TEST_P(SpecialPathLoad, RememberedDocumentIsRefusedAtStart)
{
    FifoGuard guard;
    const QString path = MakeSpecialPath(GetParam().kind, app_.path(), QStringLiteral("named.xml"));
    guard.Watch(path);
    WriteConf("LastFile", path);
    ASSERT_TRUE(OpenWhileLoopRuns([&] { Start(); }));
    EXPECT_FALSE(guard.fired());
    EXPECT_FALSE(window_->IsDocumentLoaded());
    EXPECT_TRUE(Status().contains(QString::fromLatin1(GetParam().message))) << Status().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Paths, SpecialPathLoad,
                         ::testing::Values(SpecialLoad{SpecialPath::Fifo, "The file doesn't exist!"},
                                           SpecialLoad{SpecialPath::DevZero, "The file doesn't exist!"},
                                           SpecialLoad{SpecialPath::Folder, "The file doesn't exist!"},
                                           SpecialLoad{SpecialPath::Missing, "The file doesn't exist!"},
                                           SpecialLoad{SpecialPath::OverLimit, "The file is too big!"}),
                         [](const auto& info) { return std::string(SpecialPathName(info.param.kind)); });

} // namespace
