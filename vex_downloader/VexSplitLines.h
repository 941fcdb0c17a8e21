#pragma once

#include <string>
#include <vector>

namespace morvel_gui {

// The bootloader ends its replies with CR, LF or ESC. Splits buffer[0 .. count) at each of
// them and appends the complete lines (adjacent delimiters give an empty line). An
// unfinished last segment is moved to the start of the buffer and count becomes its
// length; with no delimiter at all buffer and count stay as they were. count becomes 0
// when the bytes end with a delimiter.
void SplitLines(char* buffer, int& count, std::vector<std::string>& lines);

} // namespace morvel_gui
