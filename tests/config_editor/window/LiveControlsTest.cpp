// Every visible, enabled action and button of the editor answers, with and without a document.
#include "support/LiveControls.h"
#include "config_editor/window/WindowFixture.h"

#include <QFile>
#include <QTest>

namespace {

QByteArray Data(const char* name)
{
    QFile file(QStringLiteral(NIMBO_WINDOW_TEST_DATA "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

class EditorLiveControls : public WindowTest, public ::testing::WithParamInterface<bool>
{
protected:
    EditorLiveControls()
    {
        fakeDocument_ = false;
        app_.write("toolchain/MORVEL_eeprom.c", Data("MORVEL_eeprom.c"));
        WriteConf("Morvel_Environment", app_.file("toolchain"));
        WriteConf("Nimbo_Solution", "NimboC");
    }
};

TEST_P(EditorLiveControls, NothingVisibleIsDead)
{
    const bool loaded = GetParam();
    WriteConf("LastFile", loaded ? Doc("panel.xml", Data("Panel.xml")) : app_.file("absent.xml"));
    Start();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    ASSERT_EQ(window_->IsDocumentLoaded(), loaded) << Status().toStdString();
    EXPECT_EQ(DeadControls(window_.get()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(States, EditorLiveControls, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "DocumentLoaded" : "NoDocument";
                         });

} // namespace
