/*
 * Tests the settings dialog against an in-memory Settings store. When built, the dialog reads
 * x_res, y_res, x_reverse and y_reverse from the store. The tests expect it to write all four back
 * only when accepted. The parameterized cases trace two conversions: how a stored resolution text
 * becomes a spin-box value, and how a stored reverse flag becomes a combo index. A run is accepted
 * either by a zero-delay timer that clicks Set inside exec() or by a direct accept() call, and
 * rejected with Escape.
 */
#include "Dialog/SettingDialog.h"
#include "state/Settings.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

void Put(Settings& settings, const char* key, const char* value)
{
    settings.InsertOrReplace(ConfigParameter(key, value));
}

TEST(SettingDialog, FormDefaultsWithAnEmptyStore)
{
    Settings settings;
    SettingDialog dialog(&settings);
    // With an empty store the spin boxes show 12800 and 7168, so these are the dialog's own
    // defaults rather than loaded values.
    EXPECT_EQ(dialog.windowTitle(), "SettingDialog");
    EXPECT_EQ(dialog.size(), QSize(423, 157));
    EXPECT_EQ(dialog.font().family(), "Tahoma");
    EXPECT_EQ(dialog.ui.xResSpinBox->value(), 12800);
    EXPECT_EQ(dialog.ui.yResSpinBox->value(), 7168);
    EXPECT_EQ(dialog.ui.xResSpinBox->minimum(), 1);
    EXPECT_EQ(dialog.ui.xResSpinBox->maximum(), 99999);
    EXPECT_EQ(dialog.ui.yResSpinBox->minimum(), 1);
    EXPECT_EQ(dialog.ui.yResSpinBox->maximum(), 99999);
    EXPECT_EQ(dialog.ui.comboXReverse->currentIndex(), 0);
    EXPECT_EQ(dialog.ui.comboXReverse->itemText(0), "False");
    EXPECT_EQ(dialog.ui.comboXReverse->itemText(1), "True");
    EXPECT_EQ(dialog.ui.comboYReverse->count(), 2);
    EXPECT_EQ(dialog.ui.buttonSet->text(), "Set");
}

// One row per stored x_res text: shown is the spin-box value expected after loading, and saved is
// the text expected back in the store after Set.
struct ResolutionCase
{
    const char* stored; // nullptr: key missing
    int shown;
    const char* saved;
};

class SettingResolution : public ::testing::TestWithParam<ResolutionCase>
{
};

TEST_P(SettingResolution, LoadedClampedAndStoredAsShown)
{
    Settings settings;
    if (GetParam().stored)
        Put(settings, "x_res", GetParam().stored);
    SettingDialog dialog(&settings);
    EXPECT_EQ(dialog.ui.xResSpinBox->value(), GetParam().shown);
    // exec() blocks in its own event loop, so the click is queued on a zero-delay timer. The timer
    // fires only once exec() is processing events, so the click lands on a dialog that is running
    // modally.
    QTimer::singleShot(0, &dialog, [&] { QTest::mouseClick(dialog.ui.buttonSet, Qt::LeftButton); });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(settings.Value("x_res"), GetParam().saved);
}

// An empty text behaves like a missing key and falls back to 12800. The text 100000 is above the
// maximum and is shown and saved as 99999. Both 0 and abc end at the minimum 1. The text 1024x
// keeps its leading 1024.
INSTANTIATE_TEST_SUITE_P(Values, SettingResolution,
                         ::testing::Values(ResolutionCase{nullptr, 12800, "12800"},
                                           ResolutionCase{"", 12800, "12800"},
                                           ResolutionCase{"640", 640, "640"},
                                           ResolutionCase{"100000", 99999, "99999"},
                                           ResolutionCase{"0", 1, "1"}, ResolutionCase{"abc", 1, "1"},
                                           ResolutionCase{"1024x", 1024, "1024"}));

struct ReverseCase
{
    const char* stored;
    int index;
    const char* saved;
};

class SettingReverse : public ::testing::TestWithParam<ReverseCase>
{
};

TEST_P(SettingReverse, OnlyExactTrueIsTrue)
{
    Settings settings;
    if (GetParam().stored)
        Put(settings, "y_reverse", GetParam().stored);
    SettingDialog dialog(&settings);
    EXPECT_EQ(dialog.ui.comboYReverse->currentIndex(), GetParam().index);
    // accept() is called directly, without exec(), and the check after it expects the store to be
    // written all the same.
    dialog.accept();
    EXPECT_EQ(settings.Value("y_reverse"), GetParam().saved);
}

// Only the exact text True selects index 1. The texts true, 1 and False all show index 0 and are
// saved as False, so loading and then saving rewrites them.
INSTANTIATE_TEST_SUITE_P(Values, SettingReverse,
                         ::testing::Values(ReverseCase{nullptr, 0, "False"}, ReverseCase{"True", 1, "True"},
                                           ReverseCase{"true", 0, "False"}, ReverseCase{"False", 0, "False"},
                                           ReverseCase{"1", 0, "False"}));

TEST(SettingDialog, SetStoresAllFourKeysInMemoryOnly)
{
    Settings settings;
    Put(settings, "y_res", "600");
    SettingDialog dialog(&settings);
    dialog.ui.xResSpinBox->setValue(12345);
    dialog.ui.comboXReverse->setCurrentIndex(1);
    QTimer::singleShot(0, &dialog, [&] { QTest::mouseClick(dialog.ui.buttonSet, Qt::LeftButton); });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(settings.Value("x_res"), "12345"); // no group separator
    EXPECT_EQ(settings.Value("y_res"), "600");
    EXPECT_EQ(settings.Value("x_reverse"), "True");
    EXPECT_EQ(settings.Value("y_reverse"), "False");
    // Only y_res was stored beforehand, so four entries mean Set wrote each of the four keys once
    // and nothing else.
    EXPECT_EQ(settings.Entries().size(), 4u);
}

TEST(SettingDialog, RejectChangesNothing)
{
    Settings settings;
    Put(settings, "x_res", "640");
    SettingDialog dialog(&settings);
    dialog.ui.xResSpinBox->setValue(700);
    dialog.ui.comboYReverse->setCurrentIndex(1);
    // Escape rejects the running dialog, and the edited spin box and combo must leave the single
    // stored entry as it was.
    QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(settings.Value("x_res"), "640");
    EXPECT_EQ(settings.Entries().size(), 1u);
}

} // namespace
