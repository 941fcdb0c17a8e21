#pragma once

#include "state/RecordHeader.h"
#include "state/State.h"

#include <string>
#include <vector>

namespace morvel_gui {

// The pair collector: an X line followed by one or more Y lines makes a pair. The scene is
// shown with the fourth consecutive complete pair whose sizes equal those of the first.
class RawData : public State
{
public:
    RawData(WindowImp* window, const char* numberPattern, const char* linePattern);
    const char* ClassName() const override { return "RawData"; }
    void OnFirst() override;
    void OnUpdate() override;
    // True for a Y line that completes a pair.
    virtual bool CollectLine();

    // At most this many Y values are kept between two X lines: a stream of Y lines without
    // an X line stops growing there, and the lines past it complete no pair.
    static constexpr size_t kMaxValues = 4096;

    std::vector<int> xValues;
    std::vector<int> yValues;
    std::string xLine;
    std::string yLine;
    boost::regex intPattern;
    int stableCount = 0;
    int xCount = 0;
    int yCount = 0;
    // Pairs of the first sizes handed to the scene since it was shown: a scene that keeps
    // history tells a new pair from a redraw of the same one by it.
    int drawnPairs = 0;

protected:
    // The pair first phase without its scene: true at the fourth consecutive complete pair
    // of the sizes first seen.
    bool StablePairArrived();
    // True when the current pair has the sizes of the first one.
    bool HasFirstSizes() const;
    // Redraws a pair of the first sizes and logs every complete pair.
    void ShowPair();
    // The update of the debug view: ShowPair, then the pair as segment text.
    void UpdatePair();
};

// The debug view: X and Y bars.
class CoreDebug : public RawData
{
public:
    explicit CoreDebug(WindowImp* window);
    const char* ClassName() const override { return record_header::kCoreDebug; }
    void OnUpdate() override;
};

} // namespace morvel_gui
