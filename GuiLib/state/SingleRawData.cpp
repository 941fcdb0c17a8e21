/*
 * Handles raw-data lines of one axis or of the buttons, one line per frame. OnFirst waits for a
 * line holding exactly count values, then picks the scene and reads the threshold by mode.
 * OnUpdate parses each later line, applies sum or peak processing in those modes, and redraws and
 * logs only lines that still hold count values. scale divides the values in sum and peak modes.
 */
#include "state/SingleRawData.h"

#include "state/LogMarkup.h"
#include "state/SettingsKeys.h"
#include "state/TextHelpers.h"
#include "state/WindowImp.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace morvel_gui {

namespace {
constexpr char kNumberPattern[] = "(-?\\d+)";
constexpr float kSumScale = 15.0f;
constexpr float kPeakScale = 3.5f;

// Truncates toward zero: Scaled(100, 3.5) gives 28.
int Scaled(long long value, float scale)
{
    return static_cast<int>(static_cast<double>(value) / static_cast<double>(scale));
}
} // namespace

SingleRawData::SingleRawData(WindowImp* window, const char* numberPattern, const char* linePattern, int count,
                             int mode)
    : State(window, linePattern), intPattern(numberPattern), count(count), mode(mode)
{
}

void SingleRawData::OnFirst()
{
    values.clear();
    ParseInts(values, intPattern);
    // The scene is not shown until a line holds exactly count values.
    if (int(values.size()) != count)
        return;
    State::OnFirst();
    switch (mode) {
    case kPlain:
        window->ShowSingleDebugScene(this);
        break;
    case kThreshold:
    case kWaterThreshold:
    case kBendThreshold:
        threshold = ToInt(window->settings.Value(keys::kParameterValue));
        window->ShowSingleDebugThresholdScene(this);
        break;
    case kZeroCrossing:
        threshold = ToInt(window->settings.Value(keys::kParameterValue));
        window->ShowSingleDebugZeroScene(this);
        break;
    case kSum:
    case kPeak:
        // scale is set only here; every other mode keeps 1.0.
        scale = mode == kSum ? kSumScale : kPeakScale;
        threshold = ToInt(window->settings.Value(keys::kParameterValue));
        window->ShowSingleDebugThresholdScene(this);
        break;
    // Mode 3 and unknown modes still run State::OnFirst but show no scene.
    default:
        break; // the blank scene stays
    }
}

// Example: [3, -7, 5] with threshold 20: the largest value 5 is at index 2, the magnitudes sum to
// 15, the vector becomes [0, 0, 1], peakValue is 15 and peakIndex 2.
bool SingleRawData::SumValues()
{
    // An empty line passes here; the size check in OnUpdate rejects it unless count is 0.
    if (values.empty())
        return true;
    const size_t p = size_t(std::max_element(values.begin(), values.end()) - values.begin());
    long long sum = 0;
    for (int& v : values) {
        sum += std::llabs(static_cast<long long>(v));
        v = 0;
    }
    // Clamped so that the sum of many large values still fits an int.
    const int s = int(std::min<long long>(sum, INT_MAX));
    // A sum above the threshold is passed to ResetParameter and the frame is dropped without
    // redraw or log.
    if (s > threshold) {
        window->ResetParameter(s);
        return false;
    }
    values[p] = Scaled(s, scale);
    peakValue = s;
    peakIndex = int(p);
    return true;
}

void SingleRawData::PeakValues()
{
    if (values.empty())
        return;
    const auto largest = std::max_element(values.begin(), values.end());
    // The peak is taken before scaling. Example: [10, 35, 7] with scale 3.5 gives peakValue 35,
    // peakIndex 1 and values [2, 10, 2].
    peakValue = *largest;
    peakIndex = int(largest - values.begin());
    for (int& v : values)
        v = Scaled(v, scale);
}

void SingleRawData::OnUpdate()
{
    values.clear();
    ParseInts(values, intPattern);
    if (mode == kSum && !SumValues())
        return;
    if (mode == kPeak)
        PeakValues();
    // Checked after processing; sum and peak keep the vector's length, so a line with the wrong
    // count is still dropped.
    if (int(values.size()) != count)
        return;
    window->UpdateScene();
    window->SetLogText("<FONT COLOR=lawngreen>" + HtmlEscaped(text) + "</FONT>");
}

SingleRawDataX::SingleRawDataX(WindowImp* window, int count, int mode)
    : SingleRawData(window, kNumberPattern, "X(-?\\d+,?)+", count, mode)
{
}

SingleRawDataY::SingleRawDataY(WindowImp* window, int count, int mode)
    : SingleRawData(window, kNumberPattern, "Y(-?\\d+,?)+", count, mode)
{
}

SingleRawDataB::SingleRawDataB(WindowImp* window)
    : SingleRawData(window, kNumberPattern, "The button rawdata: (-?\\d+,?)+", kButtonChannels, kPlain)
{
}

ButtonRawDataState::ButtonRawDataState(WindowImp* window, int count, int mode)
    : SingleRawData(window, kNumberPattern, "The button rawdata: ((-?\\d+,?){8})", count, mode)
{
}

} // namespace morvel_gui
