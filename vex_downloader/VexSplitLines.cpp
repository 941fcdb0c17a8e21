/*
 * Passes CR, LF and ESC to the shared line splitter as reply ends.
 */
#include "VexSplitLines.h"

#include "state/TextHelpers.h"

namespace morvel_gui {

void SplitLines(char* buffer, int& count, std::vector<std::string>& lines)
{
    ::SplitLinesAt(buffer, count, lines, "\r\n\x1b");
}

} // namespace morvel_gui
