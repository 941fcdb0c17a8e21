#include "images/DeviceImages.h"

#include "platform/UserFile.h"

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
    platform::UserFile file;
    const platform::UserFile::Status opened = file.Open(path, maxFileBytes);
    std::locale::global(std::locale::classic());
    // A file that cannot be read as an image of this kind reads as an empty one.
    if (opened != platform::UserFile::Status::Ok)
        return !lines.empty();

    // No line limit: any length up to the file's own limit.
    const size_t limit = maxLineLength == 0 ? std::string::npos : maxLineLength + 1; // + a CR
    std::string line;
    bool refused = false;
    while (!refused && file.ReadLine(line, limit)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (IsImageEnd(line.c_str()))
            return !lines.empty();
        refused = maxLineLength != 0 && line.size() > maxLineLength;
        if (!refused)
            lines.push_back(line);
    }
    if (refused || file.status() != platform::UserFile::Status::Ok) {
        // Not an image of this format; a giant line would also stall every view it reaches.
        lines.clear();
        return false;
    }
    return !lines.empty();
}

} // namespace morvel_gui
