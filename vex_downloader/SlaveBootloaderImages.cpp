#include "SlaveBootloaderImages.h"

#include <boost/regex.hpp>

namespace morvel_gui {

SlaveBootloaderImages::SlaveBootloaderImages()
{
    // 'S', the type, the count and at most 255 bytes of address, data and checksum.
    maxLineLength = 1 + 1 + 2 + 2 * 255;
}

bool SlaveBootloaderImages::IsImageEnd(const char* line)
{
    static const boost::regex blank("\\s+");
    return boost::regex_match(line, blank);
}

bool SlaveBootloaderImages::GetLines(std::vector<std::string>& out) const
{
    out.insert(out.end(), lines.begin(), lines.end());
    return true;
}

} // namespace morvel_gui
