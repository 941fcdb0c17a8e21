/*
 * Three scenes on the shared pair layout. The view scene draws a channel red once its drawn value
 * reaches a limit line; the check scene also does so when the channel's sample-minus-live
 * difference strays from the mean difference over both axes by more than a threshold; the sample
 * scene sums live frames and on destruction writes their average, blended with the stored sample,
 * to the sample file with the largest deviation seen.
 */
#include "qtlib/OpenShortPairScenes.h"

#include "qtlib/BarGeometry.h"
#include "qtlib/ScenePens.h"
#include "state/OpenShortStates.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace morvel_gui_qtlib {

namespace {

bool BeyondLimits(double v)
{
    // A value exactly at the limit, 125 or -125, counts as beyond.
    return std::fabs(v) >= OpenShortPairScene::kLimit;
}

std::vector<int> Zeros(size_t n)
{
    return std::vector<int>(n, 0);
}

int Clamped(long long value)
{
    // Saturates a 64-bit value into int, so INT_MAX + 1 becomes INT_MAX.
    return int(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}

} // namespace

OpenShortViewScene::OpenShortViewScene(QGraphicsScene* scene, morvel_gui::State* state)
    : OpenShortPairScene(scene, dynamic_cast<morvel_gui::OpenShortViewState*>(state),
                         {&OpenShortViewBarPenGreen, &OpenShortViewBarPenRed, &OpenShortViewBarPenGreen2,
                          &OpenShortViewBarPenRed2, &OpenShortViewBarPenYellow, &OpenShortViewBarPenYellow2,
                          &OpenShortViewAxisPen, &OpenShortViewLimitPen})
{
}

void OpenShortViewScene::TakeSample(const StoredSample& stored)
{
    // A stored sample of other sizes is replaced by zeros of the live sizes.
    sampleX = SampleFits(stored) ? stored.x : Zeros(state->xValues.size());
    sampleY = SampleFits(stored) ? stored.y : Zeros(state->yValues.size());
}

void OpenShortViewScene::Update()
{
    const RedTest beyond = [](size_t, double v) { return BeyondLimits(v); };
    PlaceLiveMarks(SIZE_MAX, beyond, SIZE_MAX, beyond);
}

OpenShortCheckScene::OpenShortCheckScene(QGraphicsScene* scene, morvel_gui::State* state)
    : OpenShortPairScene(scene, dynamic_cast<morvel_gui::OpenShortCheckState*>(state),
                         {&OpenShortCheckBarPenGreen, &OpenShortCheckBarPenRed, &OpenShortCheckBarPenGreen2,
                          &OpenShortCheckBarPenRed2, &OpenShortCheckBarPenYellow,
                          &OpenShortCheckBarPenYellow2, &OpenShortCheckAxisPen, &OpenShortCheckLimitPen}),
      checkState_(dynamic_cast<morvel_gui::OpenShortCheckState*>(state))
{
}

void OpenShortCheckScene::TakeSample(const StoredSample& stored)
{
    // A deviation stored with the sample takes the place of the state's open threshold.
    threshold = stored.hasDeviation ? stored.deviation : checkState_->openThreshold;
    sampleX = SampleFits(stored) ? stored.x : Zeros(state->xValues.size());
    sampleY = SampleFits(stored) ? stored.y : Zeros(state->yValues.size());
    xDifferences.assign(sampleX.size(), 0);
    yDifferences.assign(sampleY.size(), 0);
}

void OpenShortCheckScene::Update()
{
    if (!state)
        return;
    float sum = 0;
    size_t channels = 0;
    const auto differ = [&](const std::vector<int>& values, const std::vector<int>& sample,
                            std::vector<long long>& differences) {
        // Differences are widened to 64 bits so sample minus live cannot overflow int.
        for (size_t i = 0; i < Common(values, sample, differences); ++i) {
            differences[i] = (long long)sample[i] - values[i];
            sum += float(differences[i]);
            ++channels;
        }
    };
    differ(state->xValues, sampleX, xDifferences);
    differ(state->yValues, sampleY, yDifferences);
    // The mean spans both axes; with no channels it is 0.
    const float mean = channels > 0 ? sum / float(channels) : 0.0f;
    const auto strays = [&](const std::vector<long long>& differences) {
        return [&differences, mean, this](size_t i, double v) {
            // Example: differences 10, 12 and 40 give mean 20.67; with threshold 15 only the
            // channel at 40 strays, by 19.33.
            return BeyondLimits(v) || std::fabs(float(differences[i]) - mean) > float(threshold);
        };
    };
    // Each side's limit is its differences' size, so channels beyond the sample are neither moved
    // nor recoloured.
    PlaceLiveMarks(xDifferences.size(), strays(xDifferences), yDifferences.size(), strays(yDifferences));
}

SampleScene::SampleScene(QGraphicsScene* scene, morvel_gui::State* state)
    : OpenShortPairScene(scene, dynamic_cast<morvel_gui::OpenShortSampleState*>(state),
                         {&SampleBarPenGreen, &SampleBarPenRed, &SampleBarPenGreen2, &SampleBarPenRed2,
                          &SampleBarPenYellow, &SampleBarPenYellow2, &SampleAxisPen, &SampleLimitPen})
{
}

SampleScene::~SampleScene()
{
    // Nothing was sampled without a state of this kind.
    if (!state || frameCount == 0)
        return;
    // Writes the new X and Y samples and the largest deviation seen.
    sample_file::Write(sample_file::Path(), NewSample(true), NewSample(false), maxDeviation);
}

void SampleScene::TakeSample(const StoredSample& stored)
{
    if (stored.hasDeviation)
        maxDeviation = stored.deviation;
    // Without a fitting stored sample, the first live frame serves as the sample and no deviation
    // is measured.
    if (SampleFits(stored)) {
        sampleX = stored.x;
        sampleY = stored.y;
    } else {
        sampleMissing = true;
        sampleX = state->xValues;
        sampleY = state->yValues;
    }
    // The current frame counts as the first summed one; recording drawnPairs keeps Sum from adding
    // the same pair again.
    xSums.assign(state->xValues.begin(), state->xValues.end());
    ySums.assign(state->yValues.begin(), state->yValues.end());
    ++frameCount;
    summedPairs_ = state->drawnPairs;
}

void SampleScene::SumSide(const std::vector<int>& values, const std::vector<int>& sample,
                          std::vector<long long>& sums)
{
    for (size_t i = 0; i < Common(values, sample, sums); ++i) {
        // Deviations are measured only against a stored sample, never against the frame copied
        // into sampleX.
        if (!sampleMissing) {
            const long long d = std::llabs((long long)values[i] - sample[i]);
            maxDeviation = std::max(maxDeviation, Clamped(d));
        }
        sums[i] += values[i];
    }
}

void SampleScene::Sum()
{
    // A redraw of the same pair (a visibility switch) or a pair not yet complete adds nothing.
    if (frameCount >= kMaxFrames || state->drawnPairs == summedPairs_)
        return;
    summedPairs_ = state->drawnPairs;
    SumSide(state->xValues, sampleX, xSums);
    SumSide(state->yValues, sampleY, ySums);
    ++frameCount;
}

void SampleScene::Update()
{
    if (!state)
        return;
    Sum();
    const RedTest beyond = [](size_t, double v) { return BeyondLimits(v); };
    PlaceLiveMarks(SIZE_MAX, beyond, SIZE_MAX, beyond);
}

std::vector<int> SampleScene::NewSample(bool x) const
{
    const std::vector<int>& sample = x ? sampleX : sampleY;
    const std::vector<long long>& sums = x ? xSums : ySums;
    std::vector<int> out;
    if (frameCount <= 0)
        return out;
    for (size_t i = 0; i < Common(sample, sums); ++i) {
        // With no stored sample the output is the mean of the sums, truncated toward zero: 1003
        // over 10 frames gives 100.
        if (sampleMissing)
            out.push_back(Clamped((long long)std::trunc(double(sums[i]) / frameCount)));
        else
            out.push_back(Clamped((long long)std::trunc(double(sums[i] / frameCount + sample[i]) * 0.5)));
    }
    return out;
}

} // namespace morvel_gui_qtlib
