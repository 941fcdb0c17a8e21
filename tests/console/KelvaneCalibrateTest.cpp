// Calibration and offset reading as the window runs them: the port is handed to the dialog
// and taken back once, and the bridge is put back into the mode.
#include "ConsoleFixture.h"

#include "Dialog/CalibrateDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QTest>

#include <algorithm>

namespace {

using morvel_gui::CalibrateDialog;
using Strings = std::vector<std::string>;

class KelvaneCalibrate : public ConsoleFixture
{
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        // Shortens the simulated panel's countdown step to 5 ms, so dialogs that count down reach
        // their closing text quickly.
        sim.WithPanel([](PanelPeer& panel) { panel.countdownStepMs = 5; });
    }

    // Brings the console to user mode, or to I2C mode when i2c is true, and waits until that
    // mode's command, "#" or "@", is the last one the bridge logged.
    void OpenInMode(bool i2c)
    {
        OpenToUserMode();
        // The emptiness check guards back(), which must not be called on an empty list.
        ASSERT_TRUE(Waits([&] { return !sim.CommandTexts().empty() && sim.CommandTexts().back() == "#"; }));
        if (i2c) {
            window->ui.actionI2CMode->trigger();
            ASSERT_TRUE(Waits([&] { return sim.CommandTexts().back() == "@"; }));
        }
    }

    // Returns the logged commands from index first on: with 7 logged and first 5 it gives the last
    // two, and a first at or past the end gives an empty list instead of a bad range.
    Strings CommandsFrom(size_t first) const
    {
        const Strings all = sim.CommandTexts();
        return first < all.size() ? Strings(all.begin() + long(first), all.end()) : Strings();
    }

    // Runs fn on the dialog once its label shows text.
    void OnDialogShowing(const QString& text, std::function<void(CalibrateDialog*)> fn)
    {
        OnModal([this, text, fn](QWidget* modal) {
            auto* dialog = qobject_cast<CalibrateDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // A wait that times out is recorded as a failure, but fn still runs on the dialog.
            EXPECT_TRUE(Waits([&] { return dialog->ui.label->text() == text; }));
            fn(dialog);
        });
    }
};

TEST_F(KelvaneCalibrate, CalibrationEndsWithOneCloseAndUserModeAgain)
{
    OpenInMode(false);
    const size_t before = sim.QuietCommandCount();
    // Starts true so the check below also fails when the callback never ran.
    bool linkedMeanwhile = true;
    OnDialogShowing("Calibrate successfully!", [&](CalibrateDialog* dialog) {
        linkedMeanwhile = window->ReadLinked();
        QTest::mouseClick(dialog->ui.pushButtonOK, Qt::LeftButton);
    });
    // The checks below are made after trigger returns, once the modal dialog has been handled;
    // linkedMeanwhile holds what the read link was while it showed.
    window->ui.actionCalibrate->trigger();
    EXPECT_FALSE(linkedMeanwhile);
    EXPECT_TRUE(window->ReadLinked());
    // Waits for five commands after the count before comparing the exact sequence.
    ASSERT_TRUE(Waits([&] { return CommandsFrom(before).size() >= 5; }));
    EXPECT_EQ(CommandsFrom(before), (Strings{"#", "#", "#z", "#q", "#"}));
    EXPECT_EQ(log.Count("Calibrate dialog start"), 1);
    EXPECT_EQ(log.Count("Calibrate dialog exit"), 1);
}

TEST_F(KelvaneCalibrate, OffsetReadingStartsInUserModeAndCopiesTheTable)
{
    OpenInMode(false);
    const size_t before = sim.QuietCommandCount();
    OnDialogShowing("Finish!", [&](CalibrateDialog* dialog) {
        QTest::mouseClick(dialog->ui.pushButtonCopy, Qt::LeftButton);
        QTest::mouseClick(dialog->ui.pushButtonOK, Qt::LeftButton);
    });
    window->ui.actionReadOffset->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().count(QLatin1Char('\n')), 383);
    ASSERT_TRUE(Waits([&] { return CommandsFrom(before).size() >= 5; }));
    EXPECT_EQ(CommandsFrom(before), (Strings{"#", "#", "v", "*", "#"}));
    EXPECT_EQ(log.Count("Read Offset"), 1);
}

TEST_F(KelvaneCalibrate, InI2cModeTheLinkIsHandedOverAndI2cModeReenteredAfterThePause)
{
    OpenInMode(true);
    bool linkedMeanwhile = true;
    QPointer<CalibrateDialog> shown;
    OnDialogShowing("Calibrate successfully!", [&](CalibrateDialog* dialog) {
        linkedMeanwhile = window->ReadLinked();
        shown = dialog;
        // Closes the dialog directly instead of pressing OK.
        dialog->close();
    });
    window->StartCalibrate();
    EXPECT_FALSE(linkedMeanwhile);
    // The guarded pointer is null, so the dialog was deleted after closing.
    EXPECT_TRUE(shown.isNull());
    EXPECT_TRUE(window->ReadLinked());
    ASSERT_TRUE(Waits([&] { return sim.CommandTexts().back() == "@"; }));
    const auto commands = sim.Commands();
    const auto close =
        std::find_if(commands.rbegin(), commands.rend(), [](const auto& c) { return c.bytes == "#q"; });
    ASSERT_NE(close, commands.rend());
    ASSERT_EQ(close - commands.rbegin(), 1); // "@" follows "#q" directly
    const auto& mode = commands.back();
    // The bridge gets its 50 ms after "#q" and the window's own 50 ms before "@".
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(mode.start - close->end).count(), 100);
    EXPECT_TRUE(window->ui.actionI2CMode->isChecked());
}

} // namespace
