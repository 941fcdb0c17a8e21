#pragma once

#include <QString>

#include <vector>

namespace morvel_gui_qtlib {

// The stored reference of the open/short test, "sample.spl" in the program folder: a line
// "X:" v, ... "Y:" v, ... ending in CR LF, then the deviation threshold.
struct StoredSample
{
    // Both empty when the file holds no sample.
    std::vector<int> x;
    std::vector<int> y;
    bool hasDeviation = false;
    int deviation = 0;
};

namespace sample_file {
// Larger files are not samples: no panel has that many channels.
inline constexpr qint64 kMaxBytes = 64 * 1024;

QString Path();
// Reads the file at path. A missing file is created empty; a file that does not open, is
// too large, is cut short inside its first line or whose first line is no sample gives no
// sample at all.
StoredSample Read(const QString& path);
// Replaces the file through a temporary one in the same folder; on failure the old file
// stays as it was and false is returned.
bool Write(const QString& path, const std::vector<int>& x, const std::vector<int>& y, int deviation);
} // namespace sample_file

} // namespace morvel_gui_qtlib
