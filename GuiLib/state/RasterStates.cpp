/*
 * Builds heat-map frames and crossing-point pairs from matched lines. CoreRaster::AssembleFrame
 * gathers rows of columnCount integers and reports a frame once rowCount rows are held; OnFirst
 * shows no scene until a line completes a frame, and OnUpdate redraws on each completed frame
 * while logging every line. The two tuning views reuse this assembly and read extra values from
 * the settings. TuneMultiFinger instead waits for an X line and a Y line whose sizes equal the
 * electrode settings.
 */
#include "state/RasterStates.h"

#include "state/ElectrodeCount.h"
#include "state/LogMarkup.h"
#include "state/SettingsKeys.h"
#include "state/TextHelpers.h"
#include "state/WindowImp.h"

namespace morvel_gui {

namespace {
int SettingInt(WindowImp* window, const char* name)
{
    // A missing setting reads as "0" through Settings::Value, so this yields 0.
    return ToInt(window->settings.Value(name));
}

void LogRow(WindowImp* window, const std::string& text, bool complete)
{
    // Blue marks the line that completed a frame, green any other line.
    window->SetLogText((complete ? "<FONT COLOR=BLUE>" : "<FONT COLOR=GREEN>") + HtmlEscaped(text) +
                       "</FONT>");
}
} // namespace

CoreRaster::CoreRaster(WindowImp* window)
    : State(window, "[RS](\\-?\\d+,)+"),
      columnCount(ElectrodeSetting(window->settings, keys::kXElectrodes, 1)),
      rowCount(ElectrodeSetting(window->settings, keys::kYElectrodes, 1))
{
}

bool CoreRaster::AssembleFrame()
{
    static const boost::regex numberPattern("(-?\\d+)");
    std::vector<int> ints;
    ParseInts(ints, numberPattern);
    // A line of another length is not an error; it is simply not taken as a row.
    const bool fits = int(ints.size()) == columnCount;
    if (inFrame) {
        if (fits)
            rows.push_back(std::move(ints));
    } else {
        // A fitting line outside a frame restarts the rows even without an S, but only an S line
        // marks the frame as open.
        inFrame = !text.empty() && text[0] == 'S';
        if (fits) {
            rows.clear();
            rows.push_back(std::move(ints));
        }
    }
    // A row count below one (a broken setting) completes a frame with every row taken, so
    // an open frame never grows without end.
    if (int(rows.size()) == rowCount || (rowCount < 1 && fits)) {
        // The rows stay for the scene; inFrame is cleared so that the next S line or fitting line
        // starts a new frame.
        inFrame = false;
        return true;
    }
    return false;
}

void CoreRaster::OnFirst()
{
    if (!AssembleFrame())
        return;
    State::OnFirst();
    window->ShowRasterScene(this);
}

void CoreRaster::OnUpdate()
{
    const bool complete = AssembleFrame();
    if (complete)
        window->UpdateScene();
    LogRow(window, text, complete);
}

TuneMultiFingerLift::TuneMultiFingerLift(WindowImp* window) : CoreRaster(window) {}

void TuneMultiFingerLift::OnFirst()
{
    if (!AssembleFrame())
        return;
    State::OnFirst();
    // Read once, when the scene is first shown.
    threshold = SettingInt(window, keys::kParameterValue);
    window->ShowMultiFingerLiftScene(this);
}

TuneQualification::TuneQualification(WindowImp* window) : CoreRaster(window) {}

void TuneQualification::ReadMarkers()
{
    fingerX = SettingInt(window, keys::kFingXValue);
    fingerY = SettingInt(window, keys::kFingYValue);
    noiseX = SettingInt(window, keys::kNoiseXValue);
    noiseY = SettingInt(window, keys::kNoiseYValue);
}

void TuneQualification::OnFirst()
{
    if (!AssembleFrame())
        return;
    State::OnFirst();
    ReadMarkers();
    window->ShowQualificationScene(this);
}

void TuneQualification::OnUpdate()
{
    const bool complete = AssembleFrame();
    if (complete) {
        // The markers are read again with each frame, so changed settings show on the next frame.
        ReadMarkers();
        window->UpdateScene();
    }
    LogRow(window, text, complete);
}

TuneMultiFinger::TuneMultiFinger(WindowImp* window)
    : State(window, "[XY](-?\\d+,?)+"), intPattern("(-?\\d+)"),
      xExpected(ElectrodeSetting(window->settings, keys::kXElectrodes, -1)),
      yExpected(ElectrodeSetting(window->settings, keys::kYElectrodes, -1))
{
}

bool TuneMultiFinger::CollectLine()
{
    // An X line starts a new pair and clears both lists; any other matched line replaces only the
    // Y values.
    if (!text.empty() && text[0] == 'X') {
        xValues.clear();
        yValues.clear();
        ParseInts(xValues, intPattern);
        xLine = text;
    } else {
        yValues.clear();
        ParseInts(yValues, intPattern);
        yLine = text;
    }
    // Example: with 16 X and 10 Y electrodes, only a 16-value X line together with a 10-value Y
    // line completes a pair.
    return int(xValues.size()) == xExpected && int(yValues.size()) == yExpected;
}

void TuneMultiFinger::ResetLists()
{
    xValues.clear();
    yValues.clear();
}

void TuneMultiFinger::OnFirst()
{
    if (!CollectLine())
        return;
    State::OnFirst();
    window->ShowMultiFingerScene(this);
    // With the lists cleared, the next pair needs a new X line before it can complete.
    ResetLists();
}

void TuneMultiFinger::OnUpdate()
{
    if (!CollectLine())
        return;
    window->UpdateScene();
    window->SetLogText("<FONT COLOR=lawngreen>" + HtmlEscaped(xLine) + "<br />" + HtmlEscaped(yLine) +
                       "</FONT>");
    ResetLists();
}

} // namespace morvel_gui
