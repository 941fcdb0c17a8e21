#pragma once

#include "images/DeviceImages.h"

#include <string>
#include <vector>

namespace morvel_gui {

// An S-record file read as its lines; a line made only of white space ends it.
class SlaveBootloaderImages : public DeviceImages
{
public:
    SlaveBootloaderImages();
    bool IsImageEnd(const char* line) override;
    // Appends every line held, in file order; always true.
    bool GetLines(std::vector<std::string>& out) const;
};

} // namespace morvel_gui
