/*
 * Helpers for tune-mode tests that drive the main window and the simulated bridge. EnterPanel
 * opens the window to user mode, triggers tune mode and answers its two modal dialogs, then waits
 * for a value. The remaining helpers read row values, locate where the last tune entry began in
 * the list of sent commands, and wait for a given command or for the command that settles a row.
 */
#include "TuneFixture.h"

#include "Dialog/TunePathSettings.h"
#include "Dialog/TuningStart.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

std::string TuneFixture::ReadCommand(int row)
{
    char text[8];
    // The code is written as two uppercase hex digits between i and 00. A code of 26 gives
    // "i1A00": five characters plus the terminator, well within eight bytes.
    std::snprintf(text, sizeof text, "i%02X00", TuneController::CodeOfRow(row));
    return text;
}

QString TuneFixture::RowValue(int row) const
{
    // Takes everything after the first colon and trims it, so "Gain: 12" gives "12".
    return window->ui.listTuneParametersInfo->item(row)->text().section(QLatin1Char(':'), 1).trimmed();
}

bool TuneFixture::StepButtonsEnabled() const
{
    const auto& ui = window->ui;
    // All four step buttons must be enabled; WaitForValue waits on exactly this condition.
    return ui.buttonTuneIncrease->isEnabled() && ui.buttonTuneIncreaseMore->isEnabled() &&
           ui.buttonTuneDecrease->isEnabled() && ui.buttonTuneDecreaseMore->isEnabled();
}

void TuneFixture::EnterPanel()
{
    // Tune mode is offered only once the window is in user mode, so the action must be visible and
    // enabled before it is triggered.
    OpenToUserMode();
    ASSERT_TRUE(window->ui.actionTuneMode->isVisible());
    ASSERT_TRUE(window->ui.actionTuneMode->isEnabled());
    TriggerTuneMode();
    ASSERT_TRUE(WaitForValue());
}

namespace {
// Runs fn once a modal dialog of type T is up.
template <typename T> void OnModalOf(std::function<void(T*)> fn)
{
    // The zero timer makes the check run once the event loop turns, which happens inside the modal
    // dialog's exec. It polls for up to 30 s and never calls fn if no dialog of type T becomes
    // active.
    QTimer::singleShot(0, [fn] {
        T* dialog = nullptr;
        if (QTest::qWaitFor([&] { return (dialog = qobject_cast<T*>(QApplication::activeModalWidget())); },
                            30000))
            fn(dialog);
    });
}
} // namespace

void TuneFixture::TriggerTuneMode()
{
    // The handlers are armed before the trigger because trigger blocks inside the first dialog's
    // modal loop.
    OnModalOf<TunePathSettings>([](TunePathSettings* paths) {
        // The check list is answered inside the loop of the dialog before it.
        OnModalOf<TuningStart>([](TuningStart* checks) {
            checks->ui.checkReadyAll->click();
            checks->ui.buttonStart->click();
        });
        paths->ui.buttonEnter->click();
    });
    // Counting earlier entries first means an "Enter tune mode" logged before this trigger cannot
    // satisfy the wait.
    const int entries = log.Count(QStringLiteral("Enter tune mode"));
    window->ui.actionTuneMode->trigger();
    // The new handshake's device check opens the panel.
    ASSERT_TRUE(Waits([&] { return log.Count(QStringLiteral("Enter tune mode")) > entries; }));
}

size_t TuneFixture::TuneEntryIndex() const
{
    const Strings all = sim.CommandTexts();
    // Searches backwards for the last "%" command and returns the index just before it: 0 when "%"
    // comes first, and the full size when there is none. For the commands a, b, %, c, rend minus
    // tune is 3, the index of "%" is 2, and the result is 1.
    const auto tune = std::find(all.rbegin(), all.rend(), std::string("%"));
    if (tune == all.rend())
        return all.size();
    const size_t index = size_t(all.rend() - tune) - 1;
    return index > 0 ? index - 1 : 0;
}

bool TuneFixture::WaitForValue()
{
    return Waits([&] { return StepButtonsEnabled(); });
}

TuneFixture::Strings TuneFixture::CommandsFrom(size_t first) const
{
    const Strings all = sim.CommandTexts();
    // A start at or past the end gives an empty list, so the size returned by TuneEntryIndex when
    // no "%" exists yields no commands.
    return first < all.size() ? Strings(all.begin() + long(first), all.end()) : Strings();
}

bool TuneFixture::WaitForCommand(const std::string& text, size_t from)
{
    // The sent commands are read again on each poll, so a command that arrives during the wait is
    // found.
    return Waits([&] {
        const Strings after = CommandsFrom(from);
        return std::find(after.begin(), after.end(), text) != after.end();
    });
}

std::string TuneFixture::EffectCommand(int row)
{
    // Indexed directly by row, so row must be 0 to 29 because the table has 30 entries. Rows 10
    // and 11 expect aX and fX.
    static const char* const kEffects[] = {"d",  "o",  "d", "o", "c", "c", "m", "m", "a", "f",
                                           "aX", "fX", "a", "a", "u", "b", "r", "r", "s", "x",
                                           "s",  "x",  "k", "h", "k", "h", "n", "n", "n", "n"};
    return kEffects[row];
}

bool TuneFixture::WaitSettled(int row)
{
    // A row counts as settled once the step buttons are enabled and the very last command sent is
    // that row's effect command.
    return WaitForValue() && Waits([&] {
               const Strings all = sim.CommandTexts();
               return !all.empty() && all.back() == EffectCommand(row);
           });
}
