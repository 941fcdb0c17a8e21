#pragma once

#include "qtlib/OpenShortPairScene.h"

#include <vector>

namespace morvel_gui {
class State;
class OpenShortCheckState;
} // namespace morvel_gui

namespace morvel_gui_qtlib {

// Live pairs beside the stored sample; a channel beyond the limit lines is red.
class OpenShortViewScene : public OpenShortPairScene
{
public:
    OpenShortViewScene(QGraphicsScene* scene, morvel_gui::State* state);
    void Update() override;

protected:
    void TakeSample(const StoredSample& stored) override;
};

// Live pairs compared with the stored sample: a channel is red beyond the limit lines, or
// when its difference from the sample strays from the mean difference by more than the
// threshold, so a shift of the whole panel turns nothing red.
class OpenShortCheckScene : public OpenShortPairScene
{
public:
    OpenShortCheckScene(QGraphicsScene* scene, morvel_gui::State* state);
    void Update() override;

    // Sample minus live value per channel, from the last Update.
    std::vector<long long> xDifferences;
    std::vector<long long> yDifferences;
    // The file's second line when present, else the state's open threshold.
    int threshold = 0;

protected:
    void TakeSample(const StoredSample& stored) override;

private:
    morvel_gui::OpenShortCheckState* checkState_;
};

// Sums up to 100 pairs into a new sample and stores it when the scene goes away: the mean
// of the pairs when no sample of the right sizes was stored, else half way from the stored
// one towards the mean. The second line is the largest distance seen from the stored sample.
class SampleScene : public OpenShortPairScene
{
public:
    SampleScene(QGraphicsScene* scene, morvel_gui::State* state);
    ~SampleScene() override;
    void Update() override;

    static constexpr int kMaxFrames = 100;

    bool sampleMissing = false;
    int frameCount = 0;
    int maxDeviation = 0;
    std::vector<long long> xSums;
    std::vector<long long> ySums;

    // What the file receives: the new sample.
    std::vector<int> NewSample(bool x) const;

protected:
    void TakeSample(const StoredSample& stored) override;

private:
    // Adds the state's pair to the sums; each pair once.
    void Sum();
    void SumSide(const std::vector<int>& values, const std::vector<int>& sample,
                 std::vector<long long>& sums);

    int summedPairs_ = 0;
};

} // namespace morvel_gui_qtlib
