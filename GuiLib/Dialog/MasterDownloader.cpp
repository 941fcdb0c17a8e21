/*
 * Writes firmware into the bridge through its bootloader. The constructor takes over the device's
 * pause hook so the dialog repaints during the bridge's pauses, and it asks for the bootloader's
 * version after a short delay. Download parses the chosen HEX file into pages and sends the first
 * frame, either at once or after the read that brings a version line. Each acknowledgement then
 * sends the next frame up to the end frame, whose "S" answer completes the download. Fail and CRC
 * answers stop the run until Recheck asks for the version again, and CleanUp restores the hook and
 * returns the bridge to normal mode.
 */
#include "Dialog/MasterDownloader.h"

#include "device/Device.h"
#include "images/MasterImages.h"
#include "platform/AppDir.h"
#include "platform/Prompt.h"
#include "state/Settings.h"
#include "state/SettingsKeys.h"

#include <boost/regex.hpp>
#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace morvel_gui {

namespace {

log4cplus::Logger Log()
{
    return log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("MasterDownloader"));
}

// The bootloader's one-byte answers.
const std::string kAck(1, '\x06');
const std::string kNak(1, '\x15');
const std::string kCancel(1, '\x18');

const boost::regex& VersionPattern()
{
    static const boost::regex pattern("Master_Bootloader_B?V\\d+");
    return pattern;
}

// Delay before the first version request, and the pause between normal mode and asking again in
// RetryGetVersion.
constexpr int kVersionDelayMs = 200;
constexpr int kCommandPauseMs = 50;

} // namespace

MasterDownloader::MasterDownloader(Settings* settings, Device* device, QWidget* parent)
    : SerialPortDialog(device, parent), settings(settings)
{
    ui.setupUi(this);
    // The original hook is kept so PaintDuringPause can still wait through it and RestorePause can
    // put it back.
    devicePause = device->PauseHook();
    device->SetPauseHook([this](int ms) { PaintDuringPause(ms); });
    QTimer::singleShot(kVersionDelayMs, this, &MasterDownloader::GetVersion);
    UseDownloadButton();
    connect(ui.buttonBrowseHex, &QPushButton::clicked, this, &MasterDownloader::SelectHexFile);
    connect(ui.buttonRetry, &QPushButton::clicked, this, &MasterDownloader::RetryGetVersion);
    ConfigParameter last;
    if (settings->Find(keys::kMasterHexFile, last) && !last.Value().empty())
        ui.lineHexPath->setText(QString::fromLocal8Bit(last.Value().c_str()));
}

MasterDownloader::~MasterDownloader()
{
    RestorePause();
}

void MasterDownloader::PaintDuringPause(int ms)
{
    QElapsedTimer clock;
    clock.start();
    ShowProgress();
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    // Only the part of the pause that painting left is waited: with ms 50 and 12 ms of painting,
    // the original hook waits 38, and painting of 50 ms or more waits nothing.
    const int left = ms - int(clock.elapsed());
    if (left > 0)
        devicePause(left);
}

void MasterDownloader::RestorePause()
{
    if (!devicePause)
        return;
    device->SetPauseHook(devicePause);
    devicePause = nullptr;
}

void MasterDownloader::UseDownloadButton()
{
    // Every clicked connection to this dialog is dropped first, since after a success the button
    // is bound to accept instead.
    disconnect(ui.buttonDownload, &QPushButton::clicked, this, nullptr);
    ui.buttonDownload->setText(QStringLiteral("Download"));
    connect(ui.buttonDownload, &QPushButton::clicked, this, &MasterDownloader::Download);
}

void MasterDownloader::GetVersion()
{
    if (PortLost())
        return;
    bootloaderEntered = true;
    device->I2cModeSequence();
}

void MasterDownloader::RetryGetVersion()
{
    if (PortLost())
        return;
    ui.lineVersion->clear();
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Master download 'recheck' button clicked"));
    // Repeated-L70 counting and the V guard start over, and versionSeen is cleared so a Download
    // pressed now waits for the new version line.
    NewBootloaderState();
    versionSeen = false;
    bootloaderEntered = true;
    device->SendNormalMode();
    device->Pause(kCommandPauseMs);
    device->I2cModeSequence();
    UseDownloadButton();
}

void MasterDownloader::SelectHexFile()
{
    const QString start = ui.lineHexPath->text().isEmpty()
                              ? platform::AppFile(QStringLiteral("hex_file/I2C_MASTER_ATMEGA168.hex"))
                              : ui.lineHexPath->text();
    const QString chosen =
        platform::Prompt::Current().OpenFileName(this, QStringLiteral("Select Master File..."), start,
                                                 QStringLiteral("Master files(*.hex);;All files(*.*)"));
    if (chosen.isEmpty())
        return;
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Select Hex file"));
    ui.lineHexPath->setText(chosen);
}

void MasterDownloader::Download()
{
    if (PortLost() || running)
        return;
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Master 'Download' button clicked"));
    // One step per page plus one for the end frame: 113 steps for 112 pages.
    ui.progressDownload->setRange(0, pageCount + 1);
    framesSent = 0;
    ui.progressDownload->setValue(0);
    MasterImages image(pageCount);
    hexPath = ui.lineHexPath->text().toLocal8Bit().toStdString();
    pages.clear();
    // On a bad file nothing was sent, and the button stays enabled for another try.
    if (!image.Load(hexPath.c_str()) || !image.ParseIntelHex(pages)) {
        platform::Warning(this, QStringLiteral("Warning"),
                          QStringLiteral("Please select a correct hex file to retry!"));
        return;
    }
    ui.buttonDownload->setEnabled(false);
    downloadStarted = true;
    running = true;
    // Before its version line the bridge may not run its bootloader yet: a frame would be lost.
    // Recheck stays usable, so that a bridge that does not answer can be asked again.
    if (!versionSeen) {
        firstFrameWaiting = true;
        ui.textBrowserLog->append(QStringLiteral("Waiting for the bootloader's version..."));
        return;
    }
    SendFirstFrame();
}

void MasterDownloader::ReadHandled()
{
    // Only after the whole read that brought the version: an "L70" beside it gets its "V"
    // first, as it does before a later press.
    if (running && firstFrameWaiting && versionSeen)
        SendFirstFrame();
}

void MasterDownloader::SendFirstFrame()
{
    firstFrameWaiting = false;
    ui.buttonRetry->setEnabled(false);
    // The first frame counts as step 1; the retry button stays disabled while frames go out.
    if (device->StartMasterImage(pages)) {
        framesSent = 1;
        ui.progressDownload->setValue(framesSent);
    } else {
        // Nothing reached the bridge; only closing the dialog is left.
        running = false;
    }
}

void MasterDownloader::SendNextFrame()
{
    // framesSent counts the frame before it goes out; the drawing is only marked due, so either
    // the frame's pause or the call right after draws it.
    ++framesSent;
    progressDue = true;
    device->SendMasterFrame(pages, 0);
    ShowProgress();
}

void MasterDownloader::ShowProgress()
{
    // A pause that already drew this step cleared progressDue, so the step is never logged twice.
    if (!progressDue)
        return;
    progressDue = false;
    ui.progressDownload->setValue(framesSent);
    ui.textBrowserLog->append(QStringLiteral("One Segment Finish..."));
}

void MasterDownloader::DownloadSucceeded()
{
    running = false;
    succeeded = true;
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Master download successfully"));
    ui.textBrowserLog->append(tr("<FONT COLOR=green>Success</FONT>"));
    // Only a successful file is remembered, and config.ini is written at once.
    settings->InsertOrReplace(ConfigParameter(keys::kMasterHexFile, hexPath));
    disconnect(ui.buttonDownload, &QPushButton::clicked, this, nullptr);
    ui.buttonDownload->setText(QStringLiteral("OK"));
    connect(ui.buttonDownload, &QPushButton::clicked, this, &QDialog::accept);
    settings->Save(platform::AppFile(QStringLiteral("config.ini")).toLocal8Bit().constData());
    ui.buttonDownload->setEnabled(true);
    ui.buttonRetry->setEnabled(true);
    device->SendCommand("n");
    ui.buttonDownload->setDefault(true);
}

void MasterDownloader::DownloadFailed(const QString& text)
{
    // The bad frame is never skipped: only a new download from page 0 goes on.
    running = false;
    firstFrameWaiting = false;
    // Download stays disabled: ShowVersion re-enables it once Recheck brings a version line while
    // nothing runs.
    ui.buttonRetry->setEnabled(true);
    ui.textBrowserLog->append(text);
}

void MasterDownloader::NewBootloaderState()
{
    if (repeatedL70 > 0)
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Ignored ")
                                  << repeatedL70 << LOG4CPLUS_TEXT(" repeated 'L70' lines"));
    repeatedL70 = 0;
    vSent = false;
}

void MasterDownloader::ShowVersion(const std::string& version)
{
    NewBootloaderState();
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Check master bootloader version successfully"));
    ui.lineVersion->setText(QString::fromLocal8Bit(version.c_str()));
    ui.buttonDownload->setDefault(false);
    versionSeen = true;
    if (!running)
        ui.buttonDownload->setEnabled(true);
}

void MasterDownloader::HandleReplyLine(const std::string& line)
{
    // Exact one-line answers are checked first and each returns; only other lines reach the
    // version and L70 checks.
    if (line == "C") {
        ui.textBrowserLog->append(QStringLiteral("C"));
        return;
    }
    if (line == "S") {
        // Only the answer to the end frame of a running download counts.
        if (running && framesSent == pageCount + 1) {
            DownloadSucceeded();
            EndWalk();
        }
        return;
    }
    // Fail and NAK end a run whenever they come, even with no download running.
    if (line == "F") {
        DownloadFailed(QStringLiteral("<FONT COLOR=red>Download fail, please click the 'Recheck' button and "
                                      "retry downloading.</FONT>"));
        EndWalk();
        return;
    }
    if (line == kNak) {
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Check crc error"));
        DownloadFailed(
            QStringLiteral("<FONT COLOR=red>Crc check error, please click the 'Recheck' button and "
                           "retry downloading.</FONT>"));
        EndWalk();
        return;
    }
    if (line == kAck) {
        // No frame follows the end frame, and none without a download or before its first.
        if (running && framesSent > 0 && framesSent < pageCount + 1) {
            SendNextFrame();
            EndWalk();
        }
        return;
    }
    if (line == kCancel) {
        ui.textBrowserLog->append(QStringLiteral("0x18"));
        return;
    }
    boost::smatch found;
    // The version is taken before the L70 check, so its reset of vSent already applies to an L70
    // on the same line.
    if (boost::regex_search(line, found, VersionPattern()))
        ShowVersion(found.str());
    if (line.find("L70") != std::string::npos) {
        // One "V" until the bridge answers: each would cost the window the command's pause.
        if (vSent) {
            ++repeatedL70;
            return;
        }
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Master hasn't any app-code."));
        // Never between two frames: a bootloader that takes frames by their length would read
        // the "V" as the first byte of the next one.
        if (running && framesSent > 0)
            return;
        vSent = true;
        device->SendV();
    }
}

void MasterDownloader::CleanUp()
{
    // The hook goes back first; normal mode is sent only over a port that still works.
    RestorePause();
    NewBootloaderState();
    SaveLogText(ui.textBrowserLog, QStringLiteral("MasterDownload"));
    StopReading();
    if (!PortLost())
        device->SendNormalMode();
}

} // namespace morvel_gui
