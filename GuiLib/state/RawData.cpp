/*
 * Collects pairs made of an X line and the Y lines that follow it, and holds the scene back until
 * pair sizes settle. CollectLine stores an X line's values and appends each following Y line's
 * values, reporting a pair whenever Y values are held. StablePairArrived records the sizes of the
 * first pair and counts later pairs of the same sizes, starting over on a mismatch. After the
 * scene is shown, OnUpdate or UpdatePair redraw and log each pair.
 */
#include "state/RawData.h"

#include "state/LogMarkup.h"
#include "state/WindowImp.h"

namespace morvel_gui {

namespace {
constexpr int kStablePairs = 3; // pairs seen after the first one before the scene is shown
} // namespace

RawData::RawData(WindowImp* window, const char* numberPattern, const char* linePattern)
    : State(window, linePattern), intPattern(numberPattern)
{
}

bool RawData::CollectLine()
{
    if (!text.empty() && text[0] == 'X') {
        xValues.clear();
        yValues.clear();
        xLine = text;
        ParseInts(xValues, intPattern);
        return false;
    }
    yLine = text;
    if (xValues.empty()) {
        // No pair can complete before an X line: keep nothing.
        yValues.clear();
        return false;
    }
    // Checked before parsing, so once the cap is reached further Y lines parse nothing.
    if (yValues.size() >= kMaxValues)
        return false; // no panel has that many: Y lines without their X line
    ParseInts(yValues, intPattern);
    // A Y line that crosses the cap keeps only its values up to the cap.
    if (yValues.size() > kMaxValues)
        yValues.resize(kMaxValues);
    return !yValues.empty();
}

bool RawData::HasFirstSizes() const
{
    return int(xValues.size()) == xCount && int(yValues.size()) == yCount;
}

bool RawData::StablePairArrived()
{
    if (!CollectLine())
        return false;
    // Trace: the first pair sets the count to 1, the second and third raise it to 2 and 3, and the
    // fourth returns true.
    if (stableCount == 0) {
        xCount = int(xValues.size());
        yCount = int(yValues.size());
        stableCount = 1;
        return false;
    }
    if (!HasFirstSizes()) {
        // The mismatching pair is not taken as the new first pair; the next complete pair is.
        stableCount = 0;
        return false;
    }
    if (stableCount == kStablePairs)
        return true;
    ++stableCount;
    return false;
}

void RawData::OnFirst()
{
    if (!StablePairArrived())
        return;
    State::OnFirst();
    window->ShowDebugScene(this);
}

void RawData::ShowPair()
{
    // A pair of other sizes is only logged, never drawn.
    if (HasFirstSizes()) {
        ++drawnPairs;
        window->UpdateScene();
    }
    window->SetLogText("<FONT COLOR=lawngreen>" + HtmlEscaped(xLine) + "</FONT>" + "<br />" +
                       "<FONT COLOR=BLUE>" + HtmlEscaped(yLine) + "</FONT>");
}

void RawData::OnUpdate()
{
    if (CollectLine())
        ShowPair();
}

void RawData::UpdatePair()
{
    if (!CollectLine())
        return;
    ShowPair();
    window->RecordSegmentText(xLine + "\r\n" + yLine);
}

CoreDebug::CoreDebug(WindowImp* window) : RawData(window, "(-?\\d+)", "[XY](-?\\d+,?)+") {}

void CoreDebug::OnUpdate()
{
    UpdatePair();
}

} // namespace morvel_gui
