/*
 * Runs a tuning download as a chain of steps tracked by step. CreateMrvFile starts the generator,
 * ProcessFinish merges the firmware with the generated EEPROM image, and StartDownload builds
 * frames and enters the bootloader. The bootloader's answer then makes SendFrames start the
 * sender. The sender reports back through FrameSent, AllFramesTaken and FramesRefused, and an I2C
 * loss or refusal ends through Abandon. Each entry point checks step and CanSend, so a result
 * arriving out of order or after the dialog ended does nothing.
 */
#include "Dialog/SlaveDownloadProgress.h"

#include "Dialog/SlaveReplies.h"
#include "device/CoreDevice.h"
#include "images/ConfSettings.h"
#include "images/ImageMerge.h"
#include "images/MorvelGenerator.h"
#include "images/SlaveImages.h"
#include "platform/AppDir.h"
#include "platform/Prompt.h"
#include "state/Settings.h"
#include "state/SettingsKeys.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

namespace morvel_gui {

namespace {

// Generation starts from the event loop after this pause, not inside the constructor.
constexpr int kGenerateDelayMs = 200;

const char kTimeOutText[] =
    "<FONT COLOR=red>Time out error!Please check the connection of slave and retry downloading.</FONT>";

QString Local(const std::string& text)
{
    return QString::fromLocal8Bit(text.c_str());
}

} // namespace

SlaveDownloadProgress::SlaveDownloadProgress(Settings* settings, CoreDevice* device, const char* xmlPath,
                                             const char* appImagePath, QWidget* parent)
    : SerialPortDialog(device, parent), settings(settings), slaveDevice(device), xmlPath(xmlPath),
      appImagePath(appImagePath),
      sender(device, IsOldBridge(*settings), ReplyReading::TuningDownload, this, [this] { return CanSend(); })
{
    ui.setupUi(this);
    connect(ui.buttonAccept, &QPushButton::clicked, this, &QDialog::accept);
    // finished starts true, so until SendFrames clears it the button works and done and closeEvent
    // leave without asking.
    ui.buttonAccept->setEnabled(finished);
    setWindowTitle(tr("Generate Eeprom mrv file..."));
    QTimer::singleShot(kGenerateDelayMs, this, &SlaveDownloadProgress::CreateMrvFile);
}

SlaveDownloadProgress::~SlaveDownloadProgress() = default;

void SlaveDownloadProgress::Append(const QString& html)
{
    ui.textBrowser->append(html);
}

void SlaveDownloadProgress::SetFinished(bool value)
{
    finished = value;
    ui.buttonAccept->setEnabled(finished);
}

void SlaveDownloadProgress::CreateMrvFile()
{
    // Once step has moved on, a second timer or call does not start another generation.
    if (step != Step::Generating || !CanSend())
        return;
    auto* generator = new MorvelGenerator(this);
    connect(generator, &MorvelGenerator::Finish, this, &SlaveDownloadProgress::ProcessFinish);
    connect(generator, &MorvelGenerator::Fail, this, &SlaveDownloadProgress::ProcessFail);

    const QString xml = Local(xmlPath);
    // A missing XML rejects before anything is generated.
    if (!QFileInfo::exists(xml)) {
        platform::Warning(this, tr("Generate fail..."), tr("Open xml file fail"));
        reject();
        return;
    }
    const QString env = ConfValue(conf_keys::kMorvelEnvironment);
    // A false return fails here; otherwise the connected Finish and Fail signals report the result
    // later.
    if (!generator->Generate(env, xml, ui.textBrowser)) {
        // finished is set before reject so that done does not ask for confirmation.
        SetFinished(true);
        reject();
        // The dialog is already closing, so the warning is parented to the console window.
        platform::Warning(parentWidget(), tr("Generate Fail..."),
                          tr("<FONT COLOR=red>Generation of pattern mrv file failed, please select a correct "
                             "xml file and check the existence of the correct c:/GCC_morvel environment and "
                             "retry.</FONT>"));
    }
}

void SlaveDownloadProgress::ProcessFinish()
{
    // A result that comes after another, or after the dialog ended, changes nothing.
    if (step != Step::Generating || !CanSend())
        return;
    // The merge routine takes char paths, so each one is converted to the local 8-bit encoding.
    const QByteArray first = Local(appImagePath).toLocal8Bit();
    const QByteArray eeprom = platform::AppFile(QStringLiteral("mrv_file/eeprom.mrv")).toLocal8Bit();
    const QByteArray merged = platform::AppFile(QStringLiteral("mrv_file/merge.mrv")).toLocal8Bit();
    if (!MergeImageFiles(first.constData(), eeprom.constData(), merged.constData())) {
        // step leaves Generating before reject, so a late Finish or Fail is ignored.
        step = Step::Finished;
        platform::Warning(this, tr("Merge Fail..."),
                          tr("Can't Merge the APP FW. file and the EEPROM mrv file!"));
        reject();
        return;
    }
    StartDownload(merged.toStdString());
}

void SlaveDownloadProgress::ProcessFail()
{
    if (step != Step::Generating || !CanSend())
        return;
    step = Step::Finished;
    SetFinished(true);
    reject();
    platform::Warning(parentWidget(), tr("Generate Fail..."),
                      tr("<FONT COLOR=red>Generate pattern mrv file fail, Please check if the full "
                         "'GCC_MORVEL' environment is installed.</FONT>"));
}

void SlaveDownloadProgress::StartDownload(const std::string& mergedPath)
{
    setWindowTitle(tr("Downloading mrv file..."));
    SlaveImages image;
    std::vector<std::string> frames;
    // Delays alone send nothing.
    if (!BuildSlaveFrames(image, mergedPath, *settings, frames) || !HasPageFrom(frames, 0)) {
        sender.ClearFrames();
        step = Step::Finished;
        platform::Warning(this, tr("Download Fail"), tr("Download Mrv file fail."));
        SetFinished(true);
        reject();
        return;
    }
    // The bar's value is the frame index, so size-1 fills it; for example, 10 frames give a range
    // of 0 to 9.
    ui.progressBar->setRange(0, static_cast<int>(frames.size()) - 1);
    ui.progressBar->setValue(0);
    sender.SetFrames(std::move(frames));
    // step is Bootloader before the entry command, so the bootloader's answer is matched by
    // SendFrames; bootloaderEntered makes CleanUp leave the bootloader again.
    step = Step::Bootloader;
    bootloaderEntered = true;
    slaveDevice->EnterSlaveBootloader();
    Append(QStringLiteral("Reading Bootloader..."));
}

void SlaveDownloadProgress::SendFrames()
{
    // Only the answer to our own bootloader entry starts the sending, and only once.
    if (step != Step::Bootloader || !CanSend())
        return;
    // Moving to Downloading first makes a repeated BootloaderInfo return at the guard.
    step = Step::Downloading;
    downloading = true;
    Append(QStringLiteral("Mrv file downloading..."));
    // From here on, done and closeEvent ask before leaving.
    SetFinished(false);
    if (sender.OldBridge()) {
        // Runs outside the reader, so replies arriving meanwhile can stop it.
        QTimer::singleShot(0, this, &SlaveDownloadProgress::RunPacedDownload);
        return;
    }
    sender.Start(0);
}

void SlaveDownloadProgress::RunPacedDownload()
{
    if (step != Step::Downloading || !CanSend())
        return;
    // On an old bridge, Start runs the whole paced loop before returning. done or closeEvent may
    // set quitRequested during the loop and defer ending the dialog to this point. If step is
    // already Ended, CleanUp has run and no second reject is sent.
    sender.Start(0);
    if (quitRequested || !CanSend()) {
        downloading = false;
        SetFinished(true);
        if (step != Step::Ended)
            reject();
    }
}

void SlaveDownloadProgress::FrameSent(int index, const std::string& frame)
{
    Append(frame.empty() ? QStringLiteral("!delay") : QString::fromLatin1(frame.c_str()));
    ui.progressBar->setValue(index);
}

void SlaveDownloadProgress::HandleReplyLine(const std::string& line)
{
    // After CleanUp, every line is ignored.
    if (step == Step::Ended)
        return;
    const SlaveReply reply = sender.Take(line);
    switch (reply.kind) {
    case SlaveReply::Kind::BootloaderInfo:
        SendFrames();
        break;
    case SlaveReply::Kind::I2cLost:
        // An I2C loss during generation or after the download ended is ignored.
        if (step != Step::Bootloader && step != Step::Downloading)
            return;
        Abandon();
        // Later lines of this read are dropped before the modal question opens its nested event
        // loop.
        EndWalk();
        platform::Question(parentWidget(), tr("Time Out..."), tr(kTimeOutText), QMessageBox::Ok);
        break;
    default:
        break; // the download's own replies reach the sender's listener
    }
}

void SlaveDownloadProgress::FramesRefused(const SlaveReply& reply)
{
    // A refusal outside the download step changes nothing.
    if (step != Step::Downloading)
        return;
    if (reply.kind == SlaveReply::Kind::Acknowledge) {
        Append(QStringLiteral("error_ID: 0x") + QString::fromLatin1(reply.errorId.c_str()));
        for (const QString& text : AcknowledgeErrorTexts(reply.error))
            Append(text);
        Append(
            QStringLiteral("<FONT COLOR=darkviolet>You can select a correct mrv file and click the 'Recheck' "
                           "button to download again.</FONT>"));
        Abandon();
        EndWalk();
        platform::Question(parentWidget(), tr("Download Fail..."), tr(kTimeOutText), QMessageBox::Ok);
        return;
    }
    Abandon();
    EndWalk();
    platform::Question(parentWidget(), tr("Download Fail..."),
                       QStringLiteral("<FONT COLOR=red>") + QString::fromLatin1(reply.matched.c_str()) +
                           QStringLiteral("</FONT>") +
                           QStringLiteral("<FONT COLOR=red>\r\nThe slave download fail!</FONT>"),
                       QMessageBox::Ok);
}

// step and finished are set before accept, so done neither asks nor stops the sender.
void SlaveDownloadProgress::AllFramesTaken(const std::string&)
{
    downloading = false;
    succeeded = true;
    step = Step::Finished;
    SetFinished(true);
    // The old-bridge loop ends on its own "Q": there is no answer of the controller to show.
    if (!sender.OldBridge())
        Append(QStringLiteral("<FONT COLOR=darkviolet>The slave download success!</FONT>"));
    // Without auto-close, the enabled Accept button ends the dialog.
    if (ui.checkAutoClose->isChecked())
        accept();
}

// quitRequested lets RunPacedDownload see the abort, and finished is set so that reject does not
// ask for confirmation.
void SlaveDownloadProgress::Abandon()
{
    downloading = false;
    quitRequested = true;
    step = Step::Finished;
    SetFinished(true);
    reject();
}

// The flags are set before the base rejects, so done does not ask about a download whose port is
// gone.
void SlaveDownloadProgress::DeviceDisconnect()
{
    quitRequested = true;
    downloading = false;
    SetFinished(true);
    SerialPortDialog::DeviceDisconnect();
}

bool SlaveDownloadProgress::ConfirmQuit()
{
    return platform::Question(nullptr, tr("Warning..."),
                              tr("Downloading is not finished yet, are you sure quit downloading now?"),
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// Ended makes every later entry return. The bootloader is left only if it was entered and the port
// is still there, because nothing may be written after the loss.
void SlaveDownloadProgress::CleanUp()
{
    step = Step::Ended;
    downloading = false;
    sender.Stop();
    StopReading();
    if (bootloaderEntered && !PortLost())
        slaveDevice->LeaveSlaveBootloader();
}

void SlaveDownloadProgress::done(int result)
{
    if (!finished) {
        // Escape during a download: the same question as closing the window.
        if (!quitRequested && !ConfirmQuit())
            return;
        quitRequested = true;
        sender.Stop();
        // The dialog stays open here; RunPacedDownload rejects once the sender's loop returns, and
        // that second done saves the log.
        if (sender.InPacedLoop())
            return; // the loop ends the dialog before its next frame
        SetFinished(true);
    }
    // The log is saved at most once, even when done runs again.
    if (!logSaved) {
        logSaved = true;
        SaveLogText(ui.textBrowser, QStringLiteral("TuneDownload"));
    }
    SerialPortDialog::done(result);
}

void SlaveDownloadProgress::closeEvent(QCloseEvent* event)
{
    if (!finished) {
        // Unlike done, closing the window always asks while the download is unfinished.
        if (!ConfirmQuit()) {
            event->ignore();
            return;
        }
        quitRequested = true;
        sender.Stop();
        // The close is refused for now; RunPacedDownload ends the dialog when the loop returns.
        if (sender.InPacedLoop()) {
            event->ignore();
            return;
        }
        SetFinished(true);
    }
    SerialPortDialog::closeEvent(event);
}

} // namespace morvel_gui
