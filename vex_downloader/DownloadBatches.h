#pragma once

#include <string>
#include <vector>

namespace morvel_gui {

// Record type of an S-record line: its second character, or 0 for a shorter line.
char RecordType(const std::string& line);

// True when a line is an S-record: "S", a type digit, then hex digits only; spaces and a line
// end behind them aside.
bool IsRecordLine(const std::string& line);
// True when lines hold an S-record and every line that is not blank is one: any other text
// would reach the bootloader, whose commands are single letters.
bool IsImageText(const std::vector<std::string>& lines);

// Takes the next lines to send from image, starting at next, and advances next past
// them. A header ('0') or end record ('7') goes alone; otherwise up to kMaxBatch lines
// go together, stopping before the first end record. False when no line is left.
bool TakeBatch(const std::vector<std::string>& image, unsigned& next, std::vector<std::string>& batch);

constexpr int kMaxBatch = 20;

} // namespace morvel_gui
