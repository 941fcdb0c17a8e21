/*
 * Tests the downloader's version check: for each image file, fourth bootloader byte and configured
 * bit rate, the download either starts at the expected frame or is refused with a warning before
 * any frame is written. Written joins every command the simulated bridge received, separated by
 * "|", and WaitWritten polls it for a substring. Frames are found by their 'w': the first 'w' in
 * the log must be where the chosen frame begins, and a refusal must leave no 'w' at all.
 * SlaveSpecialPath checks that a file path naming no regular image is refused without being
 * opened.
 */
#include "SlaveDownloaderFixture.h"
#include "support/UnusualPaths.h"

#include <QProgressBar>

namespace {

struct VersionCase
{
    const char* name;
    const char* image;
    const char* bootloader; // the fourth byte of the bootloader information; nullptr: none arrived
    const char* rate;       // "port_bit_rate"
    int firstFrame;         // the frame the download starts at; -1: refused
    const char* title;      // the warning of a refusal
    const char* text;
};

// Gives each case its name in test output.
std::ostream& operator<<(std::ostream& out, const VersionCase& c)
{
    return out << c.name;
}

// Warning texts shared by several cases in the table.
const char kLoadFail[] = "Load mrv file fail";
const char kSelect[] = "Please select a correct mrv file for slave.";
const char kCheckFail[] = "The version of the MRV file is not compatible to the version of the bootloader.";
const char kIgnore[] =
    "This kind of bootloader upgrade is not possible. Please use correct upgrader/downgrader file.";

// Pauses cost nothing here: the bootloader information is sent unasked and only the frames
// written matter.
class SlaveVersionTable : public SlaveDownloaderFixture, public ::testing::WithParamInterface<VersionCase>
{
protected:
    std::string Written() const
    {
        std::string all;
        // Each command is followed by "|" so that neighbouring commands do not run together in a
        // search.
        for (const std::string& text : sim.CommandTexts())
            all += text + "|";
        return all;
    }
    bool WaitWritten(const std::string& part)
    {
        // Polls for up to 30 seconds.
        return QTest::qWaitFor([&] { return Written().find(part) != std::string::npos; }, 30000);
    }
};

TEST_P(SlaveVersionTable, StartsAtItsFrameOrIsRefusedBeforeAnythingIsSent)
{
    const VersionCase& c = GetParam();
    // An empty pause hook lets the dialog's pauses return at once.
    device.SetPauseHook([](int) {});
    // The bridge reads the entry commands apart even without the pauses: its own answer to "b"
    // is left out, so that only the case's line arrives.
    sim.SetReply("b", {});
    // The configured bit rate is part of the check: 115200 is refused like a bad file.
    Put(keys::kPortBitRate, c.rate);
    MakeDialog(c.image);
    // Waiting for "m5D" ensures the bootloader was asked before the information line is sent.
    ASSERT_TRUE(WaitWritten("m5D")); // the bootloader was asked for
    // With no bootloader byte no line is sent, so the dialog never becomes ready and has no
    // version.
    if (c.bootloader) {
        sim.SendLines({std::string("Bootloader information: 00 01 02 ") + c.bootloader + " "});
        ASSERT_TRUE(WaitReady());
        EXPECT_EQ(dialog->ui.lineVersion->text(), QStringLiteral("00 01 02 ") + c.bootloader + " ");
    }
    // Called directly because without a bootloader version the button stays disabled.
    dialog->Download();

    if (c.firstFrame >= 0) {
        EXPECT_TRUE(prompt.Messages().isEmpty());
        // Checked before indexing, so a short frame list fails cleanly.
        ASSERT_GT(dialog->Frames().size(), size_t(c.firstFrame));
        const std::string& first = dialog->Frames()[c.firstFrame];
        ASSERT_TRUE(WaitWritten(first));
        // Nothing before it: the first frame written is the one the check chose.
        EXPECT_EQ(Written().find('w'), Written().find(first));
        EXPECT_TRUE(dialog->DownloadStarted());
        EXPECT_FALSE(Button()->isEnabled());
        // The progress bar spans all frames whatever the starting frame: with 10 frames its
        // maximum is 9.
        EXPECT_EQ(dialog->ui.progressDownload->maximum(), int(dialog->Frames().size()) - 1);
        return;
    }
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].kind, platform::Prompt::Kind::Warning);
    EXPECT_EQ(prompt.Messages()[0].title, c.title);
    EXPECT_EQ(prompt.Messages()[0].text, c.text);
    // Once "x", sent after the refusal, shows up in the log, anything the dialog sent earlier has
    // shown up too, so the absence of 'w' means something.
    device.SendCommandNoWait("x");
    ASSERT_TRUE(WaitWritten("x"));
    EXPECT_EQ(Written().find('w'), std::string::npos) << Written();
    EXPECT_FALSE(dialog->DownloadStarted());
    // Still ready for another try.
    EXPECT_EQ(Button()->text(), "Download");
    // The button is offered again only when a bootloader version arrived.
    EXPECT_EQ(Button()->isEnabled(), c.bootloader != nullptr);
}

// An upgrade image starts at frame 0 on bootloader 48 and at frame 2 on 49; upgrade47to49 starts
// at frame 1 on 48.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlaveVersionTable,
    ::testing::Values(
        VersionCase{"SameVersion", "plain48.mrv", "48", "230400", 0, "", ""},
        VersionCase{"BothListed", "plain48.mrv", "49", "460800", 0, "", ""},
        VersionCase{"ImageUnlisted", "plain47.mrv", "48", "230400", -1, "Check fail", kCheckFail},
        VersionCase{"BootloaderUnlisted", "plain48.mrv", "47", "230400", -1, "Check fail", kCheckFail},
        VersionCase{"UpgradeFromTheBootloaders", "upgrade48to49.mrv", "48", "230400", 0, "", ""},
        VersionCase{"UpgradeToTheBootloaders", "upgrade48to49.mrv", "49", "230400", 2, "", ""},
        VersionCase{"UpgradeBetweenListed", "upgrade47to49.mrv", "48", "230400", 1, "", ""},
        VersionCase{"UpgradeWithoutSecondImage", "upgrade48to49_alone.mrv", "49", "230400", -1, "ignore",
                    kIgnore},
        VersionCase{"UpgradeToUnlisted", "upgrade48to49.mrv", "47", "230400", -1, "Check version fail",
                    "Please select the correct version"},
        VersionCase{"NoBootloaderVersion", "plain48.mrv", nullptr, "230400", -1,
                    "Read bootloader version fail",
                    "Please clicked Recheck button or download the correct bootloader"},
        VersionCase{"NoImageVersion", "no_version.mrv", "48", "230400", -1, kLoadFail,
                    "Read mrv file version fail, Please select a correct mrv file for slave."},
        VersionCase{"HeaderOnly", "header_only.mrv", "48", "230400", -1, kLoadFail, kSelect},
        VersionCase{"DelaysOnly", "delays_only.mrv", "48", "230400", -1, kLoadFail, kSelect},
        VersionCase{"MalformedPage", "malformed.mrv", "48", "230400", -1, kLoadFail, kSelect},
        VersionCase{"UnknownBitRate", "plain48.mrv", "48", "115200", -1, kLoadFail, kSelect},
        VersionCase{"NoFile", "missing.mrv", "48", "230400", -1, kLoadFail, kSelect}),
    [](const ::testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A path that names no image file is refused at once, before anything is sent.
class SlaveSpecialPath : public SlaveDownloaderFixture, public ::testing::WithParamInterface<SpecialPath>
{
};

TEST_P(SlaveSpecialPath, IsRefusedWithTheImageWarning)
{
    device.SetPauseHook([](int) {});
    MakeDialog("plain48.mrv");
    sim.SendLines({"Bootloader information: 00 01 02 48 "});
    ASSERT_TRUE(WaitReady());
    // The guard records whether anything opened the watched path; it must stay unfired.
    FifoGuard guard;
    const QString path = MakeSpecialPath(GetParam(), app.path(), QStringLiteral("named.mrv"));
    guard.Watch(path);
    dialog->ui.lineFilePath->setText(path);
    // The click happens through OpenWhileLoopRuns, which must report success.
    ASSERT_TRUE(OpenWhileLoopRuns([&] { Click(); }));
    EXPECT_FALSE(guard.fired());
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].title, kLoadFail);
    EXPECT_EQ(prompt.Messages()[0].text, kSelect);
    EXPECT_FALSE(dialog->DownloadStarted());
    EXPECT_EQ(Button()->text(), "Download");
}

// One instance per kind of special path, named by SpecialPathName.
INSTANTIATE_TEST_SUITE_P(Paths, SlaveSpecialPath, ::testing::ValuesIn(AllSpecialPaths()),
                         [](const auto& info) { return std::string(SpecialPathName(info.param)); });

} // namespace
