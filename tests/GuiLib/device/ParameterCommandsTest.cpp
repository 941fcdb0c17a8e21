/*
 * Tests the parameter commands of the device. ParameterCodes maps 30 rows to the byte the bridge
 * knows each parameter by. The view commands send a letter and install a state. DrawEffect maps a
 * row to a view letter and to a state, with electrode counts taken from the settings.
 * ChangeParameter reads the reported value, clamps the target to the row's limits and sends the
 * difference as commands of a direction letter ("i" up, "e" down), two hex digits of code and two
 * hex digits of amount. A difference over 255 is split into 255-sized chunks.
 */
#include "device/ParameterCommands.h"
#include "CommandTable.h"
#include "state/ConfigParameter.h"
#include "state/SingleRawData.h"

#include <gtest/gtest.h>

namespace {

using namespace device_test;
using morvel_gui::ParameterCodes;

// Row indices outside 0 to 29 (30 and -1) produce no events and install no state.
const std::vector<CommandCase> kRawViewCases = {
    CommandCase{"ShowDebug",
                RUN(ShowDebug()),
                {"ClearDisplay", "SetViewMode(1)", W("d"), P(50), kBlank},
                "CoreDebug"},
    CommandCase{"ShowRaster",
                RUN(ShowRaster()),
                {"ClearDisplay", "SetViewMode(1)", W("r"), P(50), kBlank},
                "CoreRaster"},
    CommandCase{"ShowRasterLiftY",
                RUN(ShowRasterLiftY()),
                {"ClearDisplay", "SetViewMode(1)", W("rX"), P(50), kBlank},
                "CoreRaster"},
    CommandCase{"UserReadButtonRawData", RUN(UserReadButtonRawData()), Sent({"b"}, {kBlank}),
                "ButtonRawDataState"},
    CommandCase{"ScanParameters22", RUN(ScanParameters(22)), Sent({"i7F00"}, {kBlank}), "CoreScanParameters"},
    CommandCase{"ScanParameters0", RUN(ScanParameters(0)), Sent({"i6100"}, {kBlank}), "CoreScanParameters"},
    CommandCase{"ScanParametersOutside", RUN(ScanParameters(30)), {}, nullptr},
    CommandCase{"ChangeModeForParameter21", RUN(ChangeModeForParameter(21)), Sent({"i7D00"}, {kBlank}),
                "CoreParameterValue"},
    CommandCase{"ChangeModeForParameterOutside", RUN(ChangeModeForParameter(-1)), {}, nullptr},
    CommandCase{"DrawEffectOutside", RUN(DrawEffect(30)), {}, nullptr},
    CommandCase{"DrawEffectNegative", RUN(DrawEffect(-1)), {}, nullptr},
    CommandCase{"ChangeParameterOutside", RUN(ChangeParameter(30, 0, true, 1)), {}, nullptr},
};

INSTANTIATE_TEST_SUITE_P(RawViews, Commands, ::testing::ValuesIn(kRawViewCases), CaseName);
INSTANTIATE_TEST_SUITE_P(RawViews, CommandsOnBridge, ::testing::ValuesIn(kRawViewCases), CaseName);

TEST(ParameterCodes, RowsNameTheirParametersToTheBridge)
{
    const std::string letters = "abcdefghijklmnopqrwy{}";
    for (size_t i = 0; i < letters.size(); ++i)
        EXPECT_EQ(ParameterCodes[i], letters[i]) << "row " << i;
    // After the 22 letters come four codes past the letters (127 to 130) and then the letters s,
    // t, u, v.
    EXPECT_EQ((std::vector<int>(ParameterCodes + 22, ParameterCodes + 30)),
              (std::vector<int>{127, 128, 129, 130, 's', 't', 'u', 'v'}));
    EXPECT_EQ(morvel_gui::ParameterCodeHex(0), "61");
    EXPECT_EQ(morvel_gui::ParameterCodeHex(21), "7D");
    EXPECT_EQ(morvel_gui::ParameterCodeHex(22), "7F");
    // The hex is two uppercase digits. Row 21 is '}' = 0x7D and row 25 is 130 = 0x82.
    EXPECT_EQ(morvel_gui::ParameterCodeHex(25), "82");
}

struct EffectCase
{
    int index;
    const char* sent;
    const char* installs;
    int count; // of the single-axis states (21 x 13 electrodes), -1 for the others
    int mode;
};

class DrawEffect : public DeviceOnPty, public ::testing::WithParamInterface<EffectCase>
{
};

TEST_P(DrawEffect, SendsTheViewCommandAndInstallsTheEffectsState)
{
    win.settings.InsertOrReplace(ConfigParameter("x_electrodes", "21"));
    win.settings.InsertOrReplace(ConfigParameter("y_electrodes", "13"));
    // The geometry is set to 21 x 13, so the single-axis states expect counts of 20 and 12.
    device.DrawEffect(GetParam().index);
    Drain();
    EXPECT_EQ(events, Sent({GetParam().sent}, {kBlank}));
    // initial is compared against the state now installed, so a command that keeps the old state
    // fails here.
    ASSERT_NE(holder.get(), initial);
    EXPECT_STREQ(holder->ClassName(), GetParam().installs);
    if (GetParam().count >= 0) {
        auto* single = dynamic_cast<morvel_gui::SingleRawData*>(holder.get());
        ASSERT_NE(single, nullptr);
        EXPECT_EQ(single->count, GetParam().count);
        EXPECT_EQ(single->mode, GetParam().mode);
    }
}

const int kX = 20; // 21 electrodes less one
const int kY = 12;

INSTANTIATE_TEST_SUITE_P(
    Table, DrawEffect,
    ::testing::Values(
        EffectCase{0, "d", "SingleRawDataX", kX, 0}, EffectCase{1, "o", "SingleRawDataX", kX, 1},
        EffectCase{2, "d", "SingleRawDataY", kY, 0}, EffectCase{3, "o", "SingleRawDataY", kY, 1},
        EffectCase{4, "c", "SingleRawDataX", kX, 2}, EffectCase{5, "c", "SingleRawDataY", kY, 2},
        EffectCase{6, "m", "TuneMultiFinger", -1, 0}, EffectCase{7, "m", "TuneMultiFinger", -1, 0},
        EffectCase{8, "a", "CoreRaster", -1, 0}, EffectCase{9, "f", "TuneMultiFingerLift", -1, 0},
        EffectCase{10, "aX", "CoreRaster", -1, 0}, EffectCase{11, "fX", "TuneMultiFingerLift", -1, 0},
        EffectCase{12, "a", "CoreRaster", -1, 0}, EffectCase{13, "a", "CoreRaster", -1, 0},
        EffectCase{14, "u", "SingleRawDataB", 8, 0}, EffectCase{15, "b", "BendingRawData", -1, 0},
        EffectCase{16, "r", "SingleRawDataX", kX, 7}, EffectCase{17, "r", "SingleRawDataY", kY, 7},
        EffectCase{18, "s", "SingleRawDataX", kX, 4}, EffectCase{19, "x", "SingleRawDataX", kX, 5},
        EffectCase{20, "s", "SingleRawDataY", kY, 4}, EffectCase{21, "x", "SingleRawDataY", kY, 5},
        EffectCase{22, "k", "SingleRawDataX", kX, 0}, EffectCase{23, "h", "SingleRawDataX", kX, 6},
        EffectCase{24, "k", "SingleRawDataY", kY, 0}, EffectCase{25, "h", "SingleRawDataY", kY, 6},
        EffectCase{26, "n", "TuneQualification", -1, 0}, EffectCase{27, "n", "TuneQualification", -1, 0},
        EffectCase{28, "n", "TuneQualification", -1, 0}, EffectCase{29, "n", "TuneQualification", -1, 0}),
    [](const ::testing::TestParamInfo<EffectCase>& info) {
        return "Row" + std::to_string(info.param.index);
    });

struct ChangeCase
{
    const char* name;
    int index;
    const char* reported; // the setting "parameter_value"
    bool increase;
    int step;
    std::vector<const char*> sent;
};

class ChangeParameter : public DeviceOnPty, public ::testing::WithParamInterface<ChangeCase>
{
};

TEST_P(ChangeParameter, SendsTheDifferenceWithinTheLimitsAndWaitsForTheNewValue)
{
    win.settings.InsertOrReplace(ConfigParameter("parameter_value", GetParam().reported));
    win.settings.InsertOrReplace(ConfigParameter("x_electrodes", "16"));
    win.settings.InsertOrReplace(ConfigParameter("y_electrodes", "13"));
    // Every command sent is followed by a 50 ms pause, and the blank event comes only once, after
    // the last one.
    device.ChangeParameter(GetParam().index, 12345, GetParam().increase, GetParam().step);
    Drain();
    Events expected;
    for (const char* c : GetParam().sent) {
        expected.push_back(W(c));
        expected.push_back(P(50));
    }
    expected.push_back(kBlank);
    EXPECT_EQ(events, expected);
    EXPECT_STREQ(holder->ClassName(), "CoreParameterValue");
}

// Rows: a 0, m 12, n 13, p 15, q 16, r 17, w 18, y 19, 127 22, s 26, t 27.
INSTANTIATE_TEST_SUITE_P(
    Table, ChangeParameter,
    ::testing::Values(
        ChangeCase{"TargetAboveTopIsCut", 0, "250", true, 10, {"i6105"}},
        ChangeCase{"PlainStep", 0, "100", true, 10, {"i610A"}},
        ChangeCase{"PlainDecrease", 0, "100", false, 16, {"e6110"}},
        ChangeCase{"TargetBelowZeroIsCut", 0, "3", false, 10, {"e6103"}},
        ChangeCase{"StrengthTopIs4096", 18, "4000", true, 300, {"i7760"}},
        ChangeCase{"OutsideOwnRangeSendsZero", 15, "200", false, 1, {"e7000"}},
        ChangeCase{"BendThresholdTop", 16, "95", true, 10, {"i7105"}},
        ChangeCase{"BendThresholdBottom", 17, "3", false, 10, {"e7203"}},
        ChangeCase{"AccuracyLevelDown", 12, "8", false, 1, {"e6D04"}},
        ChangeCase{"AccuracyLevelUp", 12, "8", true, 1, {"i6D08"}},
        ChangeCase{"AccuracyTopLevel", 12, "32", true, 1, {"i6D00"}},
        ChangeCase{"AccuracyFirstLevel", 12, "1", false, 1, {"e6D00"}},
        ChangeCase{"AccuracyNotALevelGoesToOne", 12, "5", true, 1, {"e6D04"}},
        ChangeCase{"AccuracyZeroGoesToOne", 12, "0", false, 1, {"i6D01"}},
        ChangeCase{"MedianTopLevel", 13, "11", true, 1, {"i6E00"}},
        ChangeCase{"MedianLevelDown", 13, "5", false, 1, {"e6E02"}},
        ChangeCase{"FingerXTopIsTheXElectrodes", 26, "10", true, 10, {"i7306"}},
        ChangeCase{"FingerYTopIsTheYElectrodes", 27, "12", true, 5, {"i7401"}},
        ChangeCase{"AboveOuterLimitComesDown", 0, "300", true, 1, {"e612D"}},
        ChangeCase{"BelowOuterLimitGoesUp", 18, "100", false, 5, {"i77FF", "i779D"}},
        ChangeCase{"FarAboveIsSplit", 19, "5000", true, 1, {"e79FF", "e79FF", "e79FF", "e798B"}},
        ChangeCase{"LargeStepIsSplit", 18, "512", true, 600, {"i77FF", "i77FF", "i775A"}},
        ChangeCase{"ExactlyTwoFiftyFiveIsOneCommand", 0, "0", true, 255, {"i61FF"}},
        ChangeCase{"SplitWithoutRemainderEndsInZero", 18, "512", true, 510, {"i77FF", "i77FF", "i7700"}},
        ChangeCase{"SixHundredForCodeAIsCutAtTheTop", 0, "0", true, 600, {"i61FF"}},
        ChangeCase{"CodeAboveTheLetters", 22, "0", true, 16, {"i7F10"}},
        ChangeCase{"NoReportedValueStartsFromZero", 0, "", true, 5, {"i6105"}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST(ParameterChangeCommands, ExtremeReportedValuesStayWithinTwoBytes)
{
    // The difference is capped at 0xFFFF = 257 x 255. That gives 257 full chunks plus a closing
    // zero chunk, so 258 commands.
    const auto high = morvel_gui::ParameterChangeCommands('a', 2147483647, true, 2147483647, 0, 0);
    EXPECT_EQ(high.size(), size_t(0xFFFF / 255 + 1));
    EXPECT_EQ(high.front(), "e61FF");
    const auto low = morvel_gui::ParameterChangeCommands('w', -2147483647 - 1, false, 1, 0, 0);
    EXPECT_EQ(low.front(), "i77FF");
    EXPECT_EQ(low.size(), size_t(0xFFFF / 255 + 1));
}

} // namespace
