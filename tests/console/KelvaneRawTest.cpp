// The raw-data view slots and the correction option: the exact commands each choice sends.
#include "console/Kelvane.h"
#include "device/TuneInitDevice.h"
#include "sim/FakeSysfs.h"
#include "sim/PtyPair.h"
#include "support/LogCapture.h"
#include "support/ScriptedPrompt.h"
#include "support/TempAppDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Commands = std::vector<std::string>;
using Step = std::function<void(Kelvane&)>;

// Flag commands sent after each view's command, compared exactly; for example, a debug view
// started on item 0 sends d followed by these five.
const Commands kDebugFlags = {"s0", "s8", "u3", "uB", "uD"};
const Commands kRasterFlags = {"u3", "s0", "s8", "s2", "s7"};
const Commands kLiftYFlags = {"u3", "s0", "s8", "s2", "s6", "s7"};
// The debug view offers all four correction items; both raster views offer only the first two.
const QStringList kAllCorrections = {"Without correction", "With EEPROM offset correction",
                                     "With EEPROM and RAM offset correction",
                                     "With all offset correction and drift compensation"};
const QStringList kTwoCorrections = kAllCorrections.mid(0, 2);

// Concatenates the parts in the order given.
Commands Join(std::initializer_list<Commands> parts)
{
    Commands all;
    for (const Commands& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Selecting a combo item is itself an action; the Corrections cases check the commands it sends.
Step Choose(int item)
{
    return [item](Kelvane& w) { w.ui.comboFlags->setCurrentIndex(item); };
}

struct FlagCase
{
    const char* name;
    // Run before the sent list is cleared, so their commands are not compared.
    std::vector<Step> before; // not logged
    Step act;
    // Every command sent by act, in order.
    Commands sent;
    // Expected value of RawDataMode afterwards.
    int mode;
    // Expected combo item texts.
    QStringList items;
    const char* message; // nullptr: none
};

// Makes gtest print the case name for a failing parameter.
void PrintTo(const FlagCase& c, std::ostream* os)
{
    *os << c.name;
}

// The window's device on a bare pseudo-terminal: each pause ends one command, so what
// arrived since the last pause is that command, byte for byte.
class RawFlags : public ::testing::TestWithParam<FlagCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        window = std::make_unique<Kelvane>();
        morvel_gui::TuneInitDevice* device = window->Device();
        device->setPortName(QString::fromStdString(pty.slavePath()));
        ASSERT_TRUE(device->open(QIODevice::ReadWrite));
        device->ApplyLineSettings(QStringLiteral("460800"));
        // Each pause pushes what arrived since the last pause, so each entry in sent is one whole
        // command.
        device->SetPauseHook([this](int) { sent.push_back(pty.Read(1000)); });
    }

    // Destroys the window while the pseudo-terminal and the other fixture members still exist.
    void TearDown() override { window.reset(); }

    TempAppDir app;
    FakeSysfs sys;
    ScriptedPrompt prompt;
    LogCapture log;
    PtyPair pty;
    std::unique_ptr<Kelvane> window;
    Commands sent;
};

TEST_P(RawFlags, SendsExactlyTheseCommands)
{
    const FlagCase& c = GetParam();
    for (const Step& step : c.before)
        step(*window);
    // Leaves only the commands sent by act.
    sent.clear();
    const int messages = log.Messages().size();

    c.act(*window);

    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(window->RawDataMode(), c.mode);
    QStringList items;
    for (int i = 0; i < window->ui.comboFlags->count(); ++i)
        items << window->ui.comboFlags->itemText(i);
    EXPECT_EQ(items, c.items);
    // Switching view puts the combo back on item 0; for example DebugAgainFromItem3 chose item 3
    // and must end on 0.
    if (c.message) {
        EXPECT_EQ(window->ui.comboFlags->currentIndex(), 0);
    }
    // In every case the flags combo is shown and the normal combo is hidden.
    EXPECT_FALSE(window->ui.comboFlags->isHidden());
    EXPECT_TRUE(window->ui.comboNormal->isHidden());
    const QStringList added = log.Messages().mid(messages);
    EXPECT_EQ(added, c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{});
}

// Call the window's slots directly rather than through its actions.
const Step kDebug = [](Kelvane& w) { w.debug(); };
const Step kRaster = [](Kelvane& w) { w.raster(); };
const Step kLiftY = [](Kelvane& w) { w.rasterLiftY(); };
const Step kButtons = [](Kelvane& w) { w.UserReadButtonRawData(); };

// When a view is already shown, switching first resends that view's base flags, then sends the new
// command and flags; for example RasterFromDebugItem2 expects the debug flags, then r, then the
// raster flags.
INSTANTIATE_TEST_SUITE_P(
    Views, RawFlags,
    ::testing::Values(
        FlagCase{"DebugOnItem0", {}, kDebug, Join({{"d"}, kDebugFlags}), 1, kAllCorrections, "Debug display"},
        FlagCase{"RasterFromDebugItem2",
                 {kDebug, Choose(2)},
                 kRaster,
                 Join({kDebugFlags, {"r"}, kRasterFlags}),
                 2,
                 kTwoCorrections,
                 "Raster display"},
        FlagCase{"LiftedRasterFirst",
                 {},
                 kLiftY,
                 Join({{"rX"}, kLiftYFlags}),
                 3,
                 kTwoCorrections,
                 "Raster liftY display"},
        FlagCase{"DebugAgainFromItem3",
                 {kDebug, Choose(3)},
                 kDebug,
                 Join({kDebugFlags, {"d"}, kDebugFlags}),
                 1,
                 kAllCorrections,
                 "Debug display"},
        FlagCase{"ButtonRawDataFromRasterItem1",
                 {kRaster, Choose(1)},
                 kButtons,
                 Join({kRasterFlags, {"b"}, kDebugFlags}),
                 1,
                 kTwoCorrections,
                 "Read buttons raw data"}),
    [](const auto& info) { return std::string(info.param.name); });

// Choosing a correction resends the current view's base flags and then adds that item's commands;
// item 0 adds none, as in LiftedRasterBackToNone.
INSTANTIATE_TEST_SUITE_P(
    Corrections, RawFlags,
    ::testing::Values(
        FlagCase{"DebugAllCorrection",
                 {kDebug},
                 Choose(3),
                 Join({kDebugFlags, {"u8", "sD"}}),
                 1,
                 kAllCorrections,
                 nullptr},
        FlagCase{"DebugEepromAndRam",
                 {kDebug},
                 Choose(2),
                 Join({kDebugFlags, {"sB"}}),
                 1,
                 kAllCorrections,
                 nullptr},
        FlagCase{
            "RasterEeprom", {kRaster}, Choose(1), Join({kRasterFlags, {"s3"}}), 2, kTwoCorrections, nullptr},
        FlagCase{"LiftedRasterBackToNone",
                 {kLiftY, Choose(1)},
                 Choose(0),
                 kLiftYFlags,
                 3,
                 kTwoCorrections,
                 nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
