#pragma once

#include "state/State.h"

#include <vector>

namespace morvel_gui {

// One line per frame, of one axis or of the buttons. The mode picks the scene and how
// every later line is processed: 0 plain, 1, 6 and 7 with a threshold line, 2 with a zero
// line, 4 sum of magnitudes, 5 peak; 3 and others show no scene.
class SingleRawData : public State
{
public:
    SingleRawData(WindowImp* window, const char* numberPattern, const char* linePattern, int count, int mode);
    const char* ClassName() const override { return "SingleRawData"; }
    void OnFirst() override;
    void OnUpdate() override;

    enum Mode {
        kPlain = 0,
        kThreshold = 1,
        kZeroCrossing = 2,
        kSum = 4,
        kPeak = 5,
        kWaterThreshold = 6,
        kBendThreshold = 7,
    };
    // Channels of a button raw-data line.
    static constexpr int kButtonChannels = 8;

    std::vector<int> values;
    boost::regex intPattern;
    int count;
    int mode;
    int threshold = 0;
    int peakValue = 0;
    int peakIndex = 0;
    float scale = 1.0f;

private:
    // Sum mode: false when the frame is dropped (its sum is above the threshold).
    bool SumValues();
    void PeakValues();
};

class SingleRawDataX : public SingleRawData
{
public:
    SingleRawDataX(WindowImp* window, int count, int mode);
    const char* ClassName() const override { return "SingleRawDataX"; }
};

class SingleRawDataY : public SingleRawData
{
public:
    SingleRawDataY(WindowImp* window, int count, int mode);
    const char* ClassName() const override { return "SingleRawDataY"; }
};

// The eight button channels, as the tuning panel shows them.
class SingleRawDataB : public SingleRawData
{
public:
    explicit SingleRawDataB(WindowImp* window);
    const char* ClassName() const override { return "SingleRawDataB"; }
};

// The eight button channels, as the user panel reads them.
class ButtonRawDataState : public SingleRawData
{
public:
    ButtonRawDataState(WindowImp* window, int count, int mode);
    const char* ClassName() const override { return "ButtonRawDataState"; }
};

} // namespace morvel_gui
