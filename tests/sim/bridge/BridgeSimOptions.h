#pragma once

#include "bridge/BridgeSim.h"

#include <cstddef>
#include <string>
#include <vector>

// The command line of bridge_simulator.
struct BridgeSimOptions
{
    struct FrameAnswer
    {
        size_t frame;
        std::vector<std::string> lines;
    };
    struct SlaveFrameReply
    {
        size_t frame;
        BridgeSim::SlaveReply reply;
        int errorByte;
    };

    std::string folder;
    BridgeSim::Config config;
    int touchRate = 0;
    std::vector<FrameAnswer> frameAnswers;
    std::vector<SlaveFrameReply> slaveReplies;
};

// Reads the arguments after the program name; false, with the reason, on a bad command line.
bool ParseBridgeSimOptions(const std::vector<std::string>& args, BridgeSimOptions& options,
                           std::string& error);
// Hands the per-frame answers of the command line to the simulator.
void ApplyFrameScripts(const BridgeSimOptions& options, BridgeSim& sim);
// The option summary for the usage text.
const char* BridgeSimUsage();
