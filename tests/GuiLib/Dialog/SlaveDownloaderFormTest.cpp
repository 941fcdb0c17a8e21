/*
 * Checks the controller download dialog as built, before any bootloader traffic. The checks cover
 * its form texts and size, the last file taken from settings, and the bridge method and
 * extra-flags row picked by the stored master version. They also cover how the Browse button uses
 * the file prompt. The fixture builds each dialog on a closed device with a no-op pause hook, and
 * the scripted prompt answers file dialogs.
 */
#include "Dialog/SlaveDownloader.h"
#include "device/TuneInitDevice.h"
#include "fakes/RecordingWindowImp.h"
#include "state/Settings.h"
#include "state/SettingsKeys.h"
#include "support/ScriptedPrompt.h"
#include "support/TempAppDir.h"

#include <gtest/gtest.h>

namespace {

using morvel_gui::SlaveDownloader;

// The dialog on a device whose port is closed: nothing it writes goes anywhere.
class SlaveDownloaderForm : public ::testing::Test
{
protected:
    SlaveDownloaderForm()
    {
        // The no-op hook keeps pauses from sleeping while the port stays closed.
        device.SetPauseHook([](int) {});
    }

    void Put(const char* key, const char* value) { settings.InsertOrReplace(ConfigParameter(key, value)); }

    TempAppDir app;
    ScriptedPrompt prompt;
    fakes::RecordingWindowImp view;
    morvel_gui::StateHolder holder;
    morvel_gui::TuneInitDevice device{&view, &holder};
    Settings settings;
};

TEST_F(SlaveDownloaderForm, StartsWaitingForTheBootloaderWithTheLastFile)
{
    Put(keys::kSlaveDownloadFile, "/images/last.mrv");
    SlaveDownloader dialog(&settings, &device, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Slave Download");
    EXPECT_EQ(dialog.size(), QSize(513, 341));
    EXPECT_EQ(dialog.ui.labelVersion->text(), "Slave Bootload:");
    EXPECT_EQ(dialog.ui.buttonRetry->text(), "Recheck");
    EXPECT_EQ(dialog.ui.label->text(), "Slave File:");
    EXPECT_EQ(dialog.ui.buttonBrowseFile->text(), "Browse...");
    EXPECT_EQ(dialog.ui.label_2->text(), "Extra Flags:");
    EXPECT_TRUE(dialog.ui.lineExtra->isReadOnly());
    EXPECT_FALSE(dialog.ui.lineVersion->isReadOnly());
    EXPECT_EQ(dialog.ui.buttonRead->text(), "Read");
    EXPECT_EQ(dialog.ui.buttonDownload->text(), "Download");
    // Download stays disabled until the bootloader answers, which cannot happen on a closed port.
    EXPECT_FALSE(dialog.ui.buttonDownload->isEnabled());
    EXPECT_EQ(dialog.ui.progressDownload->value(), 0);
    EXPECT_EQ(dialog.ui.lineFilePath->text(), "/images/last.mrv");
    EXPECT_FALSE(dialog.DownloadStarted());
}

// masterVersion is the stored text, oldBridge is the expected OldBridge() result, and extraFlags
// says whether label_2, lineExtra and buttonRead are shown.
struct BridgeCase
{
    const char* masterVersion; // nullptr: not stored
    bool oldBridge;
    bool extraFlags;
};

class SlaveDownloaderBridge : public SlaveDownloaderForm, public ::testing::WithParamInterface<BridgeCase>
{
};

TEST_P(SlaveDownloaderBridge, VersionPicksTheMethodAndTheExtraFlagsRow)
{
    if (GetParam().masterVersion)
        Put(keys::kMasterVersion, GetParam().masterVersion);
    SlaveDownloader dialog(&settings, &device, nullptr);
    EXPECT_EQ(dialog.OldBridge(), GetParam().oldBridge);
    for (QWidget* widget :
         {static_cast<QWidget*>(dialog.ui.label_2), static_cast<QWidget*>(dialog.ui.lineExtra),
          static_cast<QWidget*>(dialog.ui.buttonRead)})
        EXPECT_EQ(!widget->isHidden(), GetParam().extraFlags) << widget->objectName().toStdString();
}

// A missing value, 5.8 and a non-numeric text choose the old bridge. 5.9 and 7.0 use the new
// method without extra flags, while 7.1 and 8.2 also show the extra-flags row.
INSTANTIATE_TEST_SUITE_P(Versions, SlaveDownloaderBridge,
                         ::testing::Values(BridgeCase{nullptr, true, false}, BridgeCase{"5.8", true, false},
                                           BridgeCase{"5.9", false, false}, BridgeCase{"7.0", false, false},
                                           BridgeCase{"7.1", false, true}, BridgeCase{"8.2", false, true},
                                           BridgeCase{"text", true, false}));

TEST_F(SlaveDownloaderForm, BrowseTakesTheChosenFileAndACancelKeepsTheField)
{
    SlaveDownloader dialog(&settings, &device, nullptr);
    prompt.AnswerFile("/images/new.mrv");
    dialog.ui.buttonBrowseFile->click();
    EXPECT_EQ(dialog.ui.lineFilePath->text(), "/images/new.mrv");
    // With no answer queued the prompt cancels, and the field keeps its previous path; both clicks
    // still show the same caption.
    dialog.ui.buttonBrowseFile->click(); // no answer: cancelled
    EXPECT_EQ(dialog.ui.lineFilePath->text(), "/images/new.mrv");
    EXPECT_EQ(prompt.FileCaptions(), (QStringList{"Select Slave File...", "Select Slave File..."}));
}

} // namespace
