#pragma once

#include "console/KelvaneForm.h"
#include "console/StatusWidgets.h"

#include <boost/shared_ptr.hpp>

#include <QMainWindow>
#include <QProcess>

#include <memory>

#include <string>

class DeviceCheck;
class OffsetFiles;
class QComboBox;
class QDialog;
class QTimer;
class ReadLoop;
class Settings;
struct WindowWidgets;

namespace morvel_gui {
class State;
class TuneInitDevice;
} // namespace morvel_gui
namespace morvel_gui_qtlib {
class DisplayView;
class QtWindowImp;
} // namespace morvel_gui_qtlib
namespace platform {
class GroupedProcess;
class PortWatcher;
} // namespace platform

// The engineering console's main window: owns the serial device, the view interface with
// the settings store, the widget bundle and the current response state, and switches
// between the closed-port and the opened-device user interface.
class Kelvane : public QMainWindow
{
    Q_OBJECT
public:
    explicit Kelvane(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~Kelvane() override;

    Ui::KelvaneClass ui;

    // Read by tests and by the dialogs that take the port over.
    morvel_gui::TuneInitDevice* Device() const { return device; }
    Settings* Store() const { return settings; }
    morvel_gui_qtlib::DisplayView* View() const { return view; }
    boost::shared_ptr<morvel_gui::State> CurrentState() const { return currentState; }
    QComboBox* PortCombo() const { return comboPort; }
    platform::PortWatcher* Watcher() const { return portWatcher; }
    QComboBox* BitRateCombo() const { return comboBitRate; }
    const StatusWidgets& Status() const { return status; }
    const ReadLoop& Reader() const { return *readLoop; }
    const DeviceCheck& Check() const { return *deviceCheck; }
    bool ReadLinked() const { return static_cast<bool>(readLink); }
    int RawDataMode() const { return rawDataMode; }
    bool TuningApplied() const { return tuningApplied; }
    morvel_gui_qtlib::QtWindowImp* WindowBridge() const { return windowImp; }

signals:
    void SignalDeviceDisconnect();

public slots:
    // Start-up, display control and sibling programs.
    void DisplayFullScreen(bool on);
    void SwitchFullScreen(bool on);
    void DisableFullScreen();
    void Clear();
    void SetExtraDisplay();
    void About();
    // No action or signal reaches these two; they are there to be called by name.
    void SetDebugUI(bool on);
    void Rate();
    void NimboReplay();
    void StartNimboConfig();
    void StartVexDownload();
    // A sibling program that could not be started: a warning, whatever the error.
    void SlaveConfigFail(QProcess::ProcessError error);
    void StartVexDownloadFail(QProcess::ProcessError error);
    void StartNimboReplayFail(QProcess::ProcessError error);

    // Port connection and device check.
    void SwitchPort(bool open);
    void SwitchPortDirect(bool open);
    void DisplayMasterVersion(const char* version);
    void ReadMasterVersion(const char* version);
    void DisplaySlaveVersion(const char* version);
    void DisplayElectrodesX(const char* count);
    void DisplayElectrodesY(const char* count);
    void DisplayEepromStructVersion(std::string version, bool matched);
    void CheckInformationTimeOut();
    void StartReadPort();
    void EnterSystem();
    void SetOpenUI();
    void SetDefaultSettings();
    void ViewStop(bool pause);
    void SlaveDownload();
    void DeviceArrived(const QString& name);
    void DeviceRemoved(const QString& name);
    void PortHungUp();
    void RequestMasterDownload();
    void MasterDownload();

    // Read loop and recording.
    void ReadSerialPort();
    void ClearOverflow();
    void DataRecord(bool on);
    void StopRecord();
    void DataRecordView();
    // Segment and offset files; no action reaches these yet.
    void StartRecordSegment(bool on);
    void SaveOffset(bool on);
    void RecordSegment(const char* text);
    void LoadOffset(bool on);

    // User and I2C mode, touch views.
    void UserModeUI(bool on);
    void I2cModeUI(bool on);
    void normal();
    void changeNormalAttb(int index);
    void PictureView();

    // Raw-data views and their correction option.
    void debug();
    void raster();
    void rasterLiftY();
    void UserReadButtonRawData();
    void changeRawdataFlags(int index);

    // The user and I2C command panels.
    void UserReadEeprom();
    void UserReadButtons();
    void UserCheckMasterVersion();
    void UserCheckSlaveVersion();
    void UserCheckSlaveCrc();
    void UserReadEepromStructVersion();
    void UserReadProjectInformation();
    void UserReadCrcChecksum();
    void UserResetPulse();
    void ReadControlRegister();
    void UserSetRegister();
    void UserClearRegister();
    void UserSetIntMode();
    void UserSetPowerMode();
    void UserSetIntWidth();
    void UserSetSleepFrequency();
    void UserSetSleepDelay();
    void I2cResetPulse();
    void ReadSlaveBootloaderInfo();
    void I2cSendReset();
    void I2cWriteSlave();
    void I2cReadSlave();
    void I2cSetTimeOut();
    // No control reaches these.
    void EnterPenMode();
    void normalFlag();
    void UserAlgorithm(int state);
    void UserSensitivity(int state);
    void UserCoordinates(int state);
    void UserSynchronize(int state);
    void UserHighLow(int state);

    // Calibration and the offset reading.
    void StartCalibrate();
    void UserReadOffset();

    // Tuning panel and its parameter loop.
    void TuneModeUI(bool on);
    void EnterTuningState(bool on);
    void EnterDrawingState(bool on);
    void RefreshAllParameters();
    void ScanParameters();
    void ChangeModeForParameter(int row);
    void DrawEffect();
    void SelectPreviousParameter();
    void SelectNextParameter();
    void IncreaseParameter();
    void IncreaseTenParameter();
    void DecreaseParameter();
    void DecreaseTenParameter();

    // Qualification run.
    void Qualification();
    void ProcessFinish(int exitCode, QProcess::ExitStatus status);
    void ProgressStatusLog();

    // Tuning set-up, save and finish (TuneModeUI above starts the set-up).
    void ApplyTuning();
    void FinishTuning();

protected:
    virtual void CreateSystem();

    void SetControlPanelUI();
    void ResetVersionLabels();
    void SetModeMenusVisible(bool visible);
    // Offers all four correction items, or only the first two.
    void FillCorrectionModes(bool all);

private:
    void SetupPortToolBar();
    void ConnectViewActions();
    void ConnectWindowImp();
    void FillPortList();
    void MakeReadLink();
    void RemoveReadLink();
    // Runs a dialog that reads the port itself: the window's reader is handed over before
    // exec() and restored once afterwards.
    int RunPortDialog(QDialog* dialog);
    // After a port dialog that changed nothing: the bridge is put back into the checked mode.
    void ReEnterCurrentMode();
    bool OpenPort(bool direct);
    void StopDeviceCheck();
    void StartDeviceCheck();
    void DeviceCheckGaveUp();
    // The open device went away (removed from the port list or hung up): handled once.
    void OpenDeviceLost();
    void SetViewActionsEnabled(bool enabled);
    void ShowEnterButtons(bool visible);
    void EnterTunePanel();
    void ConnectTuneSetup();
    // Runs the tuning download; true when the controller took the image.
    bool RunTuningDownload(const std::string& pattern, const QString& image);
    void SetupTuneActions();
    void StepParameter(const char* message, bool increase, int step);
    // The parameter loop waits for a value: the step buttons (and while scanning the
    // selection) stay off until it arrives or the wait times out.
    void AwaitParameterAnswer(bool selectionToo);
    void ParameterAnswerTimedOut();
    void SetStepButtonsEnabled(bool enabled);
    void SetSelectionEnabled(bool enabled);
    // The qualification log dialog's run and the analysis script on its log.
    bool StartQualifyScript(const QString& logFile);
    void RestoreSpiSpeeds();
    // Bridge firmware download: what the dialog run ended with.
    struct MasterDownloadOutcome
    {
        bool started = false;
        bool succeeded = false;
        bool enteredBootloader = false;
    };
    MasterDownloadOutcome RunMasterDownloader();
    // A new handshake after a firmware download, from the closed-port user interface.
    void AskBridgeAgain();
    void BeginRawView(const char* message);
    void BuildUserCommandPanel();
    void BuildI2cCommandPanel();
    // A plain panel command hides both view options and logs its message.
    void BeginPlainCommand(const char* message);
    void CheckStateCommand(int state, const char* checked, const char* unchecked, const char* checkedMessage,
                           const char* uncheckedMessage);
    // The calibration dialog (calibrate, or read the offset table) on the handed-over port.
    void RunCalibrateDialog(bool calibrate);
    void EndRawView(int mode, bool allCorrections);

    morvel_gui_qtlib::DisplayView* view = nullptr;
    morvel_gui_qtlib::QtWindowImp* windowImp = nullptr;
    WindowWidgets* widgets = nullptr;
    morvel_gui::TuneInitDevice* device = nullptr;
    boost::shared_ptr<morvel_gui::State> currentState;
    Settings* settings = nullptr;
    QComboBox* comboPort = nullptr;
    QComboBox* comboBitRate = nullptr;
    StatusWidgets status;
    DeviceCheck* deviceCheck = nullptr;
    ReadLoop* readLoop = nullptr;
    std::unique_ptr<OffsetFiles> offsets;
    platform::PortWatcher* portWatcher = nullptr;
    QMetaObject::Connection readLink;
    int currentParameter = 0;
    QTimer* parameterAnswerTimer = nullptr;
    // The analysis script's shell, in a process group of its own: the script and whatever it
    // starts end with the window and with the program.
    platform::GroupedProcess* qualifyProcess = nullptr;
    // The raw-data view last chosen (debug 1, raster 2, lifted raster 3): the mode of its flags.
    int rawDataMode = 0;
    // The tuned values were saved since the tuning panel was entered.
    bool tuningApplied = false;
};
