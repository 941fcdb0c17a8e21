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
    // An X line and a Y line of steady values, as an untouched panel reports them.
    OpenShortPairs,
};

// How the open/short reports of the simulated panel differ from a sound panel's: one channel
// shifted (an open) or zeroed (a short).
struct OpenShortPanel
{
    enum class Fault { None, Shift, Zero };
    Fault fault = Fault::None;
    char axis = 'X'; // 'X' or 'Y'; the single line has no axis and takes the channel alone
    int channel = 0;
    int shift = 0; // added to the channel with Fault::Shift
};

// Frame number frame of the stream for a panel of xElectrodes x yElectrodes: the axis lines
// hold one value less than the electrodes, raster rows one more, and there is one raster
// row more than the Y electrodes. The values change from frame to frame.
// The open/short pairs carry the panel's fault; the other streams ignore it.
std::vector<std::string> StreamFrame(ReportStream kind, int frame, int xElectrodes, int yElectrodes,
                                     const OpenShortPanel& panel = OpenShortPanel());

// The sound value of open/short channel i of an axis ('X', 'Y', or 'H' for the single line):
// the same in every frame.
int OpenShortValue(char axis, int i);

// The answer to the single-line read "Y": an "HR" line of reference values and the same
// values in the "HT" form, one value less than the reference number, the panel's fault in both.
std::vector<std::string> OpenShortSingleLines(int referenceNumber, const OpenShortPanel& panel);
