#pragma once

#include "Dialog/SerialPortDialog.h"
#include "Dialog/SlaveFrameSender.h"
#include "ui_SlaveDownloader.h"

#include <functional>
#include <string>
#include <vector>

class Settings;

namespace morvel_gui {

class CoreDevice;

// Writes a controller image (.mrv) into the controller's bootloader through the bridge. Opens
// the bootloader, shows its version, checks the chosen image against it and sends the frames:
// one per acknowledgement, or on a bridge older than 5.9 paced by time. The file of a download
// that succeeded is remembered as "slave_download_file".
class SlaveDownloader : public SerialPortDialog, private SlaveFrameListener
{
    Q_OBJECT
public:
    // settings and device are the console's; parent is the console window.
    SlaveDownloader(Settings* settings, CoreDevice* device, QWidget* parent);
    ~SlaveDownloader() override;

    Ui::SlaveDownloaderClass ui;

    // A download passed its checks and began (something was written to the controller).
    bool DownloadStarted() const { return downloadStarted; }
    // The last download began here finished with the controller's success.
    bool DownloadSucceeded() const { return succeeded; }
    bool OldBridge() const { return sender.OldBridge(); }
    const std::vector<std::string>& Frames() const { return sender.Frames(); }

public slots:
    void GetVersion();
    void RetryGetVersion();
    void SelectMrvFile();
    void ReadExtraFlags();
    void Download();

protected:
    void HandleReplyLine(const std::string& line) override;
    void CleanUp() override;
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool LoadImage(const std::string& path);
    bool Refuse(const QString& title, const QString& text);
    void FrameSent(int index, const std::string& frame) override;
    void AllFramesTaken(const std::string& matched) override;
    void FramesRefused(const SlaveReply& reply) override;
    void HandleI2cLost();
    void CompleteDownload();
    void FailDownload();
    // Recheck and Read, the controls that write to the port outside a download.
    void SetPortControlsEnabled(bool enabled);
    // A close during the old-bridge loop: the loop ends the dialog before its next frame.
    void StopForClose();
    // The main button's text and the one slot its click runs.
    void ArmMainButton(const QString& text, std::function<void()> action);
    // Nothing may be written once the dialog has ended or the port is gone.
    bool CanSend() const { return !ended && !PortLost(); }
    void Append(const QString& html);

    Settings* settings; // not owned
    CoreDevice* slaveDevice;
    SlaveFrameSender sender;
    std::string downloadFile;
    std::string bootloaderVersion;
    bool downloadStarted = false;
    bool downloading = false;
    // The frame the next download starts at (after the version check).
    int nextFrame = 0;
    bool closeRequested = false;
    // The bridge lost the controller: reading stopped until Recheck starts it again.
    bool controllerLost = false;

    bool succeeded = false;
    // "slave_download_file" before the last completion, put back should the controller object after it.
    bool hadPreviousFile = false;
    std::string previousFile;
    // A close came during the old-bridge loop.
    bool endAfterLoop = false;
    bool ended = false;
    QMetaObject::Connection mainButtonLink;
};

} // namespace morvel_gui
