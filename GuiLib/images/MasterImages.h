#pragma once

#include "images/DeviceImages.h"

#include <vector>

namespace morvel_gui {

// The bridge board's firmware, an Intel HEX file, cut into the 128-byte pages its bootloader takes.
class MasterImages : public DeviceImages
{
public:
    static constexpr int kPageSize = 128;
    static constexpr unsigned char kFill = 0xFF;

    explicit MasterImages(int pageCount);

    // The end-of-file record (type 01) ends the image.
    bool IsImageEnd(const char* line) override;

    // Turns the loaded data records into exactly pageCount pages from address 0, gaps and the
    // rest filled with 0xFF. False, with an empty page list, for anything that is not a sound
    // image: a line that is not a data record, a bad checksum, a count that differs from the
    // data, an address that goes back or overlaps, or more data than pageCount pages hold.
    bool ParseIntelHex(std::vector<std::vector<unsigned char>>& pages);

private:
    int pageCount;
};

} // namespace morvel_gui
