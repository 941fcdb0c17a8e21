#pragma once

#include "qtlib/DisplayView.h"
#include "qtlib/LogPane.h"
#include "qtlib/WindowWidgets.h"
#include "state/WindowImp.h"

#include <boost/shared_ptr.hpp>

#include <QObject>

#include <string>

namespace morvel_gui_qtlib {

// The view interface on Qt widgets: scenes in the display view, texts in the log view and
// the parameter list, everything else as signals to the window (direct connections).
class QtWindowImp : public QObject, public morvel_gui::WindowImp
{
    Q_OBJECT
public:
    // widgets is not owned and must outlive the bridge.
    explicit QtWindowImp(WindowWidgets* widgets);
    ~QtWindowImp() override;

    void SetSceneVisible(bool visible) override;
    void ClearDisplay() override;
    void ClearAll() override;
    void ClearLog() override;
    void ClearScene() override;
    void SetLogText(const std::string& text) override;
    void AppendLog(const std::string& text) override;
    void UpdateScene() override;
    void ShowScene() override;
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
    void ShowOpenShortScene(morvel_gui::OpenShortGrid* grid) override;
    void FillTables(const std::vector<std::vector<int>>& first,
                    const std::vector<std::vector<int>>& second) override;
    void SetViewMode(int mode) override;
    void SpareOperation(int value) override;
    void RecordSegmentText(const std::string& text) override;

    // Writes the log text that waits for the next frame into the log view now.
    void FlushLog() { logPane.Flush(); }

signals:
    void RecordSegment(const char* text);
    void ScanParameters();
    void DrawEffect();
    void CheckCrossX();
    void CheckCrossY();
    void SignalRequestMasterDownload();
    void SignalReadMasterVersion(const char* version);
    void SignalMasterVersion(const char* version);
    void SignalSlaveVersion(const char* version);
    void SignalElectrodesX(const char* count);
    void SignalElectrodesY(const char* count);
    void SignalEepromStructVersion(std::string version, bool matches);
    void SignalResetParameter(int value);
    void SignalStopRecord();
    void SignalCheckInformationTimeOut();
    void SignalStartOpenShort(int columns, int rows);

private:
    // The one show sequence: build the scene on the view's graphics scene bound to source,
    // let it create its items, make it current (the previous scene is released).
    template <typename SceneT, typename Source> void Show(Source* source)
    {
        if (!widgets->view)
            return;
        boost::shared_ptr<Scene> next(new SceneT(widgets->view->scene(), source));
        next->Init();
        widgets->view->SetScene(next);
    }
    boost::shared_ptr<Scene> Current() const;
    // Rewrites the current parameter row with value; false when there is no such row.
    bool RewriteParameterRow(int value);

    WindowWidgets* widgets;
    LogPane logPane;
};

} // namespace morvel_gui_qtlib
