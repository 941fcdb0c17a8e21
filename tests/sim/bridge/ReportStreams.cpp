/*
 * Builds the text lines of every report stream as pure functions of frame number and panel size,
 * so a test can recompute any frame. Axis and raster values are small noise plus a touch peak
 * whose place moves with the frame. Open/short values are fixed per axis and channel, with the
 * OpenShortPanel's one faulty channel applied to pairs and single lines alike.
 */
#include "bridge/ReportStreams.h"

#include <cstdlib>

namespace {

// A raw value: a little noise around zero and a touch that wanders along the axis.
int AxisValue(int i, int frame, int count)
{
    // For non-negative inputs the noise lies in -10..10. The touch sits at frame % count and adds
    // 400, 250 or 100 at distances 0, 1 or 2: with count 20 and frame 23 it is at 3.
    const int noise = (i * 37 + frame * 11) % 21 - 10;
    const int touch = count > 0 ? frame % count : 0;
    const int distance = std::abs(i - touch);
    return noise + (distance < 3 ? 400 - 150 * distance : 0);
}

// Values are joined by commas with none after the last, and the first follows the prefix directly.
// seed shifts the channel index but not the touch, so X and Y lines of one frame differ.
std::string AxisLine(const std::string& prefix, int count, int frame, int seed)
{
    std::string line = prefix;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            line += ',';
        line += std::to_string(AxisValue(i + seed, frame, count));
    }
    return line;
}

int CellValue(int column, int row, int frame, int columns, int rows)
{
    const int noise = (row * 7 + column * 13 + frame * 5) % 21 - 10;
    const int cx = columns > 0 ? frame % columns : 0;
    // The touch walks along a row, then moves down one row per full pass: with 22 columns, frame
    // 25 puts it at column 3, row 1. The peak is 300, 200 or 100 at Manhattan distances 0 to 2.
    const int cy = rows > 0 ? (frame / (columns > 0 ? columns : 1)) % rows : 0;
    const int distance = std::abs(column - cx) + std::abs(row - cy);
    return noise + (distance < 3 ? 300 - 100 * distance : 0);
}

// Channel i of an open/short line for the faulty panel.
int FaultyValue(char axis, int i, const OpenShortPanel& panel)
{
    const int sound = OpenShortValue(axis, i);
    // Single-line ('H') values are hit on the channel whatever panel.axis holds; X and Y values
    // only when the axis matches too.
    const bool hit = i == panel.channel && (axis == 'H' || axis == panel.axis);
    if (!hit || panel.fault == OpenShortPanel::Fault::None)
        return sound;
    return panel.fault == OpenShortPanel::Fault::Zero ? 0 : sound + panel.shift;
}

std::string OpenShortLine(const std::string& prefix, char axis, int count, const OpenShortPanel& panel)
{
    std::string line = prefix;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            line += ',';
        line += std::to_string(FaultyValue(axis, i, panel));
    }
    return line;
}

} // namespace

// Depends on axis and channel only, which keeps open/short frames steady: X values lie in
// 100..110, Y in 120..128, 'H' in 90..96. For example, X channel 3 gives 100 + 21 % 11 = 110.
int OpenShortValue(char axis, int i)
{
    switch (axis) {
    case 'X':
        return 100 + (i * 7) % 11;
    case 'Y':
        return 120 + (i * 5) % 9;
    default:
        return 90 + (i * 3) % 7;
    }
}

// Reference number 9 gives eight values per line, and both lines carry the same values.
std::vector<std::string> OpenShortSingleLines(int referenceNumber, const OpenShortPanel& panel)
{
    const int count = referenceNumber - 1;
    return {OpenShortLine("HR", 'H', count, panel), OpenShortLine("HT", 'H', count, panel)};
}

std::vector<std::string> StreamFrame(ReportStream kind, int frame, int xElectrodes, int yElectrodes,
                                     const OpenShortPanel& panel)
{
    // Axis lines hold one value less than the electrodes. Raster frames hold one more column and
    // one more row: a 20 x 12 panel gives 13 rows of 21 values, each value followed by a comma,
    // the first row starting with "S".
    const int xCount = xElectrodes - 1;
    const int yCount = yElectrodes - 1;
    switch (kind) {
    case ReportStream::DebugPairs:
        return {AxisLine("X", xCount, frame, 0), AxisLine("Y", yCount, frame, 3)};
    case ReportStream::BendingSets:
        return {"BENDING DATA", AxisLine("X", xCount, frame, 0), AxisLine("Y", yCount, frame, 3),
                AxisLine("U", xCount, frame, 5), AxisLine("V", yCount, frame, 7)};
    case ReportStream::SingleXLines:
        return {AxisLine("X", xCount, frame, 0)};
    case ReportStream::SingleYLines:
        return {AxisLine("Y", yCount, frame, 3)};
    case ReportStream::ButtonRawData:
        return {AxisLine("The button rawdata: ", 8, frame, 0)};
    case ReportStream::RasterFrames: {
        const int columns = xElectrodes + 1;
        const int rows = yElectrodes + 1;
        std::vector<std::string> lines;
        for (int r = 0; r < rows; ++r) {
            std::string line = r == 0 ? "S" : "R";
            for (int c = 0; c < columns; ++c)
                line += std::to_string(CellValue(c, r, frame, columns, rows)) + ',';
            lines.push_back(line);
        }
        return lines;
    }
    case ReportStream::OpenShortPairs:
        return {OpenShortLine("X", 'X', xCount, panel), OpenShortLine("Y", 'Y', yCount, panel)};
    // None, and any value outside the cases, yields an empty frame.
    case ReportStream::None:
        break;
    }
    return {};
}
