#pragma once

#include "ConsoleFixture.h"

#include "bridge/TuneController.h"

#include <QListWidget>
#include <QPushButton>

#include <string>
#include <vector>

// The console opened on the simulated bridge and switched into the tuning panel.
class TuneFixture : public ConsoleFixture
{
protected:
    using Strings = std::vector<std::string>;

    static std::string ReadCommand(int row);
    // The value a row of the information list shows ("" before one was read).
    QString RowValue(int row) const;
    bool StepButtonsEnabled() const;
    // Opens, enters tuning and waits until the first parameter's value drew its effect.
    void EnterPanel();
    // Triggers tune mode, answers its set-up (no download, every check ticked, started) and
    // waits until the handshake that follows opened the tuning panel.
    void TriggerTuneMode();
    // Where the tuning panel's own commands begin: the "#q" before the last "%".
    size_t TuneEntryIndex() const;
    // Waits for the value answer of the current row (the step buttons come back).
    bool WaitForValue();
    // The command that draws the effect of row.
    static std::string EffectCommand(int row);
    // Waits for the value of row and until its effect command is the last one logged.
    bool WaitSettled(int row);
    // The commands logged since the index, or all from the first occurrence of text.
    Strings CommandsFrom(size_t first) const;
    // Waits until the simulator logged text after the index.
    bool WaitForCommand(const std::string& text, size_t from = 0);
};
