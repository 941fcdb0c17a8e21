#include "TuneFixture.h"

#include <QAction>

#include <algorithm>
#include <cstdio>

std::string TuneFixture::ReadCommand(int row)
{
    char text[8];
    std::snprintf(text, sizeof text, "i%02X00", TuneController::CodeOfRow(row));
    return text;
}

QString TuneFixture::RowValue(int row) const
{
    return window->ui.listTuneParametersInfo->item(row)->text().section(QLatin1Char(':'), 1).trimmed();
}

bool TuneFixture::StepButtonsEnabled() const
{
    const auto& ui = window->ui;
    return ui.buttonTuneIncrease->isEnabled() && ui.buttonTuneIncreaseMore->isEnabled() &&
           ui.buttonTuneDecrease->isEnabled() && ui.buttonTuneDecreaseMore->isEnabled();
}

void TuneFixture::EnterPanel()
{
    OpenToUserMode();
    ASSERT_TRUE(window->ui.actionTuneMode->isVisible());
    ASSERT_TRUE(window->ui.actionTuneMode->isEnabled());
    window->ui.actionTuneMode->trigger();
    ASSERT_TRUE(WaitForValue());
}

bool TuneFixture::WaitForValue()
{
    return Waits([&] { return StepButtonsEnabled(); });
}

TuneFixture::Strings TuneFixture::CommandsFrom(size_t first) const
{
    const Strings all = sim.CommandTexts();
    return first < all.size() ? Strings(all.begin() + long(first), all.end()) : Strings();
}

bool TuneFixture::WaitForCommand(const std::string& text, size_t from)
{
    return Waits([&] {
        const Strings after = CommandsFrom(from);
        return std::find(after.begin(), after.end(), text) != after.end();
    });
}

std::string TuneFixture::EffectCommand(int row)
{
    static const char* const kEffects[] = {"d",  "o",  "d", "o", "c", "c", "m", "m", "a", "f",
                                           "aX", "fX", "a", "a", "u", "b", "r", "r", "s", "x",
                                           "s",  "x",  "k", "h", "k", "h", "n", "n", "n", "n"};
    return kEffects[row];
}

bool TuneFixture::WaitSettled(int row)
{
    return WaitForValue() && Waits([&] {
               const Strings all = sim.CommandTexts();
               return !all.empty() && all.back() == EffectCommand(row);
           });
}
