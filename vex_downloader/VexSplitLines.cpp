#include "VexSplitLines.h"

#include <cstring>

namespace morvel_gui {

namespace {
bool IsDelimiter(char c)
{
    return c == '\r' || c == '\n' || c == '\x1b';
}
} // namespace

void SplitLines(char* buffer, int& count, std::vector<std::string>& lines)
{
    if (count <= 0)
        return;
    const char* const end = buffer + count;
    const char* start = buffer;
    for (const char* p = buffer; p < end; ++p) {
        if (IsDelimiter(*p)) {
            lines.emplace_back(start, p);
            start = p + 1;
        }
    }
    const int tail = static_cast<int>(end - start);
    if (tail > 0 && start != buffer)
        std::memmove(buffer, start, static_cast<size_t>(tail));
    count = tail;
}

} // namespace morvel_gui
