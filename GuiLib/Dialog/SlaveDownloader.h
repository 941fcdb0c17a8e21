#pragma once

#include "Dialog/SerialPortDialog.h"
#include "ui_SlaveDownloader.h"

#include <functional>
#include <string>
#include <vector>

class Settings;

namespace morvel_gui {

class CoreDevice;
struct SlaveReply;

// Writes a controller image (.mrv) into the controller's bootloader through the bridge. Opens
// the bootloader, shows its version, checks the chosen image against it and sends the frames:
// one per acknowledgement, or on a bridge older than 5.9 paced by time. The file of a download
// that succeeded is remembered as "slave_download_file".
class SlaveDownloader : public SerialPortDialog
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
    bool OldBridge() const { return oldBridge; }
    const std::vector<std::string>& Frames() const { return frames; }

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
    // Old bridge: every frame in turn, with fixed pauses; replies only stop it.
    void RunPacedDownload();
    void HandleAcknowledge(const SlaveReply& reply);
    void HandleFailure(const SlaveReply& reply);
    void HandleI2cLost();
    // Pauses over the delay frames at nextFrame; false when the download was stopped meanwhile.
    bool SkipDelayFrames();
    void SendFrame();
    // The controller's last word on a handshake download: success logged, then completion.
    void ConfirmDownload(const std::string& matched);
    void CompleteDownload();
    void FailDownload();
    // Recheck and Read, the controls that write to the port outside a download.
    void SetPortControlsEnabled(bool enabled);
    // The main button's text and the one slot its click runs.
    void ArmMainButton(const QString& text, std::function<void()> action);
    // Nothing may be written once the dialog has ended or the port is gone.
    bool CanSend() const { return !ended && !PortLost(); }
    bool Stopped() const { return closeRequested || !downloading || !CanSend(); }
    void Append(const QString& html);

    Settings* settings; // not owned
    CoreDevice* slaveDevice;
    std::string downloadFile;
    std::vector<std::string> frames;
    std::string bootloaderVersion;
    bool downloadStarted = false;
    bool downloading = false;
    int nextFrame = 0;
    bool oldBridge = false;
    bool closeRequested = false;
    // The bridge lost the controller: reading stopped until Recheck starts it again.
    bool controllerLost = false;

    bool succeeded = false;
    // "slave_download_file" before the last completion, put back should the controller object after it.
    bool hadPreviousFile = false;
    std::string previousFile;
    // A frame went out in the handshake way and its acknowledgement is due.
    bool awaitingAcknowledge = false;
    // The old-bridge loop is running; a close waits for it (endAfterLoop).
    bool pacedLoop = false;
    bool endAfterLoop = false;
    bool ended = false;
    QMetaObject::Connection mainButtonLink;
};

} // namespace morvel_gui
