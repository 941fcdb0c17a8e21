/*
 * Exercises the controller download dialog against the simulated bridge, checking which commands
 * the bridge receives before, during and after it. The fixture slices the simulator's command log
 * from a saved index. Inside the modal, it waits until the last command is "b" before handing the
 * dialog to the test body. Tests open the dialog from the menu and from the panel button, close it
 * unused, unplug the device while it is up, and run downloads. The downloads either succeed, fail,
 * or use a sample image, and each ends with the bridge being asked again from the start.
 */
#include "ConsoleFixture.h"

#include "Dialog/SlaveDownloader.h"
#include "device/TuneInitDevice.h"
#include "images/SlaveImages.h"
#include "state/Settings.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

using morvel_gui::SlaveDownloader;
using Strings = std::vector<std::string>;

class KelvaneSlaveDownload : public ConsoleFixture
{
protected:
    // The commands the bridge got from the index on.
    Strings CommandsFrom(size_t first) const
    {
        // Copies the whole log on every call. An index past the end gives an empty list instead of
        // an out-of-range iterator.
        const Strings all = sim.CommandTexts();
        return first < all.size() ? Strings(all.begin() + first, all.end()) : Strings();
    }
    bool Has(const Strings& texts, const std::string& text) const
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Runs fn on the controller download dialog once it has asked for the bootloader.
    void OnDialog(std::function<void(SlaveDownloader*)> fn)
    {
        // Registers the handler before the caller triggers the action, because the dialog runs
        // modally.
        OnModal([this, fn](QWidget* modal) {
            auto* dialog = qobject_cast<SlaveDownloader*>(modal);
            ASSERT_NE(dialog, nullptr);
            // The wait runs inside the modal's own loop, so the dialog keeps sending meanwhile.
            ASSERT_TRUE(
                Waits([&] { return !sim.CommandTexts().empty() && sim.CommandTexts().back() == "b"; }));
            fn(dialog);
        });
    }
};

TEST_F(KelvaneSlaveDownload, MenuAndPanelButtonOpenTheDialog)
{
    OpenToUserMode();
    // Both entry points are run in turn, each with its own OnModal answer registered before its
    // trigger.
    for (auto trigger : {std::function<void()>([&] { window->ui.actionSlaveDownload->trigger(); }),
                         std::function<void()>([&] { window->ui.buttonSlaveDownload->click(); })}) {
        bool opened = false;
        OnModal([&](QWidget* modal) {
            opened = qobject_cast<SlaveDownloader*>(modal) != nullptr;
            // Closing the modal lets the trigger return.
            modal->close();
        });
        trigger();
        EXPECT_TRUE(opened);
    }
    // One log line per opening: two entries for the two triggers.
    EXPECT_EQ(log.Count("Slave download dialog start"), 2);
}

TEST_F(KelvaneSlaveDownload, ClosedWithoutDownloadReentersUserMode)
{
    OpenToUserMode();
    // Waits until "#" is the last command, so the index taken next starts after the user-mode
    // entry.
    ASSERT_TRUE(Waits([&] { return !sim.CommandTexts().empty() && sim.CommandTexts().back() == "#"; }));
    // Separates the opening traffic from what the dialog and its closing send.
    const size_t before = sim.QuietCommandCount();
    QPointer<SlaveDownloader> shown;
    OnDialog([&](SlaveDownloader* dialog) {
        shown = dialog;
        dialog->close();
    });
    window->ui.actionSlaveDownload->trigger();
    // A QPointer turns null when its object is deleted, which shows the dialog was not kept after
    // it ran.
    EXPECT_TRUE(shown.isNull()); // deleted after its run
    EXPECT_EQ(log.Count("Slave download dialog start"), 1);
    EXPECT_EQ(log.Count("Slave download dialog reject"), 1);
    EXPECT_EQ(log.Count("Slave download dialog accept"), 0);
    EXPECT_TRUE(window->ReadLinked());
    // The bootloader is left once, then user mode is entered again; no new handshake.
    ASSERT_TRUE(Waits([&] { return CommandsFrom(before).size() >= 8; }));
    EXPECT_EQ(CommandsFrom(before), (Strings{"#", "q", "@", "m5D", "b", "m5C", "k", "#"}));
    EXPECT_TRUE(window->ui.actionUserMode->isChecked());
}

TEST_F(KelvaneSlaveDownload, UnpluggingRejectsTheDialogWhichWritesNothingMore)
{
    OpenToUserMode();
    size_t atUnplug = 0;
    bool rejected = false;
    OnDialog([&](SlaveDownloader* dialog) {
        // Connected inside the modal so that the reject caused by the unplug is seen.
        QObject::connect(dialog, &QDialog::rejected, [&] { rejected = true; });
        // Taken just before the unplug, so the later checks see only what followed it.
        atUnplug = sim.QuietCommandCount();
        Unplug();
    });
    window->ui.actionSlaveDownload->trigger();
    EXPECT_TRUE(rejected);
    EXPECT_FALSE(window->Device()->isOpen());
    EXPECT_FALSE(window->ui.actionOpen->isChecked());
    EXPECT_TRUE(window->ReadLinked());
    // No download dialog remains as a child of the window after the reject.
    EXPECT_TRUE(window->findChildren<SlaveDownloader*>().isEmpty());
    EXPECT_EQ(log.Count("Opened Device is Disconnected"), 1);
    EXPECT_EQ(log.Count("Slave download dialog reject"), 1);
    EXPECT_TRUE(prompt.Saw("Missing Connection..."));
    // Only the window's close command went out: the dialog did not leave the bootloader.
    ASSERT_TRUE(Waits([&] { return Has(CommandsFrom(atUnplug), "#q"); }));
    EXPECT_FALSE(Has(CommandsFrom(atUnplug), "m5C"));
    EXPECT_FALSE(Has(CommandsFrom(atUnplug), "k"));
}

// One download run: whether the controller errors, which button text marks the end, and which
// dialog log line must appear once.
struct OutcomeCase
{
    // Also used as the gtest case name.
    const char* name;
    bool fail;          // the controller refuses the second frame
    const char* button; // the dialog's last button
    const char* logged;
    const char* image = nullptr; // a ready image file; none: two pages written for the case
};

// Prints the case by its name in gtest messages.
std::ostream& operator<<(std::ostream& out, const OutcomeCase& c)
{
    return out << c.name;
}

class KelvaneSlaveDownloadOutcome : public KelvaneSlaveDownload,
                                    public ::testing::WithParamInterface<OutcomeCase>
{
};

TEST_P(KelvaneSlaveDownloadOutcome, AStartedDownloadEndsInANewHandshake)
{
    const OutcomeCase& c = GetParam();
    // Without a given image, the case writes its own file under mrv_file.
    const QString image = c.image ? QString::fromLatin1(c.image) : app.file("mrv_file/image.mrv");
    if (!c.image)
        app.write("mrv_file/image.mrv", QByteArray("! VERSION 48\n$00") + QByteArray(284, '7') + "\n$01" +
                                            QByteArray(284, '8') + "\n");
    // The reply set for frame 1 is what leaves the dialog's button reading Fail.
    if (c.fail)
        sim.SetSlaveFrameReply(1, BridgeSim::SlaveReply::Error, 0x02);
    OpenToUserMode();
    size_t atEnd = 0;
    OnDialog([&](SlaveDownloader* dialog) {
        dialog->ui.lineFilePath->setText(image);
        // Download is enabled only once the path is taken, so the test waits before clicking.
        ASSERT_TRUE(Waits([&] { return dialog->ui.buttonDownload->isEnabled(); }));
        dialog->ui.buttonDownload->click();
        // Allows up to 30 s for the button text to become the case's final label.
        ASSERT_TRUE(Waits([&] { return dialog->ui.buttonDownload->text() == c.button; }, 30000));
        // Taken before the final click, so the slice starts with what that click sends.
        atEnd = sim.QuietCommandCount();
        // The second click on the same button ends the dialog.
        dialog->ui.buttonDownload->click();
    });
    window->ui.actionSlaveDownload->trigger();
    EXPECT_EQ(log.Count(c.logged), 1);
    // Exactly one of accept and reject is logged.
    EXPECT_EQ(log.Count("Slave download dialog accept") + log.Count("Slave download dialog reject"), 1);
    EXPECT_TRUE(window->ReadLinked());
    // The stored image path differs from "0" exactly when the run did not fail.
    EXPECT_EQ(window->Store()->Value("slave_download_file") != "0", !c.fail);
    // The bootloader is left, then the bridge is asked again from the start.
    ASSERT_TRUE(Waits([&] { return CommandsFrom(atEnd).size() >= 3; }));
    EXPECT_EQ(CommandsFrom(atEnd)[0], "m5C");
    EXPECT_EQ(CommandsFrom(atEnd)[1], "k");
    EXPECT_EQ(CommandsFrom(atEnd)[2], "V");
    ASSERT_TRUE(Waits([&] { return window->ui.actionUserMode->isChecked(); }, 30000));
    if (!c.fail) {
        // Every page of the image reached the controller, in order.
        morvel_gui::SlaveImages file;
        std::vector<std::string> frames;
        ASSERT_TRUE(file.Load(image.toLocal8Bit().constData()));
        file.BuildFrames(frames);
        // Empty strings are erased before comparing, so only the non-empty frames must match the
        // simulator's list, in order.
        frames.erase(std::remove(frames.begin(), frames.end(), std::string()), frames.end());
        EXPECT_EQ(sim.SlaveFrameTexts(), frames);
    }
}

// The third case uses a sample image from NIMBO_SAMPLES. The naming lambda makes each case's name
// its gtest suffix.
INSTANTIATE_TEST_SUITE_P(
    Runs, KelvaneSlaveDownloadOutcome,
    ::testing::Values(OutcomeCase{"Succeeded", false, "OK", "Slave download dialog accept"},
                      OutcomeCase{"Failed", true, "Fail", "Slave download dialog reject"},
                      OutcomeCase{"SampleImage", false, "OK", "Slave download dialog accept",
                                  NIMBO_SAMPLES "/controller_48.mrv"}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

} // namespace
