#pragma once

#include "Dialog/SerialPortDialog.h"
#include "ui_MasterDownloader.h"

#include <functional>
#include <string>
#include <vector>

class Settings;

namespace morvel_gui {

// Writes new firmware into the bridge board through the bridge's own bootloader: asks for
// the bootloader's version, cuts an Intel HEX file into pages and sends one frame per
// acknowledgement. The file of a download that succeeded is remembered in config.ini.
class MasterDownloader : public SerialPortDialog
{
    Q_OBJECT
public:
    // settings is the console's store, not owned.
    MasterDownloader(Settings* settings, Device* device, QWidget* parent);
    ~MasterDownloader() override;

    Ui::MasterDownloaderClass ui;

    // Set once a download of a good file was started: the bridge then sits in its bootloader
    // whatever the result, so the console must ask it again.
    bool downloadStarted = false;
    // Set when the bootloader confirmed the whole image.
    bool Succeeded() const { return succeeded; }
    int FramesSent() const { return framesSent; }
    // Set once "@" and "G" went out: the bridge then sits in its bootloader until a new
    // handshake starts its application again, download or not.
    bool EnteredBootloader() const { return bootloaderEntered; }

public slots:
    void Download();
    void SelectHexFile();
    void RetryGetVersion();
    void GetVersion();

protected:
    void HandleReplyLine(const std::string& line) override;
    // Sends a first frame that waited for the version.
    void ReadHandled() override;
    // Saves the log, stops reading and returns the bridge to normal mode.
    void CleanUp() override;

private:
    void DownloadSucceeded();
    void DownloadFailed(const QString& text);
    // The frame goes out first; its progress is drawn in the frame's pause.
    void SendNextFrame();
    void SendFirstFrame();
    void ShowProgress();
    void ShowVersion(const std::string& version);
    // The bridge answered (or is asked again): the next "L70" may be answered with "V" again.
    void NewBootloaderState();
    void UseDownloadButton();
    // The device's pauses are the bridge's time: the dialog repaints in them, so that drawing
    // the progress never delays the next frame.
    void PaintDuringPause(int ms);
    void RestorePause();

    std::vector<std::vector<unsigned char>> pages;
    int framesSent = 0;
    const int pageCount = 112;
    Settings* settings;
    std::string hexPath;
    // Frames go out only while a download runs: from its press to its end.
    bool running = false;
    bool succeeded = false;
    bool bootloaderEntered = false;
    // The bootloader named its version since it was last asked: frames reach it now.
    bool versionSeen = false;
    // Download was pressed before that: the first frame goes out after the read that brings it.
    bool firstFrameWaiting = false;
    std::function<void(int)> devicePause;
    bool progressDue = false;
    // "V" went out for an "L70" and the bridge has not answered since.
    bool vSent = false;
    int repeatedL70 = 0;
};

} // namespace morvel_gui
