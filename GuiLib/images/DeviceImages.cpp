#include "images/DeviceImages.h"

#include <fstream>
#include <locale>
#include <stdexcept>

namespace morvel_gui {

DeviceImages::DeviceImages() = default;

DeviceImages::~DeviceImages() = default;

bool DeviceImages::IsImageEnd(const char*)
{
    return false;
}

bool DeviceImages::Load(const char* path)
{
    // The path is opened under the user's locale, then the program goes on in "C".
    try {
        std::locale::global(std::locale(""));
    } catch (const std::runtime_error&) {
        // the user's locale is not installed: stay with "C"
    }
    std::ifstream file(path);
    std::locale::global(std::locale::classic());

    std::string line;
    while (file && std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (IsImageEnd(line.c_str()))
            break;
        if (maxLineLength != 0 && line.size() > maxLineLength) {
            // Not an image of this format; a giant line would also stall every view it reaches.
            lines.clear();
            return false;
        }
        lines.push_back(line);
    }
    return !lines.empty();
}

} // namespace morvel_gui
