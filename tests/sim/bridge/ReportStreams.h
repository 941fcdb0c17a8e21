#pragma once

#include <string>
#include <vector>

// The report streams the bridge sends in its raw-data and raster modes, one frame at a time.
enum class ReportStream {
    None,
    DebugPairs,    // an X line and a Y line
    BendingSets,   // "BENDING DATA", then X, Y, U and V lines
    SingleXLines,  // one X line
    SingleYLines,  // one Y line
    ButtonRawData, // "The button rawdata: " and eight channels
    RasterFrames,  // an "S" line and "R" lines, every number followed by a comma
};

// Frame number frame of the stream for a panel of xElectrodes x yElectrodes: the axis lines
// hold one value less than the electrodes, raster rows one more, and there is one raster
// row more than the Y electrodes. The values change from frame to frame.
std::vector<std::string> StreamFrame(ReportStream kind, int frame, int xElectrodes, int yElectrodes);
