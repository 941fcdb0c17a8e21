#include "bridge/ReportStreams.h"

#include <cstdlib>

namespace {

// A raw value: a little noise around zero and a touch that wanders along the axis.
int AxisValue(int i, int frame, int count)
{
    const int noise = (i * 37 + frame * 11) % 21 - 10;
    const int touch = count > 0 ? frame % count : 0;
    const int distance = std::abs(i - touch);
    return noise + (distance < 3 ? 400 - 150 * distance : 0);
}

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
    const int cy = rows > 0 ? (frame / (columns > 0 ? columns : 1)) % rows : 0;
    const int distance = std::abs(column - cx) + std::abs(row - cy);
    return noise + (distance < 3 ? 300 - 100 * distance : 0);
}

} // namespace

std::vector<std::string> StreamFrame(ReportStream kind, int frame, int xElectrodes, int yElectrodes)
{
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
    case ReportStream::None:
        break;
    }
    return {};
}
