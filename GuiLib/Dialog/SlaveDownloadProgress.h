#pragma once

#include "Dialog/SerialPortDialog.h"
#include "ui_SlaveDownloadProgress.h"

#include <string>
#include <vector>

class Settings;

namespace morvel_gui {

class CoreDevice;

// Puts a tuning build onto the controller in one go: the tool chain generates the EEPROM
// image from a configuration XML, the firmware image and that image are merged, and the result
// is downloaded through the bridge as soon as the controller's bootloader answers. Accepted
// only after a finished download; every failure rejects with a message.
class SlaveDownloadProgress : public SerialPortDialog
{
    Q_OBJECT
public:
    // settings and device are the console's; parent is the console window. Paths are in the
    // local 8-bit code page.
    SlaveDownloadProgress(Settings* settings, CoreDevice* device, const char* xmlPath,
                          const char* appImagePath, QWidget* parent);
    ~SlaveDownloadProgress() override;

    Ui::SlaveDownloadProgressClass ui;

    // The controller took every frame.
    bool Succeeded() const { return succeeded; }
    // Something was written to the controller's bootloader.
    bool DownloadStarted() const { return downloading || succeeded || sentFrames > 0; }
    const std::vector<std::string>& Frames() const { return frames; }

public slots:
    void CreateMrvFile();
    void ProcessFinish();
    void ProcessFail();
    void DeviceDisconnect() override;

protected:
    void HandleReplyLine(const std::string& line) override;
    void CleanUp() override;
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Step { Generating, Bootloader, Downloading, Finished, Ended };

    void StartDownload(const std::string& mergedPath);
    void SendFrames();
    void RunPacedDownload();
    // Pauses over the delay frames at nextFrame; false when the download was stopped meanwhile.
    bool SkipDelayFrames();
    void SendFrame();
    void HandleAcknowledge(int error, const std::string& errorId);
    void Succeed();
    // Ends the dialog as failed; the message (if any) follows with the console window as parent.
    void Abandon();
    void SetFinished(bool value);
    // The engineer confirms leaving a running download.
    bool ConfirmQuit();
    bool CanSend() const { return step != Step::Ended && !PortLost(); }
    void Append(const QString& html);

    Settings* settings; // not owned
    CoreDevice* slaveDevice;
    std::string xmlPath;
    std::string appImagePath;
    std::vector<std::string> frames;
    Step step = Step::Generating;
    bool finished = true;
    bool downloading = false;
    bool oldBridge = false;
    bool quitRequested = false;
    bool succeeded = false;
    bool bootloaderEntered = false;
    bool pacedLoop = false;
    bool logSaved = false;
    int nextFrame = 0;
    int sentFrames = 0;
};

} // namespace morvel_gui
