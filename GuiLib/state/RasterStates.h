#pragma once

#include "state/RecordHeader.h"
#include "state/State.h"

#include <string>
#include <vector>

namespace morvel_gui {

// Heat-map frames: an "S" line opens a frame, row lines follow; a frame is complete when it
// holds rowCount rows of columnCount integers each.
class CoreRaster : public State
{
public:
    explicit CoreRaster(WindowImp* window);
    const char* ClassName() const override { return record_header::kCoreRaster; }
    void OnFirst() override;
    void OnUpdate() override;
    // Takes the current line into the frame; true when it completes one.
    bool AssembleFrame();

    std::vector<std::vector<int>> rows;
    int columnCount = 0;
    int rowCount = 0;
    bool inFrame = false;
};

// The multi-finger lift view: a heat map with the tuned threshold.
class TuneMultiFingerLift : public CoreRaster
{
public:
    explicit TuneMultiFingerLift(WindowImp* window);
    const char* ClassName() const override { return "TuneMultiFingerLift"; }
    void OnFirst() override;

    int threshold = 0;
};

// The qualification view: a heat map with the finger and noise cells marked.
class TuneQualification : public CoreRaster
{
public:
    explicit TuneQualification(WindowImp* window);
    const char* ClassName() const override { return "TuneQualification"; }
    void OnFirst() override;
    void OnUpdate() override;

    int fingerX = 0;
    int fingerY = 0;
    int noiseX = 0;
    int noiseY = 0;

private:
    void ReadMarkers();
};

// The crossing-point view: an X line and a Y line of the expected sizes.
class TuneMultiFinger : public State
{
public:
    explicit TuneMultiFinger(WindowImp* window);
    const char* ClassName() const override { return "TuneMultiFinger"; }
    void OnFirst() override;
    void OnUpdate() override;
    bool CollectLine();
    void ResetLists();

    std::vector<int> xValues;
    std::vector<int> yValues;
    std::string xLine;
    std::string yLine;
    boost::regex intPattern;
    int xExpected = 0;
    int yExpected = 0;
};

} // namespace morvel_gui
