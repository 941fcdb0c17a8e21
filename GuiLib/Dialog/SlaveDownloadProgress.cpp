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
#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>

namespace morvel_gui {

namespace {

constexpr int kGenerateDelayMs = 200;
constexpr int kDelayFrameMs = 300;
constexpr int kFramePauseMs = 100;
constexpr int kEventSliceMs = 100;

const char kTimeOutText[] =
    "<FONT COLOR=red>Time out error!Please check the connection of slave and retry downloading.</FONT>";

void ProcessPendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, kEventSliceMs);
}

QString Local(const std::string& text)
{
    return QString::fromLocal8Bit(text.c_str());
}

} // namespace

SlaveDownloadProgress::SlaveDownloadProgress(Settings* settings, CoreDevice* device, const char* xmlPath,
                                             const char* appImagePath, QWidget* parent)
    : SerialPortDialog(device, parent), settings(settings), slaveDevice(device), xmlPath(xmlPath),
      appImagePath(appImagePath)
{
    ui.setupUi(this);
    connect(ui.buttonAccept, &QPushButton::clicked, this, &QDialog::accept);
    // Compared in single precision, as the other download dialogs do.
    oldBridge = QString::fromStdString(settings->Value(keys::kMasterVersion)).toFloat() < 5.9f;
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
    if (step != Step::Generating || !CanSend())
        return;
    auto* generator = new MorvelGenerator(this);
    connect(generator, &MorvelGenerator::Finish, this, &SlaveDownloadProgress::ProcessFinish);
    connect(generator, &MorvelGenerator::Fail, this, &SlaveDownloadProgress::ProcessFail);

    const QString xml = Local(xmlPath);
    if (!QFileInfo::exists(xml)) {
        platform::Warning(this, tr("Generate fail..."), tr("Open xml file fail"));
        reject();
        return;
    }
    const QString env = ConfValue(conf_keys::kMorvelEnvironment);
    if (!generator->Generate(env, xml, ui.textBrowser)) {
        SetFinished(true);
        reject();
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
    const QByteArray first = Local(appImagePath).toLocal8Bit();
    const QByteArray eeprom = platform::AppFile(QStringLiteral("mrv_file/eeprom.mrv")).toLocal8Bit();
    const QByteArray merged = platform::AppFile(QStringLiteral("mrv_file/merge.mrv")).toLocal8Bit();
    if (!MergeImageFiles(first.constData(), eeprom.constData(), merged.constData())) {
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
    frames.clear();
    SlaveImages image;
    bool built = false;
    if (image.Load(mergedPath.c_str())) {
        const std::string rate = settings->Value(keys::kPortBitRate);
        if (rate == "230400")
            built = image.BuildFrames(frames);
        else if (rate == "460800")
            built = image.BuildFramesFast(frames);
    }
    // A page line that is not sound would be sent as garbage, and delays alone send nothing.
    built =
        built && std::any_of(frames.begin(), frames.end(), [](const std::string& f) { return !f.empty(); });
    if (!built) {
        frames.clear();
        step = Step::Finished;
        platform::Warning(this, tr("Download Fail"), tr("Download Mrv file fail."));
        SetFinished(true);
        reject();
        return;
    }
    ui.progressBar->setRange(0, static_cast<int>(frames.size()) - 1);
    ui.progressBar->setValue(0);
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
    step = Step::Downloading;
    downloading = true;
    nextFrame = 0;
    Append(QStringLiteral("Mrv file downloading..."));
    SetFinished(false);
    if (oldBridge) {
        // Runs outside the reader, so replies arriving meanwhile can stop it.
        QTimer::singleShot(0, this, &SlaveDownloadProgress::RunPacedDownload);
        return;
    }
    if (SkipDelayFrames() && nextFrame < static_cast<int>(frames.size()))
        SendFrame();
}

void SlaveDownloadProgress::RunPacedDownload()
{
    if (step != Step::Downloading || !CanSend())
        return;
    pacedLoop = true;
    const int count = static_cast<int>(frames.size());
    for (nextFrame = 0; nextFrame < count && !finished; ++nextFrame) {
        ProcessPendingEvents();
        if (quitRequested || !CanSend())
            break;
        const std::string& frame = frames[nextFrame];
        if (!frame.empty()) {
            slaveDevice->SendCommand(frame);
            ++sentFrames;
            Append(QString::fromLatin1(frame.c_str()));
        } else {
            slaveDevice->Pause(kDelayFrameMs);
            Append(QStringLiteral("!delay"));
        }
        slaveDevice->Pause(kFramePauseMs);
        ui.progressBar->setValue(nextFrame);
    }
    pacedLoop = false;
    if (quitRequested || !CanSend()) {
        downloading = false;
        SetFinished(true);
        if (step != Step::Ended)
            reject();
        return;
    }
    if (step != Step::Downloading)
        return; // a failure reply ended it
    slaveDevice->SendCommand("Q");
    downloading = false;
    succeeded = true;
    step = Step::Finished;
    SetFinished(true);
    if (ui.checkAutoClose->isChecked())
        accept();
}

bool SlaveDownloadProgress::SkipDelayFrames()
{
    while (nextFrame < static_cast<int>(frames.size()) && frames[nextFrame].empty()) {
        slaveDevice->Pause(kDelayFrameMs);
        ProcessPendingEvents();
        if (step != Step::Downloading || !CanSend())
            return false;
        Append(QStringLiteral("!delay"));
        ui.progressBar->setValue(nextFrame);
        ++nextFrame;
    }
    return true;
}

void SlaveDownloadProgress::SendFrame()
{
    const std::string& frame = frames[nextFrame];
    slaveDevice->SendCommandNoWait(frame.c_str());
    ++sentFrames;
    Append(QString::fromLatin1(frame.c_str()));
    ui.progressBar->setValue(nextFrame);
    ++nextFrame;
}

void SlaveDownloadProgress::HandleReplyLine(const std::string& received)
{
    static const QRegularExpression acknowledge(
        QStringLiteral("^[0-9A-F]{2}\\s[0-9A-F]{2}\\s([0-9A-F]{2})\\s([0-9A-F]{2})\\s"));
    static const QRegularExpression information(
        QStringLiteral("Bootloader information: (([0-9A-F]{2}\\s){3}([0-9A-F]{2})\\s)"));
    static const QRegularExpression success(QStringLiteral("S[0-9A-F]{2}\\s[0-9A-F]{2}\\s[0-9A-F]{2}"));
    static const QRegularExpression failure(QStringLiteral("F([0-9A-F]{2})\\s([0-9A-F]{2})\\s([0-9A-F]{2})"));
    static const QRegularExpression i2cLost(
        QStringLiteral("(I2C_TIME_OUT)|(I2C_MTX_NACK_ADDRESS)|(I2C_MRX_NACK_ADDRESS)"));

    if (step == Step::Ended)
        return;
    const QString line = QString::fromLatin1(received.c_str());
    QRegularExpressionMatch match = acknowledge.match(line);
    if (match.hasMatch()) {
        if (!oldBridge && step == Step::Downloading)
            HandleAcknowledge(match.captured(1).toInt(nullptr, 16), match.captured(1).toStdString());
        return;
    }
    if (information.match(line).hasMatch()) {
        SendFrames();
        return;
    }
    if (success.match(line).hasMatch()) {
        // Only a download of ours can succeed.
        if (step == Step::Downloading && !pacedLoop)
            Succeed();
        return;
    }
    match = failure.match(line);
    if (match.hasMatch()) {
        if (step != Step::Downloading)
            return;
        Abandon();
        EndWalk();
        platform::Question(parentWidget(), tr("Download Fail..."),
                           QStringLiteral("<FONT COLOR=red>") + match.captured(0) +
                               QStringLiteral("</FONT>") +
                               QStringLiteral("<FONT COLOR=red>\r\nThe slave download fail!</FONT>"),
                           QMessageBox::Ok);
        return;
    }
    if (i2cLost.match(line).hasMatch()) {
        if (step != Step::Bootloader && step != Step::Downloading)
            return;
        Abandon();
        EndWalk();
        platform::Question(parentWidget(), tr("Time Out..."), tr(kTimeOutText), QMessageBox::Ok);
    }
}

void SlaveDownloadProgress::HandleAcknowledge(int error, const std::string& errorId)
{
    if (error != 0) {
        Append(QStringLiteral("error_ID: 0x") + QString::fromLatin1(errorId.c_str()));
        for (const QString& text : AcknowledgeErrorTexts(error))
            Append(text);
        Append(
            QStringLiteral("<FONT COLOR=darkviolet>You can select a correct mrv file and click the 'Recheck' "
                           "button to download again.</FONT>"));
        Abandon();
        EndWalk();
        platform::Question(parentWidget(), tr("Download Fail..."), tr(kTimeOutText), QMessageBox::Ok);
        return;
    }
    if (!SkipDelayFrames())
        return;
    if (nextFrame >= static_cast<int>(frames.size())) {
        Succeed();
        return;
    }
    // A page of code 00 starts the controller's image anew: its bootloader is entered again first.
    if (frames[nextFrame].compare(1, 2, "00") == 0) {
        slaveDevice->EnterSlaveBootloader();
        if (!CanSend())
            return;
    }
    SendFrame();
}

void SlaveDownloadProgress::Succeed()
{
    downloading = false;
    succeeded = true;
    step = Step::Finished;
    SetFinished(true);
    Append(QStringLiteral("<FONT COLOR=darkviolet>The slave download success!</FONT>"));
    if (ui.checkAutoClose->isChecked())
        accept();
}

void SlaveDownloadProgress::Abandon()
{
    downloading = false;
    quitRequested = true;
    step = Step::Finished;
    SetFinished(true);
    reject();
}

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

void SlaveDownloadProgress::CleanUp()
{
    step = Step::Ended;
    downloading = false;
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
        if (pacedLoop)
            return; // the loop ends the dialog before its next frame
        SetFinished(true);
    }
    if (!logSaved) {
        logSaved = true;
        SaveLogText(ui.textBrowser, QStringLiteral("TuneDownload"));
    }
    SerialPortDialog::done(result);
}

void SlaveDownloadProgress::closeEvent(QCloseEvent* event)
{
    if (!finished) {
        if (!ConfirmQuit()) {
            event->ignore();
            return;
        }
        quitRequested = true;
        if (pacedLoop) {
            event->ignore();
            return;
        }
        SetFinished(true);
    }
    SerialPortDialog::closeEvent(event);
}

} // namespace morvel_gui
