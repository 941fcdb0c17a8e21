// The user and I2C command panels against the simulated bridge: what each control sends and
// what its answer shows.
#include "ConsoleFixture.h"

#include "device/TuneInitDevice.h"
#include "qtlib/DisplayView.h"
#include "qtlib/SingleDebugScenes.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>

namespace {

using Strings = std::vector<std::string>;

class KelvanePanels : public ConsoleFixture
{
protected:
    // Commands logged from index first on; empty when first is at or past the end.
    Strings CommandsFrom(size_t first) const
    {
        const Strings all = sim.CommandTexts();
        return first < all.size() ? Strings(all.begin() + long(first), all.end()) : Strings();
    }

    // Opens and waits for the mode command: user "#", or I2C "@" after switching.
    void OpenInMode(bool i2c)
    {
        OpenToUserMode();
        ASSERT_TRUE(Waits([&] { return !sim.CommandTexts().empty() && sim.CommandTexts().back() == "#"; }));
        if (i2c) {
            window->ui.actionI2CMode->trigger();
            ASSERT_TRUE(Waits([&] { return sim.CommandTexts().back() == "@"; }));
        }
    }

    // Everything the window wrote before now has reached the bridge; the marker is not returned.
    Strings SentSince(size_t first)
    {
        // Counts across every call in the process, so each marker is new: "~1", "~2", and so on.
        static int mark = 0;
        const std::string text = "~" + std::to_string(++mark);
        // The marker goes out after all earlier writes, so seeing it logged means they arrived
        // first.
        window->Device()->SendCommand(text.c_str());
        Strings sent;
        // The wait's result is not checked; if the marker never shows, the erase below finds no
        // marker and keeps the whole list.
        Waits([&] {
            sent = CommandsFrom(first);
            return std::find(sent.begin(), sent.end(), text) != sent.end();
        });
        // Drops the marker and anything logged after it.
        sent.erase(std::find(sent.begin(), sent.end(), text), sent.end());
        return sent;
    }

    // Waits for text to appear in the window's log browser.
    bool LogShows(const QString& text)
    {
        return Waits([&] { return window->ui.textBrowser->toPlainText().contains(text); });
    }

    QString Log() const { return window->ui.textBrowser->toPlainText(); }
};

// One table button: its row and label, the commands it must send, the log lines it must show and
// one it must not.
struct ButtonCase
{
    const char* name;
    bool i2c;
    int row;
    const char* text;
    Strings commands;
    std::vector<QString> shown; // in the log
    // Empty means nothing is checked as absent.
    QString notShown;
    bool scene = false; // the answer is drawn instead
};

class PanelButton : public KelvanePanels, public ::testing::WithParamInterface<ButtonCase>
{
};

TEST_P(PanelButton, SendsItsCommandsAndItsAnswerIsShown)
{
    const ButtonCase& c = GetParam();
    OpenInMode(c.i2c);
    QTableWidget* table = c.i2c ? window->ui.tableI2cFunctions : window->ui.tableUserFunctions;
    // The I2C table has 3 rows and the user table 10.
    ASSERT_EQ(table->rowCount(), c.i2c ? 3 : 10);
    // Each row's button sits in column 0.
    auto* button = qobject_cast<QPushButton*>(table->cellWidget(c.row, 0));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), c.text);
    ASSERT_TRUE(button->isVisible());

    // Cleared so the lines checked come from this click only.
    window->ui.textBrowser->clear();
    // The count of commands logged so far; SentSince returns those after it.
    const size_t before = sim.QuietCommandCount();
    QTest::mouseClick(button, Qt::LeftButton);
    for (const QString& text : c.shown) {
        // On failure, prints the missing text and the whole log.
        EXPECT_TRUE(LogShows(text)) << text.toStdString() << " not in: " << Log().toStdString();
    }
    // Answers drawn as a single debug scene are checked through the view's current scene.
    if (c.scene) {
        EXPECT_TRUE(Waits([&] {
            return bool(boost::dynamic_pointer_cast<morvel_gui_qtlib::SingleDebugScene>(
                window->View()->CurrentScene()));
        }));
    }
    // Checked after the answers are seen, so every command the click caused has been sent.
    EXPECT_EQ(SentSince(before), c.commands);
    if (!c.notShown.isEmpty()) {
        EXPECT_FALSE(Log().contains(c.notShown));
    }
}

// The five checks the CRC result must list; "Fail" must not appear.
const QString kOk[] = {"Boot CRC : OK!", "APP FW : OK!", "EEPROM Config : OK!", "EEPROM Offset : OK!",
                       "EEPROM Pattern : OK!"};

// ReadBootloaderInfo is the only I2C case that sends several commands, and ReadButtonRawData the
// only case whose answer is drawn rather than logged.
INSTANTIATE_TEST_SUITE_P(
    Console, PanelButton,
    ::testing::Values(
        ButtonCase{"ReadEeprom", false, 0, "Read EEPRom", {"e"}, {"+00000 : 00 01", "+00048 : 30 31"}, {}},
        ButtonCase{"ReadButtons", false, 1, "Read Buttons", {"K"}, {"1,0,1,0,0,0,0,1"}, "0,0,0,0,0,0,0,0"},
        ButtonCase{"ReadButtonRawData",
                   false,
                   2,
                   "Read Button Raw Data",
                   {"b", "s0", "s8", "u3", "uB", "uD"},
                   {},
                   {},
                   true},
        ButtonCase{"CheckMasterVersion",
                   false,
                   3,
                   "Check Master Version",
                   {"v"},
                   {"Master version: I2C master for Nimbo Morvel 168 BV8.2"},
                   {}},
        ButtonCase{"CheckSlaveVersion",
                   false,
                   4,
                   "Check Slave Customer Version",
                   {"a"},
                   {"Slave version: NB_1.05"},
                   {}},
        ButtonCase{"CheckSlaveCrc", false, 5, "Check Slave FW CRC / FW Version", {"m"}, {"5A A5"}, {}},
        ButtonCase{"ReadStructVersion",
                   false,
                   6,
                   "Read EEPRom Structure Version From App.",
                   {"Z"},
                   {"The eeprom structure version: 0x15"},
                   {}},
        ButtonCase{
            "ReadProjectInformation", false, 7, "Read Project Information", {"+"}, {"00 01 02", "4C 4D"}, {}},
        ButtonCase{"ReadCrcChecksum",
                   false,
                   8,
                   "Read CRC Checksum Result",
                   {"!"},
                   {kOk[0], kOk[1], kOk[2], kOk[3], kOk[4]},
                   "Fail"},
        ButtonCase{"ResetPulse", false, 9, "Reset Pulse", {"k"}, {}, {}},
        ButtonCase{"ResetPolarity", true, 0, "Reset Polarity", {"p"}, {}, {}},
        ButtonCase{"ReadBootloaderInfo",
                   true,
                   1,
                   "Read Bootloader Info",
                   {"#", "q", "@", "m5D", "b", "m5C", "k"},
                   {"Bootloader information: 00 01 02 48"},
                   {}},
        ButtonCase{"SendReset", true, 2, "Send Reset", {"k"}, {}, {}}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST_F(KelvanePanels, I2cWriteThenReadReturnsTheWrittenValue)
{
    OpenInMode(true);
    // Address 18 and value 255 are sent in hex as "w12FF"; reading 1 byte from 18 sends "r1201".
    window->ui.spinWriteSlaveAddress->setValue(18);
    window->ui.spinWriteSlaveValue->setValue(255);
    // The value spin box must accept 255 for the write below to send FF.
    EXPECT_EQ(window->ui.spinWriteSlaveValue->value(), 255);
    window->ui.spinReadSlaveAddress->setValue(18);
    window->ui.spinReadSlaveLength->setValue(1);
    const size_t before = sim.QuietCommandCount();
    QTest::mouseClick(window->ui.buttonWriteSlave, Qt::LeftButton);
    QTest::mouseClick(window->ui.buttonReadSlave, Qt::LeftButton);
    EXPECT_TRUE(LogShows("Read register content: FF"));
    EXPECT_EQ(SentSince(before), (Strings{"w12FF", "r1201"}));
    EXPECT_EQ(log.Count("Write to slave"), 1);
    EXPECT_EQ(log.Count("Read from slave"), 1);
}

TEST_F(KelvanePanels, RegisterBitIsSetReadBackAndCleared)
{
    OpenInMode(false);
    // Register 10 goes out in hex: "sA" to set, "uA" to clear, each followed by an "R" read-back.
    window->ui.spinRegister->setValue(10);
    size_t before = sim.QuietCommandCount();
    QTest::mouseClick(window->ui.buttonSetRegister, Qt::LeftButton);
    EXPECT_TRUE(LogShows("H:00000100 L:00000000"));
    EXPECT_EQ(SentSince(before), (Strings{"sA", "R"}));

    before = sim.QuietCommandCount();
    QTest::mouseClick(window->ui.buttonClearRegister, Qt::LeftButton);
    EXPECT_TRUE(LogShows("H:00000000 L:00000000"));
    EXPECT_EQ(SentSince(before), (Strings{"uA", "R"}));

    before = sim.QuietCommandCount();
    QTest::mouseClick(window->ui.buttonReadRegister, Qt::LeftButton);
    EXPECT_EQ(SentSince(before), (Strings{"R"}));
}

TEST_F(KelvanePanels, ModeSettingsSendTheComboTexts)
{
    OpenInMode(false);
    // Every combo in the user panel must be fixed, so only listed texts can be sent.
    for (QComboBox* combo : window->ui.userPanel->findChildren<QComboBox*>()) {
        EXPECT_FALSE(combo->isEditable()) << combo->objectName().toStdString();
    }
    // High "3" and low "F" are sent together as "W3F".
    window->ui.comboIntWidthHigh->setCurrentText("3");
    window->ui.comboIntWidthLow->setCurrentText("F");
    window->ui.comboIntMode->setCurrentText("0A");
    window->ui.comboPowerMode->setCurrentText("07");
    const size_t before = sim.QuietCommandCount();
    QTest::mouseClick(window->ui.buttonIntWidthSet, Qt::LeftButton);
    EXPECT_TRUE(LogShows("INT width register: 3F"));
    QTest::mouseClick(window->ui.buttonSetIntMode, Qt::LeftButton);
    EXPECT_TRUE(LogShows("INT mode register: 0A"));
    QTest::mouseClick(window->ui.buttonSetPowerMode, Qt::LeftButton);
    EXPECT_TRUE(LogShows("Power mode register: 07"));
    EXPECT_EQ(SentSince(before), (Strings{"W3F", "M0A", "P07"}));
}

} // namespace
