// The bridge firmware reader: an Intel HEX file cut into bootloader pages.
#include "FuzzTarget.h"

#include "images/MasterImages.h"

NIMBO_FUZZ_TARGET(IntelHex)
{
    const fuzz::InputFile file(data, size, ".hex");
    morvel_gui::MasterImages image(128);
    std::vector<std::vector<unsigned char>> pages;
    if (image.Load(file.path()))
        image.ParseIntelHex(pages);
    return 0;
}
