/*
 * Turns each WindowImp call into one text and appends it to a list through Record, which then runs
 * the optional onCall hook. Scene calls that take a state go through Show, which keeps the state
 * as shownState and records its class name. The log calls also mirror the log in logText, and the
 * queries pick calls by prefix or by exact text.
 */
#include "fakes/RecordingWindowImp.h"

#include "state/State.h"

namespace fakes {

namespace {
// For example, SetCrossX with 5 gives SetCrossX(5).
std::string WithArg(const char* name, const std::string& arg)
{
    return std::string(name) + "(" + arg + ")";
}
} // namespace

// Comparing the first prefix.size() characters is a starts-with test: a call shorter than the
// prefix never matches, and an empty prefix returns every call.
std::vector<std::string> RecordingWindowImp::CallsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> out;
    for (const std::string& c : calls_)
        if (c.compare(0, prefix.size(), prefix) == 0)
            out.push_back(c);
    return out;
}

// Counts exact matches only: with calls SetCrossX(1), SetCrossX(1) and SetCrossX(10), the count
// for SetCrossX(1) is 2.
int RecordingWindowImp::Count(const std::string& call) const
{
    int n = 0;
    for (const std::string& c : calls_)
        n += c == call;
    return n;
}

// The call is stored before onCall runs, so the hook already finds it in Calls(), and any call the
// hook makes is recorded after it.
void RecordingWindowImp::Record(std::string call)
{
    calls_.push_back(call);
    if (onCall)
        onCall(call);
}

// shownState is set before recording, so an onCall hook sees the new state; a null state is
// recorded as, for example, ShowDebugScene(null).
void RecordingWindowImp::Show(const char* name, morvel_gui::State* state)
{
    shownState = state;
    Record(WithArg(name, state ? state->ClassName() : "null"));
}

void RecordingWindowImp::SetSceneVisible(bool visible)
{
    Record(WithArg("SetSceneVisible", visible ? "1" : "0"));
}
// Unlike ClearAll and ClearLog, this also forgets the shown state.
void RecordingWindowImp::ClearDisplay()
{
    logText.clear();
    shownState = nullptr;
    Record("ClearDisplay");
}
void RecordingWindowImp::ClearAll()
{
    logText.clear();
    Record("ClearAll");
}
void RecordingWindowImp::ClearLog()
{
    logText.clear();
    Record("ClearLog");
}
void RecordingWindowImp::ClearScene()
{
    Record("ClearScene");
}
void RecordingWindowImp::SetLogText(const std::string& text)
{
    logText = text;
    Record(WithArg("SetLogText", text));
}
// A newline is put in front even when the log is empty: after ClearLog, appending a gives a
// logText of a newline followed by a.
void RecordingWindowImp::AppendLog(const std::string& text)
{
    logText += "\n" + text;
    Record(WithArg("AppendLog", text));
}
void RecordingWindowImp::UpdateScene()
{
    Record("UpdateScene");
}
// No state goes with this scene, so the last shown state is forgotten.
void RecordingWindowImp::ShowScene()
{
    shownState = nullptr;
    Record("ShowScene");
}
void RecordingWindowImp::ShowNormalScene(morvel_gui::State* s)
{
    Show("ShowNormalScene", s);
}
void RecordingWindowImp::ShowNormalFlagScene(morvel_gui::State* s)
{
    Show("ShowNormalFlagScene", s);
}
void RecordingWindowImp::ShowDebugScene(morvel_gui::State* s)
{
    Show("ShowDebugScene", s);
}
void RecordingWindowImp::ShowSampleScene(morvel_gui::State* s)
{
    Show("ShowSampleScene", s);
}
void RecordingWindowImp::ShowOpenShortViewScene(morvel_gui::State* s)
{
    Show("ShowOpenShortViewScene", s);
}
void RecordingWindowImp::ShowOpenShortCheckScene(morvel_gui::State* s)
{
    Show("ShowOpenShortCheckScene", s);
}
void RecordingWindowImp::ShowBendingDebugScene(morvel_gui::State* s)
{
    Show("ShowBendingDebugScene", s);
}
void RecordingWindowImp::ShowPictureScene(morvel_gui::State* s)
{
    Show("ShowPictureScene", s);
}
void RecordingWindowImp::ShowRasterScene(morvel_gui::State* s)
{
    Show("ShowRasterScene", s);
}
void RecordingWindowImp::ShowSingleDebugScene(morvel_gui::State* s)
{
    Show("ShowSingleDebugScene", s);
}
void RecordingWindowImp::ShowSingleDebugThresholdScene(morvel_gui::State* s)
{
    Show("ShowSingleDebugThresholdScene", s);
}
void RecordingWindowImp::ShowSingleDebugZeroScene(morvel_gui::State* s)
{
    Show("ShowSingleDebugZeroScene", s);
}
void RecordingWindowImp::ShowMultiFingerLiftScene(morvel_gui::State* s)
{
    Show("ShowMultiFingerLiftScene", s);
}
void RecordingWindowImp::ShowMultiFingerScene(morvel_gui::State* s)
{
    Show("ShowMultiFingerScene", s);
}
void RecordingWindowImp::ShowQualificationScene(morvel_gui::State* s)
{
    Show("ShowQualificationScene", s);
}
void RecordingWindowImp::StopRecord()
{
    Record("StopRecord");
}
void RecordingWindowImp::ShowOpenShortSingleScene(morvel_gui::State* s)
{
    Show("ShowOpenShortSingleScene", s);
}
void RecordingWindowImp::RequestMasterDownload()
{
    Record("RequestMasterDownload");
}
void RecordingWindowImp::ShowMasterVersion(const std::string& text)
{
    Record(WithArg("ShowMasterVersion", text));
}
void RecordingWindowImp::SetScannedParameter(int value)
{
    Record(WithArg("SetScannedParameter", std::to_string(value)));
}
void RecordingWindowImp::SetParameterValue(int value)
{
    Record(WithArg("SetParameterValue", std::to_string(value)));
}
void RecordingWindowImp::SetCrossX(int value)
{
    Record(WithArg("SetCrossX", std::to_string(value)));
}
void RecordingWindowImp::SetCrossY(int value)
{
    Record(WithArg("SetCrossY", std::to_string(value)));
}
void RecordingWindowImp::ReadMasterVersion(const char* version)
{
    Record(WithArg("ReadMasterVersion", version));
}
void RecordingWindowImp::MasterVersion(const char* version)
{
    Record(WithArg("MasterVersion", version));
}
void RecordingWindowImp::SlaveVersion(const char* version)
{
    Record(WithArg("SlaveVersion", version));
}
void RecordingWindowImp::ElectrodesX(const char* count)
{
    Record(WithArg("ElectrodesX", count));
}
void RecordingWindowImp::ElectrodesY(const char* count)
{
    Record(WithArg("ElectrodesY", count));
}
// Version and match flag are joined, for example EepromStructVersion(3,1).
void RecordingWindowImp::EepromStructVersion(std::string version, bool matches)
{
    Record(WithArg("EepromStructVersion", version + "," + (matches ? "1" : "0")));
}
void RecordingWindowImp::CheckInformationTimeOut()
{
    Record("CheckInformationTimeOut");
}
void RecordingWindowImp::ResetParameter(int value)
{
    Record(WithArg("ResetParameter", std::to_string(value)));
}
// Records only the name; the grid is not described and shownState stays as it was.
void RecordingWindowImp::ShowOpenShortScene(morvel_gui::OpenShortGrid*)
{
    Record("ShowOpenShortScene");
}
// Only the outer sizes are kept: tables of 3 and 2 rows record FillTables(3,2).
void RecordingWindowImp::FillTables(const std::vector<std::vector<int>>& first,
                                    const std::vector<std::vector<int>>& second)
{
    Record(WithArg("FillTables", std::to_string(first.size()) + "," + std::to_string(second.size())));
}
void RecordingWindowImp::SetViewMode(int mode)
{
    Record(WithArg("SetViewMode", std::to_string(mode)));
}
void RecordingWindowImp::SpareOperation(int value)
{
    Record(WithArg("SpareOperation", std::to_string(value)));
}
void RecordingWindowImp::RecordSegmentText(const std::string& text)
{
    Record(WithArg("RecordSegmentText", text));
}

} // namespace fakes
