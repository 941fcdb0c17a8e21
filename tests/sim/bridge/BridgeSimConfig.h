#pragma once

#include "bridge/ReportStreams.h"

#include <string>
#include <vector>

// What the simulated bridge reports.
struct BridgeSimConfig
{
    std::string product = "Nimbo";
    std::string board = "168";
    std::string masterVersion = "BV8.2"; // with its leading "V" or "BV"
    std::string slaveVersion = "NB_1.05";
    std::string bootloaderVersion = "Master_Bootloader_BV3";
    int xElectrodes = 0x14;
    int yElectrodes = 0x0C;
    int xResolution = 0x0400;
    int yResolution = 0x0300;
    int referenceNumber = 0x09;
    int horizontalSquares = 0x10;
    int verticalSquares = 0x0A;
    std::string registerDigits = "15";
    std::string structureDigits = "15";
    // A command its own bytes cannot end ("#", "r", "w1200", a frame cut short) ends when
    // nothing more arrives for this long.
    int gapMs = 25;
    // Starts in its own bootloader, holding no application (an empty bridge).
    bool startInBootloader = false;
    // Frames per second of the raw-data and raster streams.
    double reportRate = 20.0;
    // The bridge bootloader without an application follows each version line with an
    // unasked "L70".
    bool emptyNotice = false;

    // The controller's bootloader behind the bridge.
    std::string slaveBootloaderVersion = "48"; // fourth byte of "Bootloader information"
    std::string extraFlags = "12 34 ";         // the answer to "d"
    std::string slaveFailure = "F00 2A 09";    // the failure reply a script asks for
    // Programming a page takes this long: every answer to a frame waits for it.
    int ackDelayMs = 0;
    // A bridge older than 5.9 passes frames on without acknowledging them.
    bool oldBridge = false;

    // The open/short reports: the pair stream and the answer to "Y".
    OpenShortPanel openShort;
};
