// The entry into tuning from the mode menu and tool bar.
#include "console/Kelvane.h"

void Kelvane::TuneModeUI(bool on)
{
    if (!on || !ui.actionUserMode->isEnabled())
        return;
    EnterTunePanel();
}
