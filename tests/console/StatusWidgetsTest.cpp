/*
 * Builds the status widgets into a main window and checks their captions, tooltip, style and
 * heartbeat. The first build uses short captions such as M-Ver. and Y-Ch. ResetVersionLabels
 * switches to the longer M-Version form. The setters place the reported value inside colored font
 * tags.
 */
#include "console/StatusWidgets.h"

#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

struct StatusFixture : ::testing::Test
{
    StatusFixture() { status.Build(&window); }
    QMainWindow window;
    StatusWidgets status;
};

TEST_F(StatusFixture, FirstShownWithShortCaptions)
{
    // All of these labels are created by Build in the fixture constructor.
    EXPECT_EQ(status.labelReady->text(), "Ready");
    EXPECT_EQ(status.labelMasterVersion->text(),
              "<FONT COLOR=green>M-Ver.: </FONT><FONT COLOR=steelblue> </FONT>");
    EXPECT_EQ(status.labelElectrodesY->text(),
              "<FONT COLOR=green>Y-Ch.: </FONT><FONT COLOR=steelblue> </FONT>");
    EXPECT_TRUE(status.labelEepromVersion->toolTip().startsWith("Read Eeprom Struct Version"));
    // The heartbeat bar hides its percentage text and runs up to 100.
    EXPECT_FALSE(status.progressHeartbeat->isTextVisible());
    EXPECT_EQ(status.progressHeartbeat->maximum(), 100);
    EXPECT_EQ(status.buttonOverflow->text(), "Overflow");
    EXPECT_EQ(status.buttonOverflow->styleSheet(), "color:green; border-style:flat");
    EXPECT_EQ(status.buttonOverflow->shortcut(), QKeySequence("Ctrl+Alt+C"));
}

TEST_F(StatusFixture, ResetAndReportedValues)
{
    status.ResetVersionLabels();
    EXPECT_EQ(status.labelMasterVersion->text(),
              "<FONT COLOR=green>M-Version: </FONT><FONT COLOR=steelblue> </FONT>");
    // The channel label after reset has an opening value tag but no space and no closing tag,
    // unlike the version labels.
    EXPECT_EQ(status.labelElectrodesX->text(), "<FONT COLOR=green>X-Ch.: </FONT><FONT COLOR=steelblue>");
    status.SetMasterVersion("8.2");
    EXPECT_EQ(status.labelMasterVersion->text(),
              "<FONT COLOR=green>M-Version: </FONT><FONT COLOR=steelblue>8.2</FONT>");
    status.SetSlaveVersion("<b>");
    // The value is HTML-escaped, so <b> shows as text instead of turning on bold.
    EXPECT_EQ(status.labelSlaveVersion->text(),
              "<FONT COLOR=green>S-Version: </FONT><FONT COLOR=steelblue>&lt;b&gt;</FONT>");
    status.SetEepromVersion("15", false);
    // A false flag shows a red "error" whatever value was given, and true shows the value in
    // steelblue.
    EXPECT_EQ(status.labelEepromVersion->text(),
              "<FONT COLOR=green>E-Version: </FONT><FONT COLOR=red>error</FONT>");
    status.SetEepromVersion("15", true);
    EXPECT_EQ(status.labelEepromVersion->text(),
              "<FONT COLOR=green>E-Version: </FONT><FONT COLOR=steelblue>15</FONT>");
}

TEST_F(StatusFixture, OverflowAndHeartbeat)
{
    status.ShowOverflow();
    // ShowOverflow turns the button red with yellow text, and ClearOverflow restores the green
    // flat style it was built with.
    EXPECT_EQ(status.buttonOverflow->styleSheet(), "background:red; color:yellow; border-style:flat");
    status.ClearOverflow();
    EXPECT_EQ(status.buttonOverflow->styleSheet(), "color:green; border-style:flat");
    for (int i = 0; i < 100; ++i)
        status.Beat();
    // After 100 beats the value is 99 and the next beat wraps it to 0, so the bar never reaches
    // its maximum of 100.
    EXPECT_EQ(status.progressHeartbeat->value(), 99);
    status.Beat();
    EXPECT_EQ(status.progressHeartbeat->value(), 0);
}

} // namespace
