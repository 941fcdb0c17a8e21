#pragma once

#include <QString>

inline constexpr int kTuneParameterCount = 30;

// The help text of tuning parameter row (0 to 29); empty for any other row.
QString TuneHelpText(int row);
