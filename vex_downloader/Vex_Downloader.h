#pragma once

#include "ReplyLineBuffer.h"
#include "VexWindowImp.h"

#include <QDateTime>
#include <QMainWindow>
#include <QTranslator>

#include <boost/shared_ptr.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QSettings;
class QTimer;

namespace Ui {
class Vex_DownloaderClass;
}

namespace platform {
class PortWatcher;
}

namespace morvel_gui {
class CommonState;
class VexDevice;
} // namespace morvel_gui

// The bootloader downloader's main window: port choice, version, erase mode, S-record
// download in reply-paced batches under a watchdog, and the FLASH dump.
class Vex_Downloader : public QMainWindow, public morvel_gui::VexWindowImp
{
    Q_OBJECT
public:
    explicit Vex_Downloader(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~Vex_Downloader() override;

    void ShowFirmwareVersion(const std::string& text) override;
    void OnEraseModeReply(const std::string& text) override;
    void OnFlashContentLine(std::string row) override;
    void OnDownloadReply(const std::string& text, bool send) override;
    bool LoadImageFile(const char* path);

    // The download watchdog; its interval is 8 s unless set otherwise.
    QTimer* Watchdog() const { return watchdog_; }
    void SetWatchdogInterval(int ms) { watchdogMs_ = ms; }
    // Where the FLASH dump's time stamp comes from.
    void SetClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }
    morvel_gui::VexDevice* Device() const { return device_.get(); }
    // Bytes read from the port so far.
    qint64 BytesReceived() const { return bytesReceived_; }

public slots:
    void Download();
    void ReadSerialPort();
    void GetFirmwareVersion();
    void EnterEraseMode();
    void SwitchPort(bool on);
    void OpenFile();
    void ShowFlashData();
    void CheckState();
    void ChangeToEnglishLanguage();
    void ChangeToChineseLanguage();

private slots:
    // Device arrival and removal.
    void DeviceArrived(const QString& name);
    void DeviceRemoved(const QString& name);
    void PortHungUp();

private:
    void SetupPortToolBar();
    // Clears the port list and fills it again; the list is returned.
    QStringList RefillPorts();
    template <class State> void InstallState();
    void SendNextBatch();
    // The "Load Mrv file Fail" box.
    void WarnNotAnImage();
    void EnableDownload();
    void ClearViews();
    // The open port went away (removed or hung up): closed and reported once.
    void OpenDeviceLost();

    QComboBox* portCombo_ = nullptr;
    QAction* portAction_ = nullptr;
    morvel_gui::ReplyLineBuffer lineBuffer_;
    char readBuffer_[morvel_gui::ReplyLineBuffer::kSize];
    std::vector<std::string> replyLines_;
    qint64 bytesReceived_ = 0;
    std::unique_ptr<morvel_gui::VexDevice> device_;
    std::vector<std::string> imageLines_;
    unsigned nextLine_ = 0;
    boost::shared_ptr<morvel_gui::CommonState> state_;
    std::unique_ptr<QSettings> settings_;
    QTimer* watchdog_ = nullptr;
    int watchdogMs_ = 8000;
    bool watchdogConnected_ = false;
    QLabel* versionLabel_ = nullptr;
    QTranslator translator_;
    bool aborted_ = false;
    platform::PortWatcher* portWatcher_ = nullptr;
    std::function<QDateTime()> clock_ = &QDateTime::currentDateTime;
    std::unique_ptr<Ui::Vex_DownloaderClass> ui;
};
