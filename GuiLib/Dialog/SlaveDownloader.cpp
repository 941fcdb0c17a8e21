/*
 * Downloads a chosen mrv image to the controller's bootloader on demand. After a short delay
 * GetVersion enters the bootloader, and its answer fills the version line and enables the main
 * button. ArmMainButton switches that button's action between Download, OK and Fail. Download
 * checks the image against the bootloader version through LoadImage and starts the sender, whose
 * callbacks FrameSent, AllFramesTaken and FramesRefused report progress and the outcome. An I2C
 * loss stops reading until Recheck resumes it, and done and closeEvent defer to an old-bridge
 * paced loop that is still sending.
 */
#include "Dialog/SlaveDownloader.h"

#include "Dialog/SlaveReplies.h"
#include "Dialog/SlaveVersionCheck.h"
#include "device/CoreDevice.h"
#include "images/SlaveImages.h"
#include "platform/AppDir.h"
#include "platform/Prompt.h"
#include "state/Settings.h"
#include "state/SettingsKeys.h"

#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

#include <QCloseEvent>
#include <QTimer>

namespace morvel_gui {

namespace {

log4cplus::Logger Log()
{
    return log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("SlaveDownloader"));
}

constexpr int kVersionDelayMs = 200;
constexpr int kRecheckPauseMs = 50;

const char kLoadFailTitle[] = "Load mrv file fail";
const char kSelectCorrectFile[] = "Please select a correct mrv file for slave.";

// The bridge passes printable text and CR on; anything else on the line is noise.
std::string Printable(const std::string& line)
{
    std::string out;
    out.reserve(line.size());
    for (char c : line)
        if (c >= 0x20 && c <= 0x7E)
            out += c;
    return out;
}

} // namespace

SlaveDownloader::SlaveDownloader(Settings* settings, CoreDevice* device, QWidget* parent)
    : SerialPortDialog(device, parent), settings(settings), slaveDevice(device),
      sender(device, IsOldBridge(*settings), ReplyReading::Downloader, this, [this] { return CanSend(); })
{
    ui.setupUi(this);

    // Compared in single precision, so "5.9" is not old and "7.1" shows the extra flags.
    const float version = MasterVersionOf(*settings);
    const bool extraFlags = version >= 7.1f;
    ui.label_2->setVisible(extraFlags);
    ui.lineExtra->setVisible(extraFlags);
    ui.buttonRead->setVisible(extraFlags);

    // The bootloader is entered from the event loop after this pause.
    QTimer::singleShot(kVersionDelayMs, this, &SlaveDownloader::GetVersion);
    // Download stays disabled until a BootloaderInfo reply gives a version.
    ui.buttonDownload->setEnabled(false);

    ArmMainButton(QStringLiteral("Download"), [this] { Download(); });
    connect(ui.buttonRead, &QPushButton::clicked, this, &SlaveDownloader::ReadExtraFlags);
    connect(ui.buttonBrowseFile, &QPushButton::clicked, this, &SlaveDownloader::SelectMrvFile);
    connect(ui.buttonRetry, &QPushButton::clicked, this, &SlaveDownloader::RetryGetVersion);

    // The field starts with the file of the last successful download.
    ConfigParameter last;
    if (settings->Find(keys::kSlaveDownloadFile, last) && !last.Value().empty())
        ui.lineFilePath->setText(QString::fromLocal8Bit(last.Value().c_str()));
}

SlaveDownloader::~SlaveDownloader() = default;

void SlaveDownloader::ArmMainButton(const QString& text, std::function<void()> action)
{
    // The previous action is disconnected so one click runs exactly one action.
    disconnect(mainButtonLink);
    ui.buttonDownload->setText(text);
    mainButtonLink = connect(ui.buttonDownload, &QPushButton::clicked, this, std::move(action));
}

void SlaveDownloader::Append(const QString& html)
{
    ui.textBrowserLog->append(html);
}

void SlaveDownloader::GetVersion()
{
    if (CanSend())
        slaveDevice->EnterSlaveBootloader();
}

void SlaveDownloader::RetryGetVersion()
{
    // Leaving the bootloader between two frames would leave a half-written image behind.
    if (downloading)
        return;
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Slave download 'recheck' button clicked"));
    bootloaderVersion.clear();
    ui.lineVersion->clear();
    ui.lineExtra->clear();
    // ResumeReading fails once the port is lost or the dialog has ended; controllerLost then stays
    // set and the controls stay as they were.
    if (controllerLost && ResumeReading()) {
        // The answers to the new bootloader entry are read again.
        controllerLost = false;
        closeRequested = false;
        ui.buttonRead->setEnabled(true);
    }
    // Leaving, pausing 50 ms and entering again makes the bootloader answer with its version
    // again.
    if (CanSend()) {
        slaveDevice->LeaveSlaveBootloader();
        slaveDevice->Pause(kRecheckPauseMs);
        slaveDevice->EnterSlaveBootloader();
    }
    // A click before the new answer arrives is refused by LoadImage, because bootloaderVersion was
    // cleared above.
    ArmMainButton(QStringLiteral("Download"), [this] { Download(); });
}

void SlaveDownloader::SelectMrvFile()
{
    // The file dialog opens at the current path, or at mrv_file/normal.mrv when the field is
    // empty.
    const QString start = ui.lineFilePath->text().isEmpty()
                              ? platform::AppFile(QStringLiteral("mrv_file/normal.mrv"))
                              : ui.lineFilePath->text();
    const QString path =
        platform::Prompt::Current().OpenFileName(this, QStringLiteral("Select Slave File..."), start,
                                                 QStringLiteral("Slave files(*.mrv);;All files(*.*)"));
    // Cancelling the file dialog keeps the current path.
    if (path.isEmpty())
        return;
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Select mrv file"));
    ui.lineFilePath->setText(path);
}

void SlaveDownloader::ReadExtraFlags()
{
    // No command is sent during a download or after the controller was lost.
    if (CanSend() && !downloading && !controllerLost)
        slaveDevice->SendCommand("d");
}

bool SlaveDownloader::Refuse(const QString& title, const QString& text)
{
    platform::Warning(this, title, text);
    return false;
}

bool SlaveDownloader::LoadImage(const std::string& path)
{
    // nextFrame and the sender's frames are cleared first, so a failed load leaves no frames from
    // the previous image.
    nextFrame = 0;
    const QString loadFail = QString::fromLatin1(kLoadFailTitle);
    const QString selectCorrect = QString::fromLatin1(kSelectCorrectFile);

    SlaveImages image;
    std::vector<std::string> frames;
    sender.ClearFrames();
    if (!BuildSlaveFrames(image, path, *settings, frames))
        return Refuse(loadFail, selectCorrect);
    if (image.Version().empty())
        return Refuse(
            loadFail,
            QStringLiteral("Read mrv file version fail, Please select a correct mrv file for slave."));
    if (bootloaderVersion.empty())
        return Refuse(QStringLiteral("Read bootloader version fail"),
                      QStringLiteral("Please clicked Recheck button or download the correct bootloader"));

    // The check decides acceptance and the frame from which sending starts (check.firstFrame).
    const SlaveVersionCheck check =
        CheckSlaveVersion(image.Version(), image.TargetVersion(), image.IsUpgradeImage,
                          image.SecondVersionFrame, bootloaderVersion);
    if (!check.accepted)
        return Refuse(check.title, check.text);
    // An image with no page to send (a header alone, or delays only) is no image.
    if (!HasPageFrom(frames, check.firstFrame))
        return Refuse(loadFail, selectCorrect);
    nextFrame = check.firstFrame;

    // FrameSent sets the bar to the frame index, so an index of size-1 fills it.
    ui.progressDownload->setRange(0, static_cast<int>(frames.size()) - 1);
    ui.progressDownload->setValue(0);
    sender.SetFrames(std::move(frames));
    return true;
}

void SlaveDownloader::Download()
{
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Slave 'Download' button clicked"));
    // A second click during a download, or a click after the controller was lost, does nothing.
    if (!CanSend() || downloading || controllerLost)
        return;
    const QByteArray path = ui.lineFilePath->text().toLocal8Bit();
    if (!LoadImage(path.toStdString()))
        return;

    ui.buttonDownload->setEnabled(false);
    // Recheck and Read stay disabled until the download succeeds or fails.
    SetPortControlsEnabled(false);
    downloadStarted = true;
    succeeded = false;
    closeRequested = false;
    // downloadFile is the path stored in the settings on success.
    downloadFile = path.toStdString();
    downloading = true;

    // On an old bridge the whole download runs in here.
    sender.Start(nextFrame);
    // On a new bridge, Start returns at once and the outcome comes through the sender's callbacks.
    if (!sender.OldBridge())
        return;
    downloading = false;
    // done or closeEvent may have asked to end the dialog during the loop (endAfterLoop); ended
    // means CleanUp already ran, so no second reject is sent.
    if (endAfterLoop && !ended)
        reject();
}

void SlaveDownloader::FrameSent(int index, const std::string& frame)
{
    Append(frame.empty() ? QStringLiteral("!delay") : QString::fromLatin1(frame.c_str()));
    ui.progressDownload->setValue(index);
}

void SlaveDownloader::HandleReplyLine(const std::string& received)
{
    const SlaveReply reply = sender.Take(Printable(received));
    switch (reply.kind) {
    case SlaveReply::Kind::BootloaderInfo:
        ui.lineVersion->setText(QString::fromLatin1(reply.bytes.c_str()));
        bootloaderVersion = reply.version;
        // The button is not re-enabled during a download, so the download cannot be started twice.
        if (!downloading)
            ui.buttonDownload->setEnabled(true);
        break;
    case SlaveReply::Kind::ExtraFlags:
        ui.lineExtra->setText(QString::fromLatin1(reply.matched.c_str()));
        break;
    case SlaveReply::Kind::I2cLost:
        HandleI2cLost();
        break;
    default:
        break; // the download's own replies reach the sender's listener
    }
}

void SlaveDownloader::AllFramesTaken(const std::string& matched)
{
    downloading = false;
    // The old-bridge loop ends its download itself; a handshake download ends on the
    // controller's answer.
    if (!sender.OldBridge()) {
        LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Slave download successfully"));
        Append(QStringLiteral("<FONT COLOR=darkviolet>") +
               QString::fromLatin1(matched.c_str()).toHtmlEscaped() + QStringLiteral("</FONT>"));
    }
    CompleteDownload();
}

// The previous stored file is kept so that a later refusal can restore it; the settings are then
// written to config.ini.
void SlaveDownloader::CompleteDownload()
{
    succeeded = true;
    Append(QStringLiteral("<FONT COLOR=darkviolet>The slave download success!</FONT>"));
    ConfigParameter previous;
    hadPreviousFile = settings->Find(keys::kSlaveDownloadFile, previous);
    previousFile = previous.Value();
    settings->InsertOrReplace(ConfigParameter(keys::kSlaveDownloadFile, downloadFile));
    // After a success the main button closes the dialog as accepted.
    ArmMainButton(QStringLiteral("OK"), [this] { accept(); });
    settings->Save(platform::AppFile(QStringLiteral("config.ini")).toLocal8Bit().constData());
    ui.buttonDownload->setEnabled(true);
    SetPortControlsEnabled(true);
}

void SlaveDownloader::FramesRefused(const SlaveReply& reply)
{
    downloading = false;
    if (reply.kind == SlaveReply::Kind::Acknowledge) {
        Append(QStringLiteral("error_ID: 0x") + QString::fromLatin1(reply.errorId.c_str()));
        for (const QString& text : AcknowledgeErrorTexts(reply.error))
            Append(text);
        FailDownload();
        return;
    }
    // A refusal that arrives after AllFramesTaken restores the previous file; if no key existed
    // before, an empty value is stored instead of removing the key.
    if (succeeded) {
        // The controller refused the image after all: its file is not the last good one.
        succeeded = false;
        settings->InsertOrReplace(
            ConfigParameter(keys::kSlaveDownloadFile, hadPreviousFile ? previousFile : ""));
        settings->Save(platform::AppFile(QStringLiteral("config.ini")).toLocal8Bit().constData());
    }
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Check crc error"));
    const QString red = QStringLiteral("<FONT COLOR=red>");
    const QString end = QStringLiteral("</FONT>");
    Append(red + QString::fromLatin1(reply.matched.c_str()).toHtmlEscaped() + end);
    Append(red + QStringLiteral("The slave download fail!") + end);
    Append(red + QStringLiteral("The number of error line is ") + QString::number(reply.line) + end);
    for (const QString& text : FailureMaskTexts(reply.error))
        Append(text);
    FailDownload();
}

void SlaveDownloader::FailDownload()
{
    downloading = false;
    Append(QStringLiteral("<FONT COLOR=darkviolet>You can select a correct mrv file and click the 'Recheck' "
                          "button to download again.</FONT>"));
    // A failed download closes the dialog as rejected: only a success is accepted.
    ArmMainButton(QStringLiteral("Fail"), [this] { reject(); });
    ui.buttonDownload->setEnabled(true);
    SetPortControlsEnabled(true);
}

void SlaveDownloader::SetPortControlsEnabled(bool enabled)
{
    ui.buttonRetry->setEnabled(enabled);
    // Read stays disabled while the controller is lost, even when the other controls are enabled.
    ui.buttonRead->setEnabled(enabled && !controllerLost);
}

void SlaveDownloader::HandleI2cLost()
{
    // Repeated loss lines, or a loss after StopForClose, are ignored.
    if (closeRequested)
        return;
    StopReading(); // the rest of this read is dropped as well
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Slave disconnect when downloading"));
    closeRequested = true;
    controllerLost = true;
    const bool wasDownloading = downloading;
    downloading = false;
    Append(QStringLiteral("<FONT COLOR=red>Lost the slave on the I2C bus.</FONT>"));
    Append(QStringLiteral("<FONT COLOR=darkviolet>Check the connection of the slave and click the 'Recheck' "
                          "button to read its bootloader again.</FONT>"));
    // Nothing is read until Recheck: only it, Browse and a way out stay enabled.
    if (wasDownloading) {
        ArmMainButton(QStringLiteral("Fail"), [this] { reject(); });
        ui.buttonDownload->setEnabled(true);
    } else if (ui.buttonDownload->text() == QLatin1String("Download")) {
        ui.buttonDownload->setEnabled(false);
    }
    SetPortControlsEnabled(true);
    // Reading is already stopped, so the question's nested event loop delivers no further lines to
    // this dialog.
    platform::Question(
        parentWidget(), QStringLiteral("Enter Drawing Mode..."),
        QStringLiteral("<FONT COLOR=red>Time out error!Please check the connection of slave and "
                       "retry downloading.</FONT>"),
        QMessageBox::Ok);
}

// endAfterLoop makes Download reject once the sender's loop returns.
void SlaveDownloader::StopForClose()
{
    closeRequested = true;
    endAfterLoop = true;
    sender.Stop();
}

void SlaveDownloader::CleanUp()
{
    // ended keeps Download's post-loop check from rejecting a dialog that has already ended.
    ended = true;
    downloading = false;
    sender.Stop();
    StopReading();
    if (!PortLost())
        slaveDevice->LeaveSlaveBootloader();
}

void SlaveDownloader::done(int result)
{
    // The old-bridge loop is inside a frame: it ends the dialog before its next one.
    if (sender.InPacedLoop() && !PortLost()) {
        // The dialog stays open here; Download rejects it when Start returns.
        StopForClose();
        return;
    }
    SerialPortDialog::done(result);
}

void SlaveDownloader::closeEvent(QCloseEvent* event)
{
    // The close is refused for now, and Download ends the dialog after the loop.
    if (sender.InPacedLoop() && !PortLost()) {
        StopForClose();
        event->ignore();
        return;
    }
    SerialPortDialog::closeEvent(event);
}

} // namespace morvel_gui
