// Every visible, enabled action and button of the editor answers, with and without a document.
#include "support/LiveControls.h"
#include "config_editor/window/WindowFixture.h"

#include <QFile>
#include <QTest>

namespace {

// Reads a file from the NIMBO_WINDOW_TEST_DATA folder; a failed open is only an EXPECT, so the
// test goes on with empty data and fails later at the load check.
QByteArray Data(const char* name)
{
    QFile file(QStringLiteral(NIMBO_WINDOW_TEST_DATA "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

class EditorWindow : public WindowTest
{
protected:
    EditorWindow()
    {
        // Uses the real document model rather than the fake one.
        fakeDocument_ = false;
        // The eeprom source is copied into the temp program folder, and the configuration points
        // the toolchain setting at that folder, so the window reads it from there.
        app_.write("toolchain/MORVEL_eeprom.c", Data("MORVEL_eeprom.c"));
        WriteConf("Morvel_Environment", app_.file("toolchain"));
        WriteConf("Nimbo_Solution", "NimboC");
    }
};

class EditorLiveControls : public EditorWindow, public ::testing::WithParamInterface<bool>
{
};

TEST_P(EditorLiveControls, NothingVisibleIsDead)
{
    const bool loaded = GetParam();
    // With false, LastFile names a file that is never written, so the window starts without a
    // document.
    WriteConf("LastFile", loaded ? Doc("panel.xml", Data("Panel.xml")) : app_.file("absent.xml"));
    Start();
    window_->show();
    // DeadControls runs only once the window is really exposed, so the controls it visits are
    // actually shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    ASSERT_EQ(window_->IsDocumentLoaded(), loaded) << Status().toStdString();
    EXPECT_EQ(DeadControls(window_.get()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(States, EditorLiveControls, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "DocumentLoaded" : "NoDocument";
                         });

// Every entry a context menu offers enabled opens its dialog or asks its question.
struct MenuEntryCase
{
    const char* name;
    // A pointer to member picks the table out of whichever form the window built.
    QTableWidget* Ui::NimboConfigClass::*table;
    const char* entry;
    // When false, the current cell is cleared so the entry must be enabled without any selection.
    bool current; // a current cell in the table
};

class EditorMenuEntries : public EditorWindow, public ::testing::WithParamInterface<MenuEntryCase>
{
};

TEST_P(EditorMenuEntries, AnEnabledEntryDoesSomethingVisible)
{
    const MenuEntryCase& c = GetParam();
    WriteConf("LastFile", Doc("panel.xml", Data("PanelWithButtons.xml")));
    Start();
    ASSERT_TRUE(window_->IsDocumentLoaded()) << Status().toStdString();
    QTableWidget* table = ui()->*c.table;
    if (c.current) {
        // A current cell needs at least one cell, so the sample document must fill this table.
        ASSERT_GT(table->rowCount() * table->columnCount(), 0);
    }
    // (-1, -1) clears the current cell; (0, 0) makes the top-left cell current.
    table->setCurrentCell(c.current ? 0 : -1, c.current ? 0 : -1);
    bool opened = false;
    OnModal modal([&](QWidget* widget) {
        opened = true;
        widget->close();
    });
    // Answers are set before the signal because the menu and any question appear while the emit is
    // still running.
    prompt_.AnswerMenu(QString::fromLatin1(c.entry));
    // Cancel answers any question, so it is shown without changing the document.
    prompt_.AnswerButton(QMessageBox::Cancel);
    emit table->customContextMenuRequested(QPoint(2, 2));
    ASSERT_FALSE(prompt_.Menus().isEmpty());
    EXPECT_TRUE(prompt_.Menus().last().IsEnabled(QString::fromLatin1(c.entry)));
    // The entry passes if it opened some modal widget or showed at least one message.
    EXPECT_TRUE(opened || !prompt_.Messages().isEmpty());
}

using Form = Ui::NimboConfigClass;
INSTANTIATE_TEST_SUITE_P(
    Menus, EditorMenuEntries,
    ::testing::Values(MenuEntryCase{"PinXQuickFill", &Form::tablepinX, "Quick Fill", false},
                      MenuEntryCase{"PinYQuickFill", &Form::tablepinY, "Quick Fill", false},
                      MenuEntryCase{"OptionAddNew", &Form::tableXMethod, "Add New", false},
                      MenuEntryCase{"OptionEdit", &Form::tableXMethod, "Edit", false},
                      MenuEntryCase{"OptionRemove", &Form::tableXMethod, "Remove", true},
                      MenuEntryCase{"ButtonAddNew", &Form::tableWidgetButtonConnection, "Add New", false},
                      MenuEntryCase{"ButtonEdit", &Form::tableWidgetButtonConnection, "Edit", false},
                      MenuEntryCase{"ButtonRemove", &Form::tableWidgetButtonConnection, "Remove", true},
                      MenuEntryCase{"ButtonOptionAddNew", &Form::tableWidgetButtonOption, "Add New", false},
                      MenuEntryCase{"EepromAddNew", &Form::tableWidgetEEPRom, "Add New", false},
                      MenuEntryCase{"EepromRemove", &Form::tableWidgetEEPRom, "Remove", true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
