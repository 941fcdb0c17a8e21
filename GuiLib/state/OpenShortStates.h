#pragma once

#include "state/RawData.h"
#include "state/State.h"

#include <vector>

namespace morvel_gui {

// The open/short test. The sample, view and check states read the debug view's X/Y pairs
// and differ only in the scene they show at the fourth equal pair; the scenes do the
// comparing and the file work.

// Pairs summed into a new reference sample.
class OpenShortSampleState : public RawData
{
public:
    explicit OpenShortSampleState(WindowImp* window);
    const char* ClassName() const override { return "OpenShortSampleState"; }
    void OnFirst() override;
    void OnUpdate() override;
};

// Live pairs beside the stored sample.
class OpenShortViewState : public RawData
{
public:
    explicit OpenShortViewState(WindowImp* window);
    const char* ClassName() const override { return "OpenShortViewState"; }
    void OnFirst() override;
    void OnUpdate() override;
};

// Live pairs compared with the stored sample.
class OpenShortCheckState : public RawData
{
public:
    // Reads "open_threshold" once, here.
    explicit OpenShortCheckState(WindowImp* window);
    const char* ClassName() const override { return "OpenShortCheckState"; }
    void OnFirst() override;
    void OnUpdate() override;

    // Allowed deviation of a channel from the sample.
    int openThreshold = 0;
};

// One "HR" or "HT" line of values against an open and a short threshold.
class OpenShortSingleRawData : public State
{
public:
    OpenShortSingleRawData(WindowImp* window, int count);
    const char* ClassName() const override { return "OpenShortSingleRawData"; }
    // Waits for a line of exactly count values, then reads the thresholds and shows the scene.
    void OnFirst() override;
    void OnUpdate() override;

    static constexpr int kOpenCheckDefault = 255;
    static constexpr int kShortCheckDefault = -255;

    std::vector<int> values;
    boost::regex intPattern;
    int count;
    int openCheckThreshold = kOpenCheckDefault;
    int shortCheckThreshold = kShortCheckDefault;

private:
    // values := the integers of text; true when they are exactly count.
    bool ParseLine();
};

} // namespace morvel_gui
