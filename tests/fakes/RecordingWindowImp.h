/*
 * Declares a test double for the window interface that turns every call into text instead of
 * drawing. Tests read the list back, count or filter it, hook onCall to answer a call as it
 * happens, and check shownState and logText for the last state shown and the log built so far.
 */
#pragma once

#include "state/WindowImp.h"

#include <functional>
#include <string>
#include <vector>

namespace fakes {

// A WindowImp that records every call as one text, "Name" or "Name(arguments)", in order.
// A show operation records its state's class name; shownState keeps the last state shown.
class RecordingWindowImp : public morvel_gui::WindowImp
{
public:
    // Calls recorded so far.
    const std::vector<std::string>& Calls() const { return calls_; }
    // Calls whose text starts with prefix.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;
    // Number of recorded calls equal to call, arguments included; SetCrossX alone does not match
    // SetCrossX(5).
    int Count(const std::string& call) const;
    // Empties only the call list; shownState, logText and onCall stay as they were.
    void Clear() { calls_.clear(); }

    // Runs after each call is recorded, with its text (tests react to a call here).
    std::function<void(const std::string&)> onCall;

    // Not owned; set by each scene call that takes a state, nulled by ClearDisplay and ShowScene,
    // and left unchanged by ShowOpenShortScene.
    morvel_gui::State* shownState = nullptr;
    // The log as SetLogText and AppendLog build it, with lines joined by a newline; ClearDisplay,
    // ClearAll and ClearLog empty it.
    std::string logText;

    void SetSceneVisible(bool visible) override;
    void ClearDisplay() override;
    void ClearAll() override;
    void ClearLog() override;
    void ClearScene() override;
    void SetLogText(const std::string& text) override;
    void AppendLog(const std::string& text) override;
    void UpdateScene() override;
    void ShowScene() override;
    // Each of these scene calls records its name with the state's class name, or null when there
    // is no state.
    void ShowNormalScene(morvel_gui::State* state) override;
    void ShowNormalFlagScene(morvel_gui::State* state) override;
    void ShowDebugScene(morvel_gui::State* state) override;
    void ShowSampleScene(morvel_gui::State* state) override;
    void ShowOpenShortViewScene(morvel_gui::State* state) override;
    void ShowOpenShortCheckScene(morvel_gui::State* state) override;
    void ShowBendingDebugScene(morvel_gui::State* state) override;
    void ShowPictureScene(morvel_gui::State* state) override;
    void ShowRasterScene(morvel_gui::State* state) override;
    void ShowSingleDebugScene(morvel_gui::State* state) override;
    void ShowSingleDebugThresholdScene(morvel_gui::State* state) override;
    void ShowSingleDebugZeroScene(morvel_gui::State* state) override;
    void ShowMultiFingerLiftScene(morvel_gui::State* state) override;
    void ShowMultiFingerScene(morvel_gui::State* state) override;
    void ShowQualificationScene(morvel_gui::State* state) override;
    void StopRecord() override;
    void ShowOpenShortSingleScene(morvel_gui::State* state) override;
    void RequestMasterDownload() override;
    void ShowMasterVersion(const std::string& text) override;
    void SetScannedParameter(int value) override;
    void SetParameterValue(int value) override;
    void SetCrossX(int value) override;
    void SetCrossY(int value) override;
    void ReadMasterVersion(const char* version) override;
    void MasterVersion(const char* version) override;
    void SlaveVersion(const char* version) override;
    void ElectrodesX(const char* count) override;
    void ElectrodesY(const char* count) override;
    void EepromStructVersion(std::string version, bool matches) override;
    void CheckInformationTimeOut() override;
    void ResetParameter(int value) override;
    // Records its name alone; the grid does not change shownState.
    void ShowOpenShortScene(morvel_gui::OpenShortGrid* grid) override;
    void FillTables(const std::vector<std::vector<int>>& first,
                    const std::vector<std::vector<int>>& second) override;
    void SetViewMode(int mode) override;
    void SpareOperation(int value) override;
    void RecordSegmentText(const std::string& text) override;

private:
    void Record(std::string call);
    void Show(const char* name, morvel_gui::State* state);

    // Every call text in call order; only Clear empties it.
    std::vector<std::string> calls_;
};

} // namespace fakes
