#pragma once

#include <functional>
#include <istream>
#include <string>

namespace morvel_gui {

// An indented "#define EEP_..." line of the tool chain's MORVEL_eeprom.c.
struct EepromDefine
{
    enum Kind { Decimal = 0, OtherToken = 1, Hexadecimal = 2, Distortion = 3 };
    std::string name;  // the macro name, "EEP_" included
    std::string word;  // the first upper-case word after "EEP_", for example BUTTON
    std::string value; // the value text, trailing blanks dropped
    int kind = Decimal;
};

// True when the whole line (a trailing CR ignored) is a define of an EEP_ macro; fills *define.
// A define in the first column does not count: the source keeps its live parameters indented.
bool MatchEepromDefine(const std::string& line, EepromDefine* define);

using EepromDefineSink = std::function<void(const EepromDefine&)>;

// Hands every define of the source to take, in file order.
void ForEachEepromDefine(std::istream& source, const EepromDefineSink& take);

// The largest MORVEL_eeprom.c taken.
inline constexpr long long kMaxEepromSourceBytes = 4 * 1024 * 1024;

// The same for MORVEL_eeprom.c in the tool-chain folder of conf.ini, opened under the user's
// locale. False when no folder is set or the file is refused: missing, no regular file (a FIFO,
// a device), unreadable or larger than kMaxEepromSourceBytes.
bool ReadEepromSource(const EepromDefineSink& take);

} // namespace morvel_gui
