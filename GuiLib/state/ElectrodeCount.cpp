/*
 * Range-checks a stored count before adding the offset.
 */
#include "state/ElectrodeCount.h"

#include "state/TextHelpers.h"

int ElectrodeSetting(const Settings& settings, const char* name, int offset)
{
    const int value = ToInt(settings.Value(name));
    // With offset -1, 2000 gives -1 and 16 gives 15.
    if (value < -kMaxElectrodes || value > kMaxElectrodes)
        return offset;
    return value + offset;
}
