/*
 * Builds the bootloader frames as zeroed 135-byte arrays, each sealed with the CRC-16 of bytes
 * 0-132 in its last two bytes. A data frame carries a header, its byte address and one page. The
 * end frame carries the image CRC where the address would be.
 */
#include "device/MasterFrame.h"

#include "state/Crc16.h"

#include <algorithm>

namespace morvel_gui {

namespace {

// Little-endian: 0x1234 puts 0x34 at at and 0x12 at at + 1.
void PutWord(MasterFrame& frame, int at, unsigned short value)
{
    frame[at] = static_cast<unsigned char>(value & 0xFF);
    frame[at + 1] = static_cast<unsigned char>(value >> 8);
}

MasterFrame Sealed(MasterFrame frame)
{
    const std::vector<unsigned char> body(frame.begin(), frame.end() - 2);
    PutWord(frame, kMasterFrameSize - 2, Crc16(body, int(body.size())));
    return frame;
}

} // namespace

MasterFrame MasterDataFrame(const std::vector<unsigned char>& page, int pageIndex)
{
    MasterFrame frame{};
    frame[0] = 0x01;
    frame[1] = 0x01;
    frame[2] = 0x00;
    // Byte address: page 3 gives 384 = 0x0180, stored as 0x80, 0x01. The cast keeps 16 bits, hence
    // the 512-page cap in MasterImageFits.
    PutWord(frame, 3, static_cast<unsigned short>(pageIndex * kMasterPageSize));
    // Page bytes fill bytes 5-132; a short page leaves the rest zero.
    std::copy_n(page.begin(), std::min<size_t>(page.size(), kMasterPageSize), frame.begin() + 5);
    return Sealed(frame);
}

MasterFrame MasterEndFrame(unsigned short imageCrc)
{
    MasterFrame frame{};
    frame[0] = 0x01;
    frame[1] = 0x01;
    frame[2] = 0x01;
    PutWord(frame, 3, imageCrc);
    return Sealed(frame);
}

MasterFrame MasterKind3Frame()
{
    MasterFrame frame{};
    frame[0] = 0x01;
    return Sealed(frame);
}

MasterFrame MasterZeroFrame()
{
    return Sealed(MasterFrame{});
}

bool MasterImageFits(const std::vector<std::vector<unsigned char>>& pages)
{
    // An empty list fits, and StartMasterImage then sends the end frame at once.
    if (pages.size() > size_t(kMaxMasterPages))
        return false;
    return std::all_of(pages.begin(), pages.end(), [](const std::vector<unsigned char>& p) {
        return p.size() == size_t(kMasterPageSize);
    });
}

} // namespace morvel_gui
