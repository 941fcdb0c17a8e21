#pragma once

#include "state/Settings.h"

#include <string>
#include <vector>

namespace morvel_gui {

class State;
struct OpenShortGrid;

// The only door from states and devices to the screen: the log view, the display view's
// scenes, the version and geometry labels and the window's notifications. It also holds
// the settings store and the X and Y offset lists.
class WindowImp
{
public:
    WindowImp() = default;
    WindowImp(const WindowImp&) = delete;
    WindowImp& operator=(const WindowImp&) = delete;
    virtual ~WindowImp();

    virtual void SetSceneVisible(bool visible) = 0;
    // Empties the log and deletes every graphics item; no scene reads its state afterwards.
    virtual void ClearDisplay() = 0;
    virtual void ClearAll() = 0;
    virtual void ClearLog() = 0;
    virtual void ClearScene() = 0;
    virtual void SetLogText(const std::string& text) = 0;
    virtual void AppendLog(const std::string& text) = 0;
    // The current scene has redrawn itself from its state when this returns.
    virtual void UpdateScene() = 0;
    // Makes a blank scene current.
    virtual void ShowScene() = 0;
    virtual void ShowNormalScene(State* state) = 0;
    virtual void ShowNormalFlagScene(State* state) = 0;
    virtual void ShowDebugScene(State* state) = 0;
    virtual void ShowSampleScene(State* state) = 0;
    virtual void ShowOpenShortViewScene(State* state) = 0;
    virtual void ShowOpenShortCheckScene(State* state) = 0;
    virtual void ShowBendingDebugScene(State* state) = 0;
    virtual void ShowPictureScene(State* state) = 0;
    virtual void ShowRasterScene(State* state) = 0;
    virtual void ShowSingleDebugScene(State* state) = 0;
    virtual void ShowSingleDebugThresholdScene(State* state) = 0;
    virtual void ShowSingleDebugZeroScene(State* state) = 0;
    virtual void ShowMultiFingerLiftScene(State* state) = 0;
    virtual void ShowMultiFingerScene(State* state) = 0;
    virtual void ShowQualificationScene(State* state) = 0;
    virtual void StopRecord() = 0;
    virtual void ShowOpenShortSingleScene(State* state) = 0;
    virtual void RequestMasterDownload() = 0;
    virtual void ShowMasterVersion(const std::string& text) = 0;
    virtual void SetScannedParameter(int value) = 0;
    virtual void SetParameterValue(int value) = 0;
    virtual void SetCrossX(int value) = 0;
    virtual void SetCrossY(int value) = 0;
    virtual void ReadMasterVersion(const char* version) = 0;
    virtual void MasterVersion(const char* version) = 0;
    virtual void SlaveVersion(const char* version) = 0;
    virtual void ElectrodesX(const char* count) = 0;
    virtual void ElectrodesY(const char* count) = 0;
    virtual void EepromStructVersion(std::string version, bool matches) = 0;
    virtual void CheckInformationTimeOut() = 0;
    virtual void ResetParameter(int value) = 0;
    virtual void ShowOpenShortScene(OpenShortGrid* grid) = 0;
    virtual void FillTables(const std::vector<std::vector<int>>& first,
                            const std::vector<std::vector<int>>& second) = 0;
    virtual void SetViewMode(int mode) = 0;
    virtual void SpareOperation(int value) = 0;
    virtual void RecordSegmentText(const std::string& text) = 0;

    Settings settings;
    std::vector<int> xOffsets;
    std::vector<int> yOffsets;
};

} // namespace morvel_gui
