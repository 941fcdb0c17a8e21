#pragma once

#include <string>
#include <vector>

namespace morvel_gui {

// The character codes that name the tuning parameters to the bridge, by the row of the
// tuning parameter list.
inline constexpr int kParameterCount = 30;
extern const int ParameterCodes[kParameterCount];

inline bool IsParameterIndex(int index)
{
    return index >= 0 && index < kParameterCount;
}

// The code of parameter row index as the bridge reads it: two upper-case hexadecimal digits.
std::string ParameterCodeHex(int index);

// The commands that move parameter code from its reported value cur by one step in the
// given direction, kept within the parameter's limits; differences above 255 are split
// into several commands. xElectrodes and yElectrodes bound the finger and noise cells.
std::vector<std::string> ParameterChangeCommands(int code, int cur, bool increase, int step, int xElectrodes,
                                                 int yElectrodes);

} // namespace morvel_gui
