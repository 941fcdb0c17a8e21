#pragma once

#include <string>
#include <vector>

namespace morvel_gui {

// The largest controller image file read or copied.
inline constexpr long long kMaxImageFileBytes = 16 * 1024 * 1024;

// A text image file held as its lines. Subclasses say which line ends the image.
class DeviceImages
{
public:
    DeviceImages();
    virtual ~DeviceImages();

    // True for the line that ends the image; that line and everything after it is not read.
    virtual bool IsImageEnd(const char* line);

    // Appends the file's lines (line ends removed, CR LF read as LF) up to the end line.
    // False when the file cannot be opened or no line is held afterwards, and, with no line
    // held, when a line before the end line is longer than maxLineLength or the file is larger
    // than maxFileBytes. Only regular files are read (a FIFO or a device reads as no file).
    bool Load(const char* path);

protected:
    std::vector<std::string> lines;
    // The longest line the format allows; 0 for any length.
    size_t maxLineLength = 0;
    // The largest file of the format.
    long long maxFileBytes = kMaxImageFileBytes;
};

} // namespace morvel_gui
