/*
 * Tests WizardDialog, the four-page dialog that gathers a new document's settings. Forward runs
 * the current page's checks and moves on only when they pass, enabling the next page's button. An
 * IC solution sets the ranges of the electrode and pin boxes, and each pin run's start, count and
 * direction decide its end. Temp Save closes the wizard, and one built with fresh false restores
 * from TempSave.ini in the app directory. Finish checks the button pins, asks for the file and
 * returns its path. Each test first stores the Nimbo solution the wizard reads, NimboC by default.
 */
#include "config_editor/dialogs/TempSaveFile.h"
#include "config_editor/dialogs/WizardDialog.h"
#include "images/ConfSettings.h"
#include "support/LiveControls.h"
#include "support/ScriptedPrompt.h"
#include "support/UnusualPaths.h"
#include "support/TempAppDir.h"
#include "ui_WizardDialog.h"

#include <QApplication>
#include <QSettings>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

class WizardTest : public ::testing::Test
{
protected:
    // Stores the solution before any wizard exists. The local QSettings is destroyed at the end of
    // the constructor, so the value is written by the time Make() reads it.
    explicit WizardTest(const char* solution = "NimboC")
    {
        QSettings conf(morvel_gui::ConfFilePath(), QSettings::IniFormat);
        conf.setValue("Nimbo_Solution", solution);
    }
    ~WizardTest() override
    {
        // A check opens a combo's list; it goes with the wizard.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        // Resetting here destroys the wizard after its popup has closed and before the other
        // members go.
        wizard_.reset();
    }
    // Builds a new wizard and deletes any earlier one; with fresh false the wizard restores the
    // temp save, as the restore tests show.
    WizardDialog* Make(bool fresh = true)
    {
        wizard_.reset(new WizardDialog(fresh));
        return wizard_.get();
    }
    Ui::WizardDialogClass* f() { return wizard_->form(); }
    // Pages are stackedWidget indexes 0 to 3; page 3 holds the button pins.
    int Page() { return f()->stackedWidget->currentIndex(); }
    // Fills pages 0 to 2 with values that pass and moves on to page 3.
    void ReachButtonPage()
    {
        // FW "84" passes page 0 while the name fields keep their starting values.
        f()->comboBoxFWVersion->setCurrentIndex(f()->comboBoxFWVersion->findText("84"));
        QTest::mouseClick(f()->pushButtonForward, Qt::LeftButton);
        // Pitch sizes of at least 4.5 and a TP size above 0 pass page 1.
        f()->doubleSpinBoxPitchSizeX->setValue(5.0);
        f()->doubleSpinBoxPitchSizeY->setValue(5.0);
        f()->doubleSpinBoxTPSize->setValue(7.0);
        QTest::mouseClick(f()->pushButtonForward, Qt::LeftButton);
        // R48 with 8 X and 6 Y electrodes passes page 2.
        f()->comboBoxICSolution->setCurrentIndex(f()->comboBoxICSolution->findText("R48"));
        f()->spinBoxXElectrodesNumber->setValue(8);
        f()->spinBoxYElectrodesNumber->setValue(6);
        QTest::mouseClick(f()->pushButtonForward, Qt::LeftButton);
        // A failed ASSERT in a helper returns only from the helper, so the calling test carries on
        // after it.
        ASSERT_EQ(Page(), 3);
    }

    TempAppDir app_;
    ScriptedPrompt prompt_;
    std::unique_ptr<WizardDialog> wizard_;
};

TEST_F(WizardTest, FreshWizardStartsOnTheFirstPage)
{
    Make();
    EXPECT_EQ(Page(), 0);
    // Only the first page button starts enabled, and Backward and Finish stay off until pages
    // pass.
    EXPECT_TRUE(wizard_->PageButton(0)->isEnabled());
    for (int row = 1; row < 4; ++row)
        EXPECT_FALSE(wizard_->PageButton(row)->isEnabled()) << row;
    EXPECT_FALSE(f()->pushButtonBackward->isEnabled());
    EXPECT_FALSE(f()->pushButtonFinish->isEnabled());
    EXPECT_EQ(f()->dateEdit->date(), QDate::currentDate());
    // The customer name shows the placeholder "X" in grey.
    EXPECT_EQ(f()->lineEditCustomerName->text(), "X");
    EXPECT_EQ(f()->lineEditCustomerName->styleSheet(), "QLineEdit{color: gray}");
    // NimboC offers six IC solutions: index 0, which the page check refuses, and the five that
    // WizardRanges lists for NimboC.
    EXPECT_EQ(f()->comboBoxICSolution->count(), 6);
}

// One page check: a change to a passing page, the page it is made on, and what must follow.
struct CheckCase
{
    // name becomes the test name; an empty message means no message box is expected.
    const char* name;
    int page;
    std::function<void(Ui::WizardDialogClass*)> change;
    bool passes;
    const char* message;
};

class WizardChecks : public WizardTest, public ::testing::WithParamInterface<CheckCase>
{
};

TEST_P(WizardChecks, PageLeavesOnlyWhenItPasses)
{
    const CheckCase& c = GetParam();
    Make();
    // A passing state of every page.
    f()->comboBoxFWVersion->setCurrentIndex(1);
    f()->doubleSpinBoxPitchSizeX->setValue(4.5);
    f()->doubleSpinBoxPitchSizeY->setValue(4.5);
    f()->doubleSpinBoxTPSize->setValue(0.1);
    f()->comboBoxICSolution->setCurrentIndex(3);
    f()->spinBoxXElectrodesNumber->setValue(1);
    f()->spinBoxYElectrodesNumber->setValue(1);
    // Forward from each earlier page must pass with these values to reach c.page.
    for (int page = 0; page < c.page; ++page)
        QTest::mouseClick(f()->pushButtonForward, Qt::LeftButton);
    ASSERT_EQ(Page(), c.page);
    c.change(f());
    QTest::mouseClick(f()->pushButtonForward, Qt::LeftButton);

    // A failing page keeps both the page and the next page button where they were.
    EXPECT_EQ(Page(), c.passes ? c.page + 1 : c.page);
    EXPECT_EQ(wizard_->PageButton(c.page + 1)->isEnabled(), c.passes);
    // An empty message means the check passes or fails without a box; the failed names show none.
    if (c.message[0]) {
        ASSERT_EQ(prompt_.Messages().size(), 1);
        EXPECT_EQ(prompt_.Messages().first().title, "Error");
        EXPECT_EQ(prompt_.Messages().first().text, c.message);
    } else {
        EXPECT_TRUE(prompt_.Messages().isEmpty());
    }
}

std::function<void(Ui::WizardDialogClass*)> Name(const char* text)
{
    // The lambda keeps the literal's pointer, which stays valid for the whole run.
    return [text](Ui::WizardDialogClass* f) { f->lineEditSensorMaker->setText(QString::fromUtf8(text)); };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WizardChecks,
    ::testing::Values(
        CheckCase{"NameX", 0, Name("X"), true, ""}, CheckCase{"NameSlash", 0, Name("a/b"), false, ""},
        CheckCase{"NameColon", 0, Name("a:b"), false, ""},
        CheckCase{"NameBackslash", 0, Name("a\\"), false, ""}, CheckCase{"NameStar", 0, Name("*"), false, ""},
        CheckCase{"NameQuestion", 0, Name("?"), false, ""}, CheckCase{"NameQuote", 0, Name("\""), false, ""},
        CheckCase{"NameLess", 0, Name("<"), false, ""}, CheckCase{"NameGreater", 0, Name(">"), false, ""},
        CheckCase{"NameBar", 0, Name("|"), false, ""}, CheckCase{"NameEmpty", 0, Name(""), false, ""},
        CheckCase{"FwNotdefined", 0,
                  [](Ui::WizardDialogClass* f) { f->comboBoxFWVersion->setCurrentIndex(0); }, false,
                  "You must select an valid value for 'Tuned FW version'."},
        CheckCase{"PitchX44", 1, [](Ui::WizardDialogClass* f) { f->doubleSpinBoxPitchSizeX->setValue(4.4); },
                  false, "You must set a valid value for 'ITO Pitch Size X'."},
        CheckCase{"PitchY44", 1, [](Ui::WizardDialogClass* f) { f->doubleSpinBoxPitchSizeY->setValue(4.4); },
                  false, "You must set a valid value for 'ITO Pitch Size Y'."},
        CheckCase{"PitchX45", 1, [](Ui::WizardDialogClass* f) { f->doubleSpinBoxPitchSizeX->setValue(4.5); },
                  true, ""},
        CheckCase{"TpSize0", 1, [](Ui::WizardDialogClass* f) { f->doubleSpinBoxTPSize->setValue(0.0); },
                  false, "You must set a valid value for 'TP Size'."},
        CheckCase{"IcNotdefined", 2,
                  [](Ui::WizardDialogClass* f) { f->comboBoxICSolution->setCurrentIndex(0); }, false,
                  "You must select a valid value for 'IC Solution'."},
        CheckCase{"XElectrodes0", 2,
                  [](Ui::WizardDialogClass* f) { f->spinBoxXElectrodesNumber->setValue(0); }, false,
                  "You must set a valid value for 'X Electrodes Number'."},
        CheckCase{"YElectrodes0", 2,
                  [](Ui::WizardDialogClass* f) { f->spinBoxYElectrodesNumber->setValue(0); }, false,
                  "You must set a valid value for 'Y Electrodes Number'."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WizardTest, AFailedNameTurnsRedAndTypingClearsIt)
{
    Make();
    f()->comboBoxFWVersion->setCurrentIndex(1);
    // Only the project name fails here, since FW is set. Its box turns red, and the first key
    // press switches it to black text while the page stays 0.
    f()->lineEditProjectName->setText("a:b");
    QTest::mouseClick(f()->pushButtonForward, Qt::LeftButton);
    EXPECT_EQ(f()->lineEditProjectName->styleSheet(), "QLineEdit{background: red}");
    EXPECT_EQ(Page(), 0);
    QTest::keyClick(f()->lineEditProjectName, Qt::Key_Backspace);
    EXPECT_EQ(f()->lineEditProjectName->styleSheet(), "QLineEdit{color: black}");
}

// The ranges an IC solution gives: X electrodes, X pins, Y electrodes, Y and button pins, types.
struct RangeCase
{
    // solution is the stored Nimbo solution and item the IC Solution entry chosen; the remaining
    // fields are the expected maxima, the pin ranges and the button type list.
    const char* solution;
    const char* item;
    int xElectrodes, xMin, xMax, yElectrodes, yMin, yMax;
    QStringList types;
};

class WizardRanges : public WizardTest, public ::testing::WithParamInterface<RangeCase>
{
protected:
    // Stores the case's solution before the wizard is built, since NimboD and NimboC offer
    // different IC items.
    WizardRanges() : WizardTest(GetParam().solution) {}
};

TEST_P(WizardRanges, SolutionSetsEveryRange)
{
    const RangeCase& c = GetParam();
    Make();
    const int index = f()->comboBoxICSolution->findText(c.item);
    ASSERT_GE(index, 0);
    f()->comboBoxICSolution->setCurrentIndex(index);
    // For example RW32 gives 44 X electrodes on pins 2 to 45, 32 Y electrodes on pins 0 to 31, and
    // the button types R44 and W32.
    EXPECT_EQ(f()->spinBoxXElectrodesNumber->maximum(), c.xElectrodes);
    for (QSpinBox* box :
         {f()->spinBoxXPinStart, f()->spinBoxXPinEnd, f()->spinBoxXFirstDummy, f()->spinBoxXLastDummy}) {
        EXPECT_EQ(box->minimum(), c.xMin) << box->objectName().toStdString();
        EXPECT_EQ(box->maximum(), c.xMax) << box->objectName().toStdString();
    }
    EXPECT_EQ(f()->spinBoxYElectrodesNumber->maximum(), c.yElectrodes);
    // The Y runs and the button pins share one range.
    for (QSpinBox* box :
         {f()->spinBoxYPinStart, f()->spinBoxYPinEnd, f()->spinBoxYFirstDummy, f()->spinBoxYLastDummy,
          f()->spinBoxButtonStart, f()->spinBoxButtonEnd, f()->spinBoxLiftButton, f()->spinBoxUnusedButton}) {
        EXPECT_EQ(box->minimum(), c.yMin) << box->objectName().toStdString();
        EXPECT_EQ(box->maximum(), c.yMax) << box->objectName().toStdString();
    }
    QStringList types;
    for (int i = 0; i < f()->comboBoxButtonType->count(); ++i)
        types << f()->comboBoxButtonType->itemText(i);
    EXPECT_EQ(types, c.types);
    // Start pins below a raised minimum move up and their ends follow.
    EXPECT_GE(f()->spinBoxXPinStart->value(), c.xMin);
}

INSTANTIATE_TEST_SUITE_P(Cases, WizardRanges,
                         ::testing::Values(RangeCase{"NimboD", "S32", 32, 0, 31, 32, 0, 31, {"S32"}},
                                           RangeCase{"NimboD", "S48", 48, 0, 47, 48, 0, 47, {"S48"}},
                                           RangeCase{"NimboC", "R32", 32, 0, 31, 32, 0, 31, {"R32"}},
                                           RangeCase{"NimboC", "R44", 44, 2, 45, 44, 2, 45, {"R44"}},
                                           RangeCase{"NimboC", "R48", 48, 0, 47, 48, 0, 47, {"R48"}},
                                           RangeCase{"NimboC", "RW32", 44, 2, 45, 32, 0, 31, {"R44", "W32"}},
                                           RangeCase{"NimboC", "RW48", 44, 2, 45, 48, 0, 47, {"R44", "W48"}}),
                         [](const auto& info) { return std::string(info.param.item); });

TEST_F(WizardTest, NotdefinedClosesEveryRange)
{
    Make();
    f()->comboBoxICSolution->setCurrentIndex(3);
    // Picking index 0 after a real solution sets every maximum to 0 and empties the button types.
    f()->comboBoxICSolution->setCurrentIndex(0);
    EXPECT_EQ(f()->spinBoxXElectrodesNumber->maximum(), 0);
    EXPECT_EQ(f()->spinBoxButtonStart->maximum(), 0);
    EXPECT_EQ(f()->comboBoxButtonType->count(), 0);
}

// A pin run: its count, start and direction changes, and the start and end that follow.
struct RunCase
{
    const char* name;
    char run; // 'X', 'Y' or 'B'
    // For 'X' and 'Y' count is the electrode number; for 'B' it is the Button Number index.
    int count;
    int start;
    bool inverse;
    // normalAgain switches back to normal after an inverse switch.
    bool normalAgain;
    int expectStart;
    int expectEnd;
};

class WizardRuns : public WizardTest, public ::testing::WithParamInterface<RunCase>
{
};

TEST_P(WizardRuns, EndFollowsStartCountAndDirection)
{
    const RunCase& c = GetParam();
    Make();
    f()->comboBoxICSolution->setCurrentIndex(f()->comboBoxICSolution->findText("R48"));
    QSpinBox* start = f()->spinBoxXPinStart;
    QSpinBox* end = f()->spinBoxXPinEnd;
    QRadioButton* normal = f()->radioButtonXNormal;
    QRadioButton* inverse = f()->radioButtonXInverse;
    if (c.run == 'Y') {
        start = f()->spinBoxYPinStart;
        end = f()->spinBoxYPinEnd;
        normal = f()->radioButtonYNormal;
        inverse = f()->radioButtonYInverse;
    } else if (c.run == 'B') {
        start = f()->spinBoxButtonStart;
        end = f()->spinBoxButtonEnd;
        normal = f()->radioButtonNormal;
        inverse = f()->radioButtonInverse;
    }
    if (c.run == 'B') {
        // Button Number index n is the n-button entry (index 4 reads "4B" in the temp save test),
        // so count is passed as an index.
        f()->comboBoxButtonNumber->setCurrentIndex(c.count);
    } else {
        (c.run == 'X' ? f()->spinBoxXElectrodesNumber : f()->spinBoxYElectrodesNumber)->setValue(c.count);
    }
    start->setValue(c.start);
    if (c.inverse)
        inverse->setChecked(true);
    if (c.normalAgain)
        normal->setChecked(true);
    // A normal run ends at start + count - 1, so X gives 0 + 8 - 1 = 7. Inverse shows that end as
    // the start and the old start as the end, 7 and 0, and going back to normal restores 0 and 7.
    EXPECT_EQ(start->value(), c.expectStart);
    EXPECT_EQ(end->value(), c.expectEnd);
}

// With no buttons, both start and end stay 0.
INSTANTIATE_TEST_SUITE_P(Cases, WizardRuns,
                         ::testing::Values(RunCase{"XNormal", 'X', 8, 0, false, false, 0, 7},
                                           RunCase{"XInverse", 'X', 8, 0, true, false, 7, 0},
                                           RunCase{"XNormalAgain", 'X', 8, 0, true, true, 0, 7},
                                           RunCase{"YNormal", 'Y', 6, 10, false, false, 10, 15},
                                           RunCase{"YInverse", 'Y', 6, 10, true, false, 15, 10},
                                           RunCase{"ButtonsNormal", 'B', 3, 5, false, false, 5, 7},
                                           RunCase{"ButtonsInverse", 'B', 3, 5, true, false, 7, 5},
                                           RunCase{"NoButtons", 'B', 0, 0, false, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WizardTest, InverseRunBelowTheRangeShowsItsLowerEnd)
{
    Make();
    f()->comboBoxICSolution->setCurrentIndex(f()->comboBoxICSolution->findText("R48"));
    // Inverse is chosen before count and start. Eight pins down from 3 would end at -4, below
    // R48's minimum of 0, so the end shows 0.
    f()->radioButtonXInverse->setChecked(true);
    f()->spinBoxXElectrodesNumber->setValue(8);
    f()->spinBoxXPinStart->setValue(3);
    EXPECT_EQ(f()->spinBoxXPinEnd->value(), 0);
}

TEST_F(WizardTest, NoButtonsDisablesTheButtonPins)
{
    Make();
    f()->comboBoxButtonNumber->setCurrentIndex(3);
    EXPECT_TRUE(f()->spinBoxButtonStart->isEnabled());
    // Index 0 means no buttons: the start, lift and unused boxes are disabled and the end resets
    // to 0.
    f()->comboBoxButtonNumber->setCurrentIndex(0);
    EXPECT_FALSE(f()->spinBoxButtonStart->isEnabled());
    EXPECT_FALSE(f()->spinBoxLiftButton->isEnabled());
    EXPECT_FALSE(f()->spinBoxUnusedButton->isEnabled());
    EXPECT_EQ(f()->spinBoxButtonEnd->value(), 0);
}

class WizardNameTest : public WizardTest, public ::testing::WithParamInterface<const char*>
{
protected:
    // Puts the default locale back to C so later tests format numbers as before.
    ~WizardNameTest() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(WizardNameTest, DefaultNameIsExactInAnyLocale)
{
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
    Make();
    f()->comboBoxICSolution->setCurrentIndex(f()->comboBoxICSolution->findText("R44"));
    f()->doubleSpinBoxTPSize->setValue(7.0);
    f()->dateEdit->setDate(QDate(2026, 12, 13));
    // The spin box itself shows the locale's decimal mark.
    EXPECT_EQ(f()->doubleSpinBoxTPSize->text(), QString(GetParam()) == "C" ? "7.0" : "7,0");
    // The file name ignores the locale: TP size 7.0 appears as 070 in both, while the spin box
    // shows "7,0" under de_DE.
    EXPECT_EQ(wizard_->DefaultFileName(), "/BRUK_X_X_X_XXXXR44I070I5F0B0P00_X_2026-12-13_X.xml");

    f()->lineEditCustomerName->setText("ABCDEFGHIJK");
    f()->comboBoxITOType->setCurrentIndex(3);
    f()->comboBoxPatternType->setCurrentIndex(2);
    f()->comboBoxProductProperty->setCurrentIndex(1);
    f()->comboBoxOSName->setCurrentIndex(4);
    f()->comboBoxInterface->setCurrentIndex(2);
    f()->doubleSpinBoxTPSize->setValue(10.1);
    f()->comboBoxFingerNumber->setCurrentIndex(1);
    f()->comboBoxButtonNumber->setCurrentIndex(3);
    f()->comboBoxPen->setCurrentIndex(1);
    f()->comboBoxFWVersion->setCurrentIndex(7);
    // TP size 10.1 appears as 101 in the same way, and the other choices each add their own code
    // to the name.
    EXPECT_EQ(wizard_->DefaultFileName(), "/BRUK_ABCDE_X_X_SSMPW7R44U101I2F3B1PMP100_X_2026-12-13_X.xml");
}

INSTANTIATE_TEST_SUITE_P(Locales, WizardNameTest, ::testing::Values("C", "de_DE"));

// Sets values on pages 0 to 2, then presses Temp Save on page 2, which closes the wizard as
// Rejected.
TEST_F(WizardTest, TempSaveOnPageTwoRestoresValuesAndPages)
{
    Make();
    f()->lineEditCustomerName->setText("Cedar");
    f()->comboBoxFWVersion->setCurrentIndex(f()->comboBoxFWVersion->findText("92"));
    f()->dateEdit->setDate(QDate(2026, 3, 4));
    QTest::mouseClick(f()->pushButtonForward, Qt::LeftButton);
    f()->comboBoxOSName->setCurrentIndex(6);
    f()->doubleSpinBoxPitchSizeX->setValue(5.5);
    f()->doubleSpinBoxPitchSizeY->setValue(4.7);
    f()->doubleSpinBoxTPSize->setValue(10.1);
    f()->doubleSpinBoxThickness->setValue(0.3);
    QTest::mouseClick(f()->pushButtonForward, Qt::LeftButton);
    f()->comboBoxICSolution->setCurrentIndex(f()->comboBoxICSolution->findText("RW48"));
    f()->spinBoxYElectrodesNumber->setValue(40);
    f()->spinBoxXElectrodesNumber->setValue(10);
    f()->spinBoxXPinStart->setValue(20);
    // X start 20, inverted with 10 electrodes, reads start 29 and end 20 (20 + 10 - 1).
    f()->radioButtonXInverse->setChecked(true);
    f()->spinBoxYFirstDummy->setValue(41);
    f()->comboBoxButtonNumber->setCurrentIndex(4);
    f()->comboBoxButtonType->setCurrentIndex(1);
    ASSERT_EQ(Page(), 2);
    QTest::mouseClick(f()->pushButtonTempSave, Qt::LeftButton);
    EXPECT_EQ(wizard_->result(), QDialog::Rejected);

    Make(false);
    // The restored wizard returns to page 2 with page buttons 0 to 2 enabled. The customer name
    // now holds real text and loses the grey placeholder style.
    EXPECT_EQ(Page(), 2);
    EXPECT_EQ(f()->listWidget->currentRow(), 2);
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(wizard_->PageButton(row)->isEnabled()) << row;
    EXPECT_FALSE(wizard_->PageButton(3)->isEnabled());
    EXPECT_FALSE(f()->pushButtonFinish->isEnabled());
    EXPECT_TRUE(f()->pushButtonBackward->isEnabled());
    EXPECT_TRUE(f()->pushButtonForward->isEnabled());
    EXPECT_EQ(f()->lineEditCustomerName->text(), "Cedar");
    EXPECT_EQ(f()->lineEditCustomerName->styleSheet(), "");
    EXPECT_EQ(f()->comboBoxFWVersion->currentText(), "92");
    EXPECT_EQ(f()->dateEdit->date(), QDate(2026, 3, 4));
    EXPECT_EQ(f()->comboBoxOSName->currentText(), "Linux");
    EXPECT_DOUBLE_EQ(f()->doubleSpinBoxPitchSizeX->value(), 5.5);
    EXPECT_DOUBLE_EQ(f()->doubleSpinBoxPitchSizeY->value(), 4.7);
    EXPECT_DOUBLE_EQ(f()->doubleSpinBoxTPSize->value(), 10.1);
    EXPECT_DOUBLE_EQ(f()->doubleSpinBoxThickness->value(), 0.3);
    EXPECT_EQ(f()->comboBoxICSolution->currentText(), "RW48");
    EXPECT_EQ(f()->spinBoxYElectrodesNumber->value(), 40);
    EXPECT_EQ(f()->spinBoxXElectrodesNumber->value(), 10);
    EXPECT_EQ(f()->spinBoxXPinStart->value(), 29);
    EXPECT_EQ(f()->spinBoxXPinEnd->value(), 20);
    EXPECT_TRUE(f()->radioButtonXInverse->isChecked());
    EXPECT_EQ(f()->spinBoxYFirstDummy->value(), 41);
    // Button Number index 4 reads "4B", and type index 1 under RW48 reads "W48".
    EXPECT_EQ(f()->comboBoxButtonNumber->currentText(), "4B");
    EXPECT_EQ(f()->comboBoxButtonType->currentText(), "W48");
}

TEST_F(WizardTest, TempSaveWithAPageOutOfRangeRestoresPageZero)
{
    // A saved page outside 0 to 3 is ignored, so the wizard opens on page 0 with Backward off.
    app_.write("TempSave.ini", "[General]\ncurrentPage=7\n0=true\n");
    Make(false);
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(f()->listWidget->currentRow(), 0);
    EXPECT_FALSE(f()->pushButtonBackward->isEnabled());
}

class WizardTempSavePaths : public WizardTest, public ::testing::WithParamInterface<SpecialPath>
{
};

TEST_P(WizardTempSavePaths, RestoreFromNoFileStartsEmptyWithoutWaiting)
{
    FifoGuard guard;
    const QString path = MakeSpecialPath(GetParam(), app_.path(), QStringLiteral("TempSave.ini"));
    guard.Watch(path);
    // For each special kind of path standing in for TempSave.ini, restoring must return while the
    // loop runs and must not set off the guard. The wizard then opens empty on page 0 with no
    // message.
    ASSERT_TRUE(OpenWhileLoopRuns([&] { Make(false); }));
    EXPECT_FALSE(guard.fired());
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(f()->lineEditCustomerName->text(), "");
    EXPECT_TRUE(prompt_.Messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Paths, WizardTempSavePaths, ::testing::ValuesIn(AllSpecialPaths()),
                         [](const auto& info) { return std::string(SpecialPathName(info.param)); });

// Values are plain text: a typed value whose header claims gigabytes is only a string.
TEST_F(WizardTest, TempSaveValuesAreReadAsPlainStrings)
{
    // None of these values is decoded as a typed value: currentPage still yields page 0 and the
    // customer name keeps its raw text. Quotes around a value are removed, a doubled @ becomes
    // one, and escapes in the last value become the characters the check expects.
    app_.write("TempSave.ini", "[General]\ncurrentPage=@Variant(\\0\\0\\0\\x7f\\xff\\xff\\xff\\xff)\n"
                               "lineEditCustomerName=@Variant(\\0\\0\\0\\n\\xff\\xff\\xff\\xfe)\n"
                               "lineEditProjectName=\"a, b; c\"\nlineEditSensorMaker=@@at\n"
                               "lineEditEdit=caf\xc3\xa9 \\x4e2d\n");
    Make(false);
    EXPECT_EQ(Page(), 0);
    EXPECT_TRUE(f()->lineEditCustomerName->text().startsWith("@Variant("));
    EXPECT_EQ(f()->lineEditProjectName->text(), "a, b; c");
    EXPECT_EQ(f()->lineEditSensorMaker->text(), "@at");
    EXPECT_EQ(f()->lineEditEdit->text(), QString::fromUtf8("caf\xc3\xa9 \xe4\xb8\xad"));
}

// What the wizard writes, QSettings reads back the same, and the other way round.
TEST_F(WizardTest, TempSaveFileSpeaksQSettingsIni)
{
    // The texts cover blanks, commas, = and ;, a leading @, quotes, backslashes, non-ASCII text
    // and a tab.
    const QStringList texts{"plain",
                            " blanks ",
                            "a,b",
                            "x=y;z",
                            "@lead",
                            "quote\"back\\slash",
                            QString::fromUtf8("\xc3\xa9\xe4\xb8\xad"),
                            "tab\there"};
    const QString ours = app_.file("ours.ini");
    TempSaveFile written(ours);
    for (int i = 0; i < texts.size(); ++i)
        written.setValue(QString("k%1").arg(i), texts[i]);
    written.setValue("flag", true);
    written.setValue("number", 42);
    // sync() must report success before QSettings reads the file.
    ASSERT_TRUE(written.sync());
    QSettings qt(ours, QSettings::IniFormat);
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(qt.value(QString("k%1").arg(i)).toString(), texts[i]) << i;
    EXPECT_TRUE(qt.value("flag").toBool());
    EXPECT_EQ(qt.value("number").toInt(), 42);

    const QString theirs = app_.file("theirs.ini");
    {
        // The inner scope destroys this QSettings, so it writes the file before TempSaveFile reads
        // it.
        QSettings store(theirs, QSettings::IniFormat);
        for (int i = 0; i < texts.size(); ++i)
            store.setValue(QString("k%1").arg(i), texts[i]);
    }
    const TempSaveFile read(theirs);
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(read.value(QString("k%1").arg(i)).toString(), texts[i]) << i;
}

TEST_F(WizardTest, NothingVisibleIsDeadOnTheFirstAndLastPage)
{
    Make();
    // The wizard is shown so visibility counts. DeadControls is checked on page 0 and again after
    // reaching page 3.
    wizard_->show();
    EXPECT_TRUE(DeadControls(wizard_.get()).isEmpty()) << DeadControls(wizard_.get()).join(' ').toStdString();
    ReachButtonPage();
    EXPECT_TRUE(DeadControls(wizard_.get()).isEmpty()) << DeadControls(wizard_.get()).join(' ').toStdString();
}

TEST_F(WizardTest, FinishAsksForTheFileAndReturnsItsAbsolutePath)
{
    Make();
    ReachButtonPage();
    EXPECT_TRUE(f()->pushButtonFinish->isEnabled());
    // The first Finish has no scripted answer, so the save dialog counts as cancelled and the
    // result stays 0. The suggested start lies in the app directory and begins with "/BRUK_".
    QTest::mouseClick(f()->pushButtonFinish, Qt::LeftButton);
    EXPECT_EQ(wizard_->result(), 0);
    EXPECT_EQ(prompt_.FileCaptions(), QStringList{"Save Document"});
    EXPECT_TRUE(prompt_.FileStarts().first().startsWith(app_.path() + "/BRUK_"));

    // With an answer, the wizard accepts and FileName() returns exactly that path.
    prompt_.AnswerFile(app_.file("new.xml"));
    QTest::mouseClick(f()->pushButtonFinish, Qt::LeftButton);
    EXPECT_EQ(wizard_->result(), QDialog::Accepted);
    EXPECT_EQ(wizard_->FileName(), app_.file("new.xml"));
}

// A lift or unused pin inside the button run would take a button's place: Finish refuses it.
struct ButtonPinCase
{
    int lift;
    int unused;
    bool accepted;
    // named is the pin the refusal text must name; it is empty for an accepted case.
    const char* named;
};

class ButtonPinsTest : public WizardTest, public ::testing::WithParamInterface<ButtonPinCase>
{
};

TEST_P(ButtonPinsTest, LiftAndUnusedPinsLieOutsideTheButtonRun)
{
    const ButtonPinCase c = GetParam();
    Make();
    ReachButtonPage();
    f()->comboBoxButtonNumber->setCurrentIndex(f()->comboBoxButtonNumber->findText("4B"));
    // 4B from pin 10 gives the run T10 to T13.
    f()->spinBoxButtonStart->setValue(10);
    ASSERT_EQ(f()->spinBoxButtonEnd->value(), 13);
    f()->spinBoxLiftButton->setValue(c.lift);
    f()->spinBoxUnusedButton->setValue(c.unused);
    // The check holds on whichever page Finish is pressed.
    QTest::mouseClick(f()->pushButtonBackward, Qt::LeftButton);
    prompt_.AnswerFile(app_.file("new.xml"));
    // Finish is pressed from page 2. A refusal shows exactly one message, never opens the file
    // prompt, and moves to page 3.
    QTest::mouseClick(f()->pushButtonFinish, Qt::LeftButton);
    EXPECT_EQ(wizard_->result() == QDialog::Accepted, c.accepted);
    if (c.accepted) {
        EXPECT_TRUE(prompt_.Messages().isEmpty());
        return;
    }
    ASSERT_EQ(prompt_.Messages().size(), 1);
    EXPECT_EQ(prompt_.Messages()[0].text,
              QStringLiteral("The %1 lies among the button pins T10-T13. Please choose a pin outside them.")
                  .arg(QString::fromLatin1(c.named)));
    EXPECT_TRUE(prompt_.FileCaptions().isEmpty());
    EXPECT_EQ(Page(), 3);
}

// Both ends of the run, T10 and T13, count as inside, while lift 14 and unused 9, just outside,
// pass.
INSTANTIATE_TEST_SUITE_P(Pins, ButtonPinsTest,
                         ::testing::Values(ButtonPinCase{14, 9, true, ""},
                                           ButtonPinCase{10, 20, false, "lift pin T10"},
                                           ButtonPinCase{13, 20, false, "lift pin T13"},
                                           ButtonPinCase{20, 12, false, "unused pin T12"}));

// A restored wizard keeps its button pin boxes disabled until the Button Number changes; the box
// a refusal names is enabled as it takes the focus, so a new value typed there lets Finish through.
struct RestoredPinCase
{
    const char* name;
    int lift;
    int unused;
    bool liftNamed;
};

// Lets gtest print a case by its name.
void PrintTo(const RestoredPinCase& c, std::ostream* os)
{
    *os << c.name;
}

class RestoredButtonPins : public WizardTest, public ::testing::WithParamInterface<RestoredPinCase>
{
};

TEST_P(RestoredButtonPins, TheRefusalsBoxTakesANewValue)
{
    const RestoredPinCase& c = GetParam();
    // The restore lands on page 3 with a 3B run from T10 to T12, so lift 11 or unused 12 lies
    // inside it.
    app_.write("TempSave.ini", QStringLiteral("[General]\ncurrentPage=3\n0=true\n1=true\n2=true\n3=true\n"
                                              "comboBoxICSolution=R48\ncomboBoxButtonNumber=3B\n"
                                              "comboBoxButtonType=R48\nspinBoxButtonStart=10\n"
                                              "spinBoxButtonEnd=12\nspinBoxLiftButton=%1\n"
                                              "spinBoxUnusedButton=%2\n")
                                   .arg(c.lift)
                                   .arg(c.unused)
                                   .toLatin1());
    Make(false);
    wizard_->show();
    // The window must be active for the refused box to take keyboard focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(wizard_.get()));
    QSpinBox* named = c.liftNamed ? f()->spinBoxLiftButton : f()->spinBoxUnusedButton;
    QSpinBox* other = c.liftNamed ? f()->spinBoxUnusedButton : f()->spinBoxLiftButton;
    // After the restore, the named box starts disabled.
    ASSERT_FALSE(named->isEnabled());

    // Finish is refused with one message, and only the box it names is enabled and focused.
    QTest::mouseClick(f()->pushButtonFinish, Qt::LeftButton);
    ASSERT_EQ(prompt_.Messages().size(), 1);
    EXPECT_NE(wizard_->result(), QDialog::Accepted);
    EXPECT_EQ(Page(), 3);
    EXPECT_TRUE(named->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), named);
    // Nothing else is enabled by the refusal.
    EXPECT_FALSE(other->isEnabled());
    EXPECT_FALSE(f()->spinBoxButtonStart->isEnabled());

    // Its text is selected: what is typed replaces it.
    QTest::keyClicks(named, QStringLiteral("30"));
    // The typed "30" replaces the whole value and lies outside the run.
    EXPECT_EQ(named->value(), 30);
    prompt_.AnswerFile(app_.file("new.xml"));
    QTest::mouseClick(f()->pushButtonFinish, Qt::LeftButton);
    EXPECT_EQ(wizard_->result(), QDialog::Accepted);
    // The second Finish passes and adds no message.
    EXPECT_EQ(prompt_.Messages().size(), 1);
}

// Lift 11 lies inside T10 to T12, and unused 12 is the run's last pin.
INSTANTIATE_TEST_SUITE_P(Pins, RestoredButtonPins,
                         ::testing::Values(RestoredPinCase{"Lift", 11, 20, true},
                                           RestoredPinCase{"Unused", 20, 12, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
