#pragma once

#include "Dialog/SerialPortDialog.h"
#include "Dialog/SlaveFrameSender.h"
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
class SlaveDownloadProgress : public SerialPortDialog, private SlaveFrameListener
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
    bool DownloadStarted() const { return downloading || succeeded || sender.FramesWritten() > 0; }
    const std::vector<std::string>& Frames() const { return sender.Frames(); }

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
    void FrameSent(int index, const std::string& frame) override;
    void AllFramesTaken(const std::string& matched) override;
    void FramesRefused(const SlaveReply& reply) override;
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
    SlaveFrameSender sender;
    Step step = Step::Generating;
    bool finished = true;
    bool downloading = false;
    bool quitRequested = false;
    bool succeeded = false;
    bool bootloaderEntered = false;
    bool logSaved = false;
};

} // namespace morvel_gui
