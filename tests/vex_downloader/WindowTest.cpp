/*
 * Drives the downloader window against the simulated bootloader and a fake port list. Before a
 * port is open only the port controls work. Opening a port sends V and shows the version as plain
 * text along with the control bar; opening again closes the port. The tests also cover reading
 * replies byte by byte or after an endless line, the open-error box, the erase-mode reply and the
 * port list following plugs and unplugs. The last test covers remembering the chosen file in
 * vex_conf.ini.
 */
#include "DownloaderTestBase.h"

#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace {

using PortWindow = DownloaderOnSim;

TEST_F(PortWindow, StartsWithOnlyThePortControlsUsable)
{
    // Builds the window without opening a port.
    MakeWindow();
    EXPECT_EQ(window->windowTitle(), "Vex_Downloader");
    EXPECT_EQ(Ports()->count(), 1);
    EXPECT_EQ(Ports()->currentText(), "ttyUSB0");
    EXPECT_TRUE(Action("actionOpen")->isEnabled());
    EXPECT_FALSE(Action("actionOpen")->isChecked());
    EXPECT_FALSE(window->findChild<QMenu*>("menuControl")->menuAction()->isVisible());
    // The language menu stays hidden even though its actions exist and are tested below.
    EXPECT_FALSE(window->findChild<QMenu*>("menuLanguage")->menuAction()->isVisible());
    EXPECT_TRUE(ControlBar()->isHidden());
    EXPECT_FALSE(Path()->isEnabled());
    EXPECT_FALSE(window->findChild<QPushButton*>("pushButtonBrowser")->isEnabled());
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_FALSE(Action("actionDownload")->icon().isNull());
    EXPECT_FALSE(Action("actionEnter_Erase_Mode")->icon().isNull());
}

TEST_F(PortWindow, OpeningAsksForTheVersionAndShowsTheControls)
{
    // The reply has text before "VEX" and markup in the version. The label is expected to show
    // only the text after "version: ", with the tags as literal characters.
    sim->SetVersionReply("boot> VEX firmware version: Morvel_<b>2.1</b>\r\n");
    OpenPort();
    EXPECT_EQ(VersionLabel()->text(), "Morvel_<b>2.1</b>");
    EXPECT_EQ(VersionLabel()->textFormat(), Qt::PlainText);
    // Opening sends only the version command and no records.
    EXPECT_EQ(sim->Commands(), "V");
    EXPECT_EQ(sim->BurstCount(), 0u);
    EXPECT_TRUE(window->findChild<QMenu*>("menuControl")->menuAction()->isVisible());
    EXPECT_FALSE(ControlBar()->isHidden());
    EXPECT_TRUE(Action("actionDownload")->isEnabled());
    EXPECT_TRUE(Path()->isEnabled());

    // Triggering Open a second time closes the port and hides the controls again.
    Trigger("actionOpen");
    EXPECT_FALSE(window->Device()->isOpen());
    EXPECT_TRUE(VersionLabel()->text().isEmpty());
    EXPECT_TRUE(ControlBar()->isHidden());
    EXPECT_FALSE(Path()->isEnabled());
}

TEST_F(PortWindow, AVersionSentByteByByteIsReadWhole)
{
    // Each reply byte arrives on its own, so the version line has to be put together over many
    // reads.
    sim->SetSplitReplies(true);
    OpenPort();
    EXPECT_EQ(VersionLabel()->text(), "Morvel_BL_1.02");
}

TEST_F(PortWindow, AnEndlessLineIsDroppedWithoutHarm)
{
    // 20000 bytes without a line end come before the real version line, which must still be read
    // intact.
    sim->SetVersionReply(std::string(20000, 'A') + "\rVEX firmware version: Morvel_after\r\n");
    OpenPort();
    EXPECT_EQ(VersionLabel()->text(), "Morvel_after");
}

TEST_F(PortWindow, LanguageActionsWithoutTranslationsKeepTheTexts)
{
    MakeWindow();
    Trigger("actionChinese");
    Trigger("actionEnglish");
    EXPECT_EQ(window->windowTitle(), "Vex_Downloader");
    EXPECT_EQ(Action("actionDownload")->text(), "Download");
}

TEST_F(PortWindow, APortThatCannotBeOpenedShowsTheErrorBox)
{
    // A device node that is no serial port: a folder.
    sys.AddTty(QStringLiteral("ttyUSB5"), QStringLiteral("ftdi_sio"), sys.sysRoot());
    MakeWindow();
    Ports()->setCurrentText(QStringLiteral("ttyUSB5"));
    Trigger("actionOpen");
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].title, "Error");
    EXPECT_EQ(prompt.Messages()[0].text, "Open serialport fail...");
    EXPECT_FALSE(Action("actionOpen")->isChecked());
    EXPECT_TRUE(ControlBar()->isHidden());
}

TEST_F(PortWindow, EraseModeReplyAsksForAReplug)
{
    OpenPort();
    Trigger("actionEnter_Erase_Mode");
    // The reply comes from the simulator asynchronously, so the test waits for output before
    // checking it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Output().isEmpty(); }, 30000));
    EXPECT_EQ(Output(),
              "Enter FLASH erase mode OK!\nIn order to erase successfully, please replug the serial port.");
    // The replug request is shown in red, which the document's HTML carries as #ff0000.
    EXPECT_TRUE(OutputView()->toHtml().contains("color:#ff0000"));
    // V comes from opening the port and T from the erase-mode action.
    EXPECT_EQ(sim->Commands(), "VT");
}

TEST_F(PortWindow, PortsComingAndGoingRefreshTheList)
{
    // With the only port unplugged before the window exists, the list starts empty and Open is
    // disabled.
    Unplug(QStringLiteral("ttyUSB0"));
    MakeWindow();
    EXPECT_EQ(Ports()->count(), 0);
    EXPECT_FALSE(Action("actionOpen")->isEnabled());

    // The new port uses the existing pty slave as its device node. The window picks it up without
    // any user action.
    sys.AddTty(QStringLiteral("ttyUSB1"), QStringLiteral("ftdi_sio"),
               QString::fromStdString(pty.slavePath()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Ports()->count() == 1; }, 30000));
    EXPECT_EQ(Ports()->currentText(), "ttyUSB1");
    EXPECT_TRUE(Action("actionOpen")->isEnabled());

    Unplug(QStringLiteral("ttyUSB1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Ports()->count() == 0; }, 30000));
    EXPECT_FALSE(Action("actionOpen")->isEnabled());
}

TEST_F(PortWindow, TheOpenPortGoingAwayClosesIt)
{
    OpenPort();
    sys.AddTty(QStringLiteral("ttyUSB1"), QStringLiteral("ftdi_sio"),
               QString::fromStdString(pty.slavePath()));
    // A second entry for the same pty appears alongside the open one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Ports()->count() == 2; }, 30000));
    // Unplugging a port that is not the open one leaves the open port untouched.
    Unplug(QStringLiteral("ttyUSB1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Ports()->count() == 1; }, 30000));
    EXPECT_TRUE(Action("actionOpen")->isChecked());
    EXPECT_TRUE(window->Device()->isOpen());

    Unplug(QStringLiteral("ttyUSB0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Action("actionOpen")->isChecked(); }, 30000));
    EXPECT_FALSE(window->Device()->isOpen());
    EXPECT_EQ(Output(), "The device maybe disconnect from the PC, please check it and retry.");
    EXPECT_TRUE(ControlBar()->isHidden());
    EXPECT_FALSE(window->findChild<QMenu*>("menuControl")->menuAction()->isVisible());
    EXPECT_FALSE(Action("actionOpen")->isEnabled());
}

TEST_F(PortWindow, TheChosenFileIsRememberedAndCancelKeepsIt)
{
    // Seeds the file the last session would have left in the settings.
    QSettings(app.file("vex_conf.ini"), QSettings::IniFormat).setValue("LastFile", "/old/image.S");
    OpenPort();
    EXPECT_EQ(Path()->text(), "/old/image.S");

    prompt.AnswerFile(VexData("image25.S"));
    QTest::mouseClick(window->findChild<QPushButton*>("pushButtonBrowser"), Qt::LeftButton);
    EXPECT_EQ(prompt.FileCaptions(), QStringList{"Select S file"});
    EXPECT_EQ(Path()->text(), VexData("image25.S"));

    // An empty answer acts as Cancel, and the path stays as it was.
    prompt.AnswerFile(QString());
    QTest::mouseClick(window->findChild<QPushButton*>("pushButtonBrowser"), Qt::LeftButton);
    EXPECT_EQ(Path()->text(), VexData("image25.S"));
    // Destroying the window is expected to write the current path to LastFile.
    window.reset();
    EXPECT_EQ(QSettings(app.file("vex_conf.ini"), QSettings::IniFormat).value("LastFile").toString(),
              VexData("image25.S"));
}

} // namespace
