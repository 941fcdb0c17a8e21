/*
 * Drives the tuning panel of the main window against a simulated controller and checks the exact
 * command stream it produces. Each test enters the panel through the fixture and waits until a row
 * is settled. It then compares the commands recorded since a marked index with an expected list
 * built from ReadCommand and EffectCommand. The panel's state shows in which buttons are enabled,
 * the row texts, the LCD, the information text and the stored parameter setting. Log counts
 * confirm that each action is reported exactly once.
 */
#include "TuneFixture.h"

#include "qtlib/QtWindowImp.h"
#include "state/Settings.h"
#include "state/SettingsKeys.h"
#include "state/State.h"

#include <QDockWidget>
#include <QLCDNumber>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace {

class KelvaneTune : public TuneFixture
{
protected:
    // Reads a stored value by key from the window's store as a string, so checks compare against
    // text such as "10".
    std::string Setting(const char* name) const { return window->Store()->Value(name); }
};

TEST_F(KelvaneTune, EnteringScansEveryParameterOnePerAnswerThenReadsTheFirst)
{
    OpenToUserMode();
    // Seeds the stored value with 200 so the later check proves the scan replaced it with 10, read
    // for the first row, instead of keeping the earlier session's value.
    window->Store()->InsertOrReplace(ConfigParameter(keys::kParameterValue, "200"));
    TriggerTuneMode();
    ASSERT_TRUE(Waits([&] { return log.Count(QStringLiteral("Enter tune mode")) == 1; }));
    // Nothing steps from the value of an earlier session, and no row change breaks the scan.
    EXPECT_FALSE(window->ui.buttonTuneIncrease->isEnabled());
    EXPECT_FALSE(window->ui.listTuneParameters->isEnabled());
    EXPECT_FALSE(window->ui.buttonRefreshParameters->isEnabled());
    // The scan is over once row 0 is settled; start then marks where tune mode's commands begin,
    // so only those are compared.
    ASSERT_TRUE(WaitSettled(0));
    const size_t start = TuneEntryIndex();

    // Expected order: the two entry commands, one read per row in row order, a second read of row
    // 0 as it becomes current, then d; for N rows that is N + 4 commands.
    Strings expected{"#q", "%"};
    for (int row = 0; row < TuneController::kParameterCount; ++row)
        expected.push_back(ReadCommand(row));
    expected.push_back(ReadCommand(0));
    expected.push_back("d");
    EXPECT_EQ(CommandsFrom(start), expected);
    for (int row = 0; row < TuneController::kParameterCount; ++row) {
        // Each info row must share its parameter name, the text before the colon, with the list
        // row at the same index, and each shown value must equal the simulator's value for that
        // row's code.
        const QString name = window->ui.listTuneParameters->item(row)->text().section(QLatin1Char(':'), 0, 0);
        EXPECT_TRUE(window->ui.listTuneParametersInfo->item(row)->text().startsWith(name + QLatin1Char(':')));
        EXPECT_EQ(RowValue(row), QString::number(sim.TuneValue(TuneController::CodeOfRow(row)))) << row;
    }
    EXPECT_TRUE(window->ui.textInformation->toPlainText().startsWith(
        QStringLiteral("The M0 SPI speed is set to the correct value if there is not to much noise")));
    EXPECT_EQ(Setting(keys::kParameterValue), "10");
    EXPECT_TRUE(window->ui.listTuneParameters->isEnabled());
    EXPECT_TRUE(window->ui.buttonRefreshParameters->isEnabled());
    EXPECT_EQ(log.Count(QStringLiteral("Enter tune mode")), 1);
    EXPECT_EQ(log.Count(QStringLiteral("Refresh all parameters")), 1);
}

TEST_F(KelvaneTune, ALostAnswerEndsInATimeOutThatSaysSoAndEnablesRefresh)
{
    OpenToUserMode();
    // Only the first read goes unanswered, so the scan stalls on row 0 and the answer timer ends
    // it.
    sim.DropNextTuneAnswer();
    TriggerTuneMode();
    ASSERT_TRUE(Waits([&] { return window->ui.buttonRefreshParameters->isEnabled(); }));
    const size_t start = TuneEntryIndex();
    EXPECT_TRUE(window->ui.textBrowser->toPlainText().contains(
        QStringLiteral("No answer from the controller for SPI_SPEED_ME0_X")));
    // The scan waits for each answer: nothing went out after the lost one.
    EXPECT_EQ(CommandsFrom(start), (Strings{"#q", "%", ReadCommand(0)}));
    EXPECT_FALSE(StepButtonsEnabled());

    // Refresh rescans from the start; the simulator's value showing in row 29, the last row,
    // proves the whole scan completed this time.
    QTest::mouseClick(window->ui.buttonRefreshParameters, Qt::LeftButton);
    ASSERT_TRUE(WaitSettled(0));
    EXPECT_EQ(RowValue(29), QString::number(sim.TuneValue(TuneController::CodeOfRow(29))));
}

TEST_F(KelvaneTune, TheTimeOutNoticeOutlivesAPendingLogUpdate)
{
    EnterPanel();
    ASSERT_TRUE(WaitSettled(0));
    // The timer is found by object name; stopping it and invoking its timeout signal directly
    // plays a lost answer without waiting out the real interval.
    auto* timer = window->findChild<QTimer*>(QStringLiteral("parameterAnswerTimer"));
    ASSERT_NE(timer, nullptr);
    // A second text in one display frame waits for the frame's end.
    window->WindowBridge()->SetLogText("first");
    window->WindowBridge()->SetLogText("latest");
    timer->stop();
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
    // FlushLog ends the frame and writes the deferred latest text; the notice added by the timeout
    // must still be in the browser afterwards rather than overwritten.
    window->WindowBridge()->FlushLog();
    const QString shown = window->ui.textBrowser->toPlainText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("latest"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("No answer from the controller for SPI_SPEED_ME0_X")))
        << shown.toStdString();
}

TEST_F(KelvaneTune, PreviousOnTheFirstRowAndNextOnTheLastSendNothing)
{
    EnterPanel();
    ASSERT_TRUE(WaitSettled(0));
    // Marks where this test's commands start in the simulator's record.
    size_t start = sim.QuietCommandCount();
    QTest::mouseClick(window->ui.buttonTunePrev, Qt::LeftButton);
    EXPECT_EQ(log.Count(QStringLiteral("Select previous parameter on head")), 1);
    EXPECT_EQ(window->ui.listTuneParameters->currentRow(), 0);
    // The next click is the marker: the first command after the refused one is its own.
    QTest::mouseClick(window->ui.buttonTuneNext, Qt::LeftButton);
    ASSERT_TRUE(WaitSettled(1));
    EXPECT_EQ(CommandsFrom(start), (Strings{ReadCommand(1), EffectCommand(1)}));
    EXPECT_EQ(log.Count(QStringLiteral("Select next parameter")), 1);

    // Row 29 is the last row, where Next must be refused the same way Prev was on row 0.
    window->ui.listTuneParameters->setCurrentRow(29);
    ASSERT_TRUE(WaitSettled(29));
    start = sim.QuietCommandCount();
    QTest::mouseClick(window->ui.buttonTuneNext, Qt::LeftButton);
    EXPECT_EQ(log.Count(QStringLiteral("Select next parameter on tail")), 1);
    EXPECT_EQ(window->ui.listTuneParameters->currentRow(), 29);
    // Prev from the last row is the marker here, so row 28's read and effect must be the first
    // commands after the refused Next.
    QTest::mouseClick(window->ui.buttonTunePrev, Qt::LeftButton);
    ASSERT_TRUE(WaitSettled(28));
    EXPECT_EQ(CommandsFrom(start), (Strings{ReadCommand(28), EffectCommand(28)}));
    EXPECT_TRUE(
        window->ui.textInformation->toPlainText().startsWith(QStringLiteral("Set the Noise X position")));
}

TEST_F(KelvaneTune, AnAnswerThatComesAfterANewerRequestChangesNoRowAndNoSetting)
{
    EnterPanel();
    ASSERT_TRUE(WaitSettled(0));
    // Row 3 gets 77 in the simulator, and its answer is held back 300 ms so that row 4 is
    // requested before it arrives.
    sim.SetTuneValue(TuneController::CodeOfRow(3), 77);
    sim.DelayNextTuneAnswer(300);
    window->ui.listTuneParameters->setCurrentRow(3);
    // A new selection waits for its own value before any step.
    EXPECT_FALSE(StepButtonsEnabled());
    window->ui.listTuneParameters->setCurrentRow(4);
    ASSERT_TRUE(WaitSettled(4));
    // Row 3 keeps 13 from the entry scan instead of the late 77, and the setting and LCD follow
    // row 4 alone.
    EXPECT_EQ(RowValue(4), QStringLiteral("14"));
    EXPECT_EQ(RowValue(3), QStringLiteral("13"));
    EXPECT_EQ(Setting(keys::kParameterValue), "14");
    EXPECT_EQ(window->ui.lcdNumber->intValue(), 14);
}

TEST_F(KelvaneTune, DrawingStateRunsTheTouchViewAndTuningResumesTheRow)
{
    EnterPanel();
    window->ui.listTuneParameters->setCurrentRow(2);
    ASSERT_TRUE(WaitSettled(2));
    // The drawing prompt is answered Yes ahead of time, so triggering the action sends the entry
    // commands and then G, and hides both docks.
    prompt.AnswerButton(QMessageBox::Yes);
    size_t start = sim.QuietCommandCount();
    window->ui.actionDrawing_Mode->trigger();
    ASSERT_TRUE(WaitForCommand("G", start));
    EXPECT_EQ(CommandsFrom(start), (Strings{"#q", "%", "G"}));
    EXPECT_FALSE(window->ui.dockWidget->isVisible());
    EXPECT_FALSE(window->ui.dockWidgetInformation->isVisible());
    EXPECT_EQ(log.Count(QStringLiteral("Enter tuing drawing mode")), 1);
    // The touch view draws what the tuning firmware reports.
    EXPECT_TRUE(
        Waits([&] { return window->ui.textBrowser->toPlainText().contains(QStringLiteral("( 1,0,")); }));
    // While drawing, the window sits in the CoreNormal state.
    EXPECT_STREQ(window->CurrentState()->ClassName(), "CoreNormal");

    start = sim.QuietCommandCount();
    // Returning to tuning skips the full scan: only row 2's read and effect go out, and both docks
    // come back.
    window->ui.actionTuning_Mode->trigger();
    ASSERT_TRUE(WaitSettled(2));
    EXPECT_EQ(CommandsFrom(start), (Strings{ReadCommand(2), EffectCommand(2)}));
    EXPECT_TRUE(window->ui.dockWidget->isVisible());
    EXPECT_TRUE(window->ui.dockWidgetInformation->isVisible());
}

TEST_F(KelvaneTune, DrawingStateAnsweredNoReturnsToTheRow)
{
    EnterPanel();
    ASSERT_TRUE(WaitSettled(0));
    // With No, the drawing action stays checked but the panel stays open: the entry commands go
    // out again and row 0 is read and applied as before.
    prompt.AnswerButton(QMessageBox::No);
    const size_t start = sim.QuietCommandCount();
    window->ui.actionDrawing_Mode->trigger();
    ASSERT_TRUE(WaitSettled(0));
    EXPECT_EQ(CommandsFrom(start), (Strings{"#q", "%", ReadCommand(0), EffectCommand(0)}));
    EXPECT_TRUE(window->ui.actionDrawing_Mode->isChecked());
    EXPECT_TRUE(window->ui.dockWidgetInformation->isVisible());
    EXPECT_EQ(log.Count(QStringLiteral("Cancel tuning drawing mode")), 1);
}

// One click of a step button: what goes out for a value read in this session.
struct StepCase
{
    // Suffix of the generated test name, returned by the name generator below.
    const char* name;
    // Value seeded into the simulator before the panel is entered.
    int value;
    // Pointer to a button member of the generated UI class, so one test body can click a different
    // button for each case.
    QPushButton* Ui::KelvaneClass::*button;
    const char* message;
    // The single command the click sends before d; its last two characters carry the step in hex.
    std::string command;
    // Value that the LCD and row 0 show once the answer is in.
    int after;
};

class KelvaneTuneStep : public TuneFixture, public ::testing::WithParamInterface<StepCase>
{
};

TEST_P(KelvaneTuneStep, SendsTheDifferenceWaitsForTheAnswerAndRedraws)
{
    const StepCase& c = GetParam();
    // Seeded before entering the panel so the entry scan reads this value for row 0.
    sim.SetTuneValue('a', c.value);
    EnterPanel();
    ASSERT_TRUE(WaitSettled(0));
    const size_t start = sim.QuietCommandCount();
    QTest::mouseClick(window->ui.*c.button, Qt::LeftButton);
    // Step buttons stay locked from the click until the answer comes back.
    EXPECT_FALSE(StepButtonsEnabled());
    ASSERT_TRUE(WaitSettled(0));
    EXPECT_EQ(CommandsFrom(start), (Strings{c.command, "d"}));
    EXPECT_EQ(window->ui.lcdNumber->intValue(), c.after);
    EXPECT_EQ(RowValue(0), QString::number(c.after));
    EXPECT_EQ(log.Count(QString::fromLatin1(c.message)), 1);
}

// Steps stop at 255 at the top: 250 plus ten sends i6105, a step of 5, and 300 with one up comes
// down 45, hex 2D, with e612D; 100 minus ten sends e610A.
INSTANTIATE_TEST_SUITE_P(
    Buttons, KelvaneTuneStep,
    ::testing::Values(StepCase{"TenUpStopsAt255", 250, &Ui::KelvaneClass::buttonTuneIncreaseMore,
                               "IncreaseParameter parameter by 10 steps", "i6105", 255},
                      StepCase{"OneUp", 100, &Ui::KelvaneClass::buttonTuneIncrease,
                               "IncreaseParameter parameter", "i6101", 101},
                      StepCase{"OneDown", 100, &Ui::KelvaneClass::buttonTuneDecrease,
                               "DecreaseParameter parameter", "e6101", 99},
                      StepCase{"TenDown", 100, &Ui::KelvaneClass::buttonTuneDecreaseMore,
                               "DecreaseParameter parameter by 10 steps", "e610A", 90},
                      StepCase{"AboveTheTopComesDown", 300, &Ui::KelvaneClass::buttonTuneIncrease,
                               "IncreaseParameter parameter", "e612D", 255}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

} // namespace

#include "support/LiveControls.h"

namespace {

TEST_F(KelvaneTune, EveryVisibleEnabledControlOfThePanelAnswers)
{
    EnterPanel();
    ASSERT_TRUE(WaitSettled(0));
    // Save and Apply and Finish Tuning are a flow of their own, built apart.
    const QStringList elsewhere{QStringLiteral("buttonTuneApply"), QStringLiteral("buttonTuneFinish")};
    // DeadControls lists the visible, enabled controls that do not answer when used; the two
    // buttons of the separate save flow are dropped before the list must be empty.
    QStringList dead = DeadControls(window.get());
    dead.removeIf([&](const QString& name) { return elsewhere.contains(name); });
    EXPECT_EQ(dead, QStringList());
}

} // namespace
