#pragma once

#include <array>
#include <vector>

namespace morvel_gui {

// The bridge bootloader's 135-byte frames: bytes 0-132 and their CRC-16, low byte first.
constexpr int kMasterFrameSize = 135;
constexpr int kMasterPageSize = 128;
// The page address is 16 bits wide.
constexpr int kMaxMasterPages = 65536 / kMasterPageSize;

using MasterFrame = std::array<unsigned char, kMasterFrameSize>;

MasterFrame MasterDataFrame(const std::vector<unsigned char>& page, int pageIndex);
MasterFrame MasterEndFrame(unsigned short imageCrc);
MasterFrame MasterKind3Frame();
MasterFrame MasterZeroFrame();

// At most 512 pages of exactly 128 bytes: anything else would wrap the address.
bool MasterImageFits(const std::vector<std::vector<unsigned char>>& pages);

} // namespace morvel_gui
