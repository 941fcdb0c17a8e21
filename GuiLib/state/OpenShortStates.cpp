/*
 * The three pair states wait in OnFirst until RawData reports a stable pair, then switch the
 * window to their scene and pass every later line to RawData's pair update. The single-line state
 * instead parses each line itself and ignores lines whose value count is not count. On later lines
 * it refreshes the scene and the log.
 */
#include "state/OpenShortStates.h"

#include "state/LogMarkup.h"
#include "state/SettingsKeys.h"
#include "state/TextHelpers.h"
#include "state/WindowImp.h"

namespace morvel_gui {

namespace {
constexpr char kNumberPattern[] = "(-?\\d+)";
constexpr char kPairPattern[] = "[XY](-?\\d+,?)+";
constexpr char kSinglePattern[] = "H([RT](-?\\d+,?)+)";

// Replaces value by the setting when the store holds it.
void ReadSetting(const Settings& settings, const char* name, int& value)
{
    // A missing setting leaves value, and so its default, as it was.
    ConfigParameter found;
    if (settings.Find(name, found))
        value = ToInt(found.Value());
}
} // namespace

OpenShortSampleState::OpenShortSampleState(WindowImp* window) : RawData(window, kNumberPattern, kPairPattern)
{
}

void OpenShortSampleState::OnFirst()
{
    if (!StablePairArrived())
        return;
    State::OnFirst();
    window->ShowSampleScene(this);
}

void OpenShortSampleState::OnUpdate()
{
    UpdatePair();
}

OpenShortViewState::OpenShortViewState(WindowImp* window) : RawData(window, kNumberPattern, kPairPattern) {}

void OpenShortViewState::OnFirst()
{
    if (!StablePairArrived())
        return;
    State::OnFirst();
    window->ShowOpenShortViewScene(this);
}

void OpenShortViewState::OnUpdate()
{
    UpdatePair();
}

OpenShortCheckState::OpenShortCheckState(WindowImp* window) : RawData(window, kNumberPattern, kPairPattern)
{
    // Read once at construction, so this state does not see a later change to the setting.
    ReadSetting(window->settings, keys::kOpenThreshold, openThreshold);
}

void OpenShortCheckState::OnFirst()
{
    if (!StablePairArrived())
        return;
    State::OnFirst();
    window->ShowOpenShortCheckScene(this);
}

void OpenShortCheckState::OnUpdate()
{
    UpdatePair();
}

OpenShortSingleRawData::OpenShortSingleRawData(WindowImp* window, int count)
    : State(window, kSinglePattern), intPattern(kNumberPattern), count(count)
{
}

bool OpenShortSingleRawData::ParseLine()
{
    values.clear();
    ParseInts(values, intPattern);
    // With count 3, "HR1,2,3" gives three values and passes, while "HR1,2" fails.
    return int(values.size()) == count;
}

void OpenShortSingleRawData::OnFirst()
{
    if (!ParseLine())
        return;
    State::OnFirst();
    // Read only after a line passes, just before the scene is shown; a missing key keeps 255 and
    // -255.
    ReadSetting(window->settings, keys::kOpenCheckThreshold, openCheckThreshold);
    ReadSetting(window->settings, keys::kShortCheckThreshold, shortCheckThreshold);
    window->ShowOpenShortSingleScene(this);
}

void OpenShortSingleRawData::OnUpdate()
{
    if (!ParseLine())
        return;
    window->UpdateScene();
    // The line is escaped because it sits inside the program's own markup.
    window->SetLogText("<FONT COLOR=lawngreen>" + HtmlEscaped(text) + "</FONT>");
}

} // namespace morvel_gui
