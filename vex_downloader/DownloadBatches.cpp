/*
 * Checks that lines are S-records and cuts an image into the batches sent to the bootloader. A
 * line is a record when it is "S", a digit and hex digits only, up to its trailing whitespace.
 * TakeBatch sends a header or end record alone and groups other lines up to kMaxBatch. For
 * example, S0, 45 data records and S7 go out as 1, 20, 20, 5 and 1 lines.
 */
#include "DownloadBatches.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace morvel_gui {

char RecordType(const std::string& line)
{
    return line.size() < 2 ? '\0' : line[1];
}

namespace {

// The line without the spaces, tabs and line end behind its text.
size_t TextLength(const std::string& line)
{
    // Trailing spaces, tabs, CR and LF are not counted; a line of only those has length 0.
    const size_t last = line.find_last_not_of(" \t\r\n");
    return last == std::string::npos ? 0 : last + 1;
}

bool IsBlank(const std::string& line)
{
    return TextLength(line) == 0;
}

} // namespace

bool IsRecordLine(const std::string& line)
{
    const size_t length = TextLength(line);
    // The cast keeps isdigit defined for bytes above 0x7F.
    if (length < 2 || line[0] != 'S' || !std::isdigit(static_cast<unsigned char>(line[1])))
        return false;
    // Only the characters before the trailing whitespace are checked, so a space inside the hex
    // digits makes the line no record.
    return std::all_of(line.begin() + 2, line.begin() + std::ptrdiff_t(length),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

bool IsImageText(const std::vector<std::string>& lines)
{
    // An empty list or one with only blank lines has no record and is false.
    return std::any_of(lines.begin(), lines.end(), IsRecordLine) &&
           std::all_of(lines.begin(), lines.end(),
                       [](const std::string& line) { return IsBlank(line) || IsRecordLine(line); });
}

bool TakeBatch(const std::vector<std::string>& image, unsigned& next, std::vector<std::string>& batch)
{
    if (next >= image.size())
        return false;
    const char type = RecordType(image[next]);
    // A header or end record is a batch of one, and next moves past it alone.
    if (type == '0' || type == '7') {
        batch.push_back(image[next++]);
        return true;
    }
    for (int i = 0; i < kMaxBatch; ++i) {
        // The batch stops before an S7, which the next call then sends alone.
        if (next >= image.size() || RecordType(image[next]) == '7')
            break;
        batch.push_back(image[next++]);
    }
    return true;
}

} // namespace morvel_gui
