#pragma once

#include "state/Settings.h"

// Electrode counts come from config.ini or a record file's header, both outside the program's
// control. The bridge reports a count in two hexadecimal digits, so anything far beyond that is
// a broken or hostile value.
inline constexpr int kMaxElectrodes = 1024;

// The count stored under name plus offset. A value outside -kMaxElectrodes..kMaxElectrodes
// counts as missing, as a text that is no number does: the result is offset then.
int ElectrodeSetting(const Settings& settings, const char* name, int offset);
