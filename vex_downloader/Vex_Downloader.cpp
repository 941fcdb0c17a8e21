/*
 * Runs the downloader window. The user picks a bridge port, and opening it asks the bootloader for
 * its version; the control actions then send erase, download or FLASH-read commands. Each command
 * installs a reply state, and ReadSerialPort cuts the port's bytes into lines for that state. The
 * state calls back ShowFirmwareVersion, OnEraseModeReply, OnDownloadReply or OnFlashContentLine. A
 * download checks and loads the S-record file and writes its first line. It then writes a further
 * batch whenever a reply asks for one, and a watchdog reports failure if it expires before being
 * stopped.
 */
#include "Vex_Downloader.h"

#include "DownloadBatches.h"
#include "FlashDump.h"
#include "OutputText.h"
#include "SlaveBootloaderImages.h"
#include "VexDevice.h"
#include "VexSettingsKeys.h"
#include "VexStates.h"
#include "platform/AppDir.h"
#include "platform/PortWatcher.h"
#include "platform/Prompt.h"
#include "serial/BridgePorts.h"
#include "ui_Vex_Downloader.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

using morvel_gui::AppendHtml;
using morvel_gui::AppendPlain;
using morvel_gui::MoveToEnd;
using morvel_gui::Red;

// The icons are compiled into the library; register them once.
static void InitResources()
{
    // The static flag keeps a second window from registering the resources again.
    static bool done = false;
    if (done)
        return;
    done = true;
    Q_INIT_RESOURCE(Vex_Downloader);
}

namespace {
// Length of "VEX firmware version: ": the version label shows what follows it.
constexpr int kVersionPrefix = 22;

// The image's lines; false when the file cannot be read or holds a line that is neither blank
// nor an S-record (a text line's letters would reach the bootloader as its commands).
bool ReadImageLines(const char* path, std::vector<std::string>& lines)
{
    morvel_gui::SlaveBootloaderImages image;
    if (!image.Load(path))
        return false;
    image.GetLines(lines);
    if (morvel_gui::IsImageText(lines))
        return true;
    // Cleared so a rejected file leaves no lines behind; LoadImageFile passes imageLines_ here
    // directly.
    lines.clear();
    return false;
}
} // namespace

Vex_Downloader::Vex_Downloader(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), ui(std::make_unique<Ui::Vex_DownloaderClass>())
{
    InitResources();
    // The device and watchdog must exist before the connects below and before any Download uses
    // them.
    device_ = std::make_unique<morvel_gui::VexDevice>();
    watchdog_ = new QTimer(this);
    ui->setupUi(this);

    // A missing translation leaves the texts as they are.
    static_cast<void>(translator_.load(QStringLiteral("vex_downloader_zh.ts")));
    QApplication::installTranslator(&translator_);

    // LastFile pre-fills the path field; an unset key gives an empty path.
    settings_ = std::make_unique<QSettings>(platform::AppFile(vex_keys::kSettingsFile), QSettings::IniFormat);
    ui->lineEditPath->setText(settings_->value(vex_keys::kLastFile).toString());

    versionLabel_ = new QLabel(this);
    versionLabel_->setObjectName(QStringLiteral("labelFirmwareVersion"));
    versionLabel_->setTextFormat(Qt::PlainText); // the bootloader's text, never markup
    statusBar()->addPermanentWidget(new QLabel(tr("Firmware Version:"), this));
    statusBar()->addPermanentWidget(versionLabel_);

    connect(device_.get(), &QIODevice::readyRead, this, &Vex_Downloader::ReadSerialPort);
    // Queued, so PortHungUp runs later from the window's event loop and must check isOpen again.
    connect(device_.get(), &SerialPortBase::hungUp, this, &Vex_Downloader::PortHungUp, Qt::QueuedConnection);
    connect(ui->pushButtonBrowser, &QPushButton::clicked, this, &Vex_Downloader::OpenFile);

    // Browsing and the path field stay off until a port opens in SwitchPort.
    ui->pushButtonBrowser->setEnabled(false);
    ui->lineEditPath->setEnabled(false);
    ui->menuLanguage->menuAction()->setVisible(false);

    // Hot-plug notices refresh the port list and detect the loss of the open port.
    portWatcher_ = new platform::PortWatcher(this);
    connect(portWatcher_, &platform::PortWatcher::PortArrived, this, &Vex_Downloader::DeviceArrived);
    connect(portWatcher_, &platform::PortWatcher::PortRemoved, this, &Vex_Downloader::DeviceRemoved);

    SetupPortToolBar();
}

Vex_Downloader::~Vex_Downloader()
{
    if (device_->isOpen())
        device_->close();
    device_.reset();
    delete watchdog_;
    watchdog_ = nullptr;
    settings_.reset();
}

void Vex_Downloader::SetupPortToolBar()
{
    portCombo_ = new QComboBox(this);
    portCombo_->setObjectName(QStringLiteral("comboBoxPort"));
    portCombo_->setMinimumWidth(70);
    ui->mainToolBar->addWidget(portCombo_);

    // The designer's Open action is made checkable; its checked state tells whether the port is
    // open, and OpenDeviceLost relies on it.
    portAction_ = ui->actionOpen;
    ui->mainToolBar->addAction(portAction_);
    portAction_->setCheckable(true);
    connect(portAction_, &QAction::triggered, this, &Vex_Downloader::SwitchPort);

    // With no bridge port the open action stays disabled until DeviceArrived finds one.
    if (RefillPorts().isEmpty())
        portAction_->setEnabled(false);

    ui->controlToolBar->addAction(ui->actionEnter_Erase_Mode);
    ui->controlToolBar->addAction(ui->actionDownload);
    ui->controlToolBar->addAction(ui->actionShow_Flash_Data);
    // The control menu and tool bar stay hidden until a port opens.
    ui->menuControl->menuAction()->setVisible(false);
    ui->controlToolBar->hide();

    connect(ui->actionRead_Firmware_Version, &QAction::triggered, this, &Vex_Downloader::GetFirmwareVersion);
    connect(ui->actionEnter_Erase_Mode, &QAction::triggered, this, &Vex_Downloader::EnterEraseMode);
    connect(ui->actionDownload, &QAction::triggered, this, &Vex_Downloader::Download);
    connect(ui->actionShow_Flash_Data, &QAction::triggered, this, &Vex_Downloader::ShowFlashData);
    connect(ui->actionEnglish, &QAction::triggered, this, &Vex_Downloader::ChangeToEnglishLanguage);
    connect(ui->actionChinese, &QAction::triggered, this, &Vex_Downloader::ChangeToChineseLanguage);
}

QStringList Vex_Downloader::RefillPorts()
{
    // Clearing resets the selection: after refilling, the combo box shows the first port.
    portCombo_->clear();
    QStringList ports;
    ListBridgePorts(ports);
    portCombo_->addItems(ports);
    return ports;
}

template <class State> void Vex_Downloader::InstallState()
{
    // The previous state is dropped here, so any later reply is judged by the new state's pattern.
    state_.reset(new State(this, device_.get()));
}

void Vex_Downloader::ClearViews()
{
    ui->textBrowserData->clear();
    ui->textBrowserOutput->clear();
}

void Vex_Downloader::SwitchPort(bool on)
{
    // Both views are cleared when opening and when closing.
    ClearViews();
    if (on) {
        // Re-enabled because an unfinished download or dump may have left the tool bar disabled.
        ui->controlToolBar->setEnabled(true);
        if (device_->OpenPort(portCombo_->currentText())) {
            ui->menuControl->menuAction()->setVisible(true);
            ui->controlToolBar->show();
            portAction_->setChecked(true);
            ui->actionDownload->setEnabled(true);
            ui->pushButtonBrowser->setEnabled(true);
            ui->lineEditPath->setEnabled(true);
            // Opening asks for the version at once; VexVersionState sends the reply to
            // ShowFirmwareVersion.
            device_->SendVersionCommand();
            InstallState<morvel_gui::VexVersionState>();
        } else {
            // triggered(true) has already checked the action, so a failed open unchecks it again.
            portAction_->setChecked(false);
            versionLabel_->clear();
            platform::Warning(this, tr("Error"), tr("Open serialport fail..."), QMessageBox::Ok);
        }
        return;
    }
    // Stopped so no failure report appears after the port is closed.
    watchdog_->stop();
    device_->close();
    portAction_->setChecked(false);
    ui->menuControl->menuAction()->setVisible(false);
    ui->controlToolBar->hide();
    ui->pushButtonBrowser->setEnabled(false);
    ui->lineEditPath->setEnabled(false);
    versionLabel_->clear();
}

void Vex_Downloader::DeviceArrived(const QString&)
{
    // Only enables: an arrival cannot empty the list, so there is nothing to disable here.
    if (!RefillPorts().isEmpty())
        portAction_->setEnabled(true);
}

void Vex_Downloader::DeviceRemoved(const QString& name)
{
    const QStringList ports = RefillPorts();
    const QString open = device_->portName();
    // The open port counts as lost when it has left the list or is the one removed; a stale
    // portName while closed is ignored by OpenDeviceLost's checked test.
    if (!ports.contains(open) || name == open)
        OpenDeviceLost();
    if (ports.isEmpty())
        portAction_->setEnabled(false);
}

void Vex_Downloader::PortHungUp()
{
    // Queued from the reader: a hang-up of a port closed meanwhile is old news.
    if (device_->isOpen())
        OpenDeviceLost();
}

void Vex_Downloader::OpenDeviceLost()
{
    // Handled once, whether the removal or the hang-up comes first.
    if (!portAction_->isChecked())
        return;
    // SwitchPort(false) unchecks portAction_, so a second call returns at the check above.
    SwitchPort(false);
    AppendPlain(ui->textBrowserOutput,
                QStringLiteral("The device maybe disconnect from the PC, please check it and retry."));
}

void Vex_Downloader::ReadSerialPort()
{
    if (device_->bytesAvailable() < 1)
        return;
    // Reads at most the room lineBuffer_ has left, e.g. 8192 when it is empty; readBuffer_ has
    // kSize bytes, so the read always fits.
    const qint64 n = device_->read(readBuffer_, lineBuffer_.MakeRoom());
    if (n <= 0)
        return;
    bytesReceived_ += n;
    // Cleared so only this read's complete lines are handed on.
    replyLines_.clear();
    lineBuffer_.Append(readBuffer_, static_cast<int>(n), replyLines_);
    for (const std::string& line : replyLines_) {
        // The local copy keeps the state alive while HandleLine runs, even if state_ is replaced
        // meanwhile; each later line goes to whatever state_ is then.
        const boost::shared_ptr<morvel_gui::CommonState> state = state_;
        // Empty lines are skipped: "OK\r\n" splits into "OK" and an empty line.
        if (state && !line.empty())
            state->HandleLine(line.c_str());
    }
    // The port announces new bytes only once: what one read left behind is taken next.
    if (device_->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &Vex_Downloader::ReadSerialPort, Qt::QueuedConnection);
}

void Vex_Downloader::GetFirmwareVersion() {}

void Vex_Downloader::ShowFirmwareVersion(const std::string& text)
{
    // Example: "VEX firmware version: Morvel-A" shows "Morvel-A"; a shorter text gives an empty
    // label.
    versionLabel_->setText(QString::fromLocal8Bit(text).mid(kVersionPrefix));
}

void Vex_Downloader::EnterEraseMode()
{
    // The user took the step the watchdog's message asks for: no further report.
    watchdog_->stop();
    ClearViews();
    device_->SendEraseModeCommand();
    // The erase-mode reply reaches OnEraseModeReply through this state.
    InstallState<morvel_gui::VexEraseState>();
}

void Vex_Downloader::OnEraseModeReply(const std::string& text)
{
    // The reply is shown as plain text; only the replug advice is HTML.
    AppendPlain(ui->textBrowserOutput, QString::fromLocal8Bit(text));
    AppendHtml(ui->textBrowserOutput, tr("In order to erase successfully, please ") +
                                          QStringLiteral("<font color = red>") + tr("replug") +
                                          QStringLiteral("</font>") + tr(" the serial port."));
}

void Vex_Downloader::OpenFile()
{
    // The last chosen file is the dialog's starting point.
    const QString last = settings_->value(vex_keys::kLastFile).toString();
    const QString path =
        platform::Prompt::Current().OpenFileName(this, tr("Select S file"), last, tr("S files(*.S);;"));
    // A cancelled dialog gives an empty path and changes nothing.
    if (path.isEmpty())
        return;
    // Checked on its own lines: a download may be using the image lines now.
    std::vector<std::string> lines;
    if (!ReadImageLines(path.toLocal8Bit().constData(), lines)) {
        WarnNotAnImage();
        return;
    }
    // The path is shown and saved only for a file that passed the check.
    ui->lineEditPath->setText(path);
    settings_->setValue(vex_keys::kLastFile, path);
}

void Vex_Downloader::ChangeToEnglishLanguage()
{
    static_cast<void>(translator_.load(QStringLiteral("vex_downloader_zh1.ts")));
    QApplication::installTranslator(&translator_);
    // retranslateUi redoes only the designer's texts; the "Firmware Version:" label made in the
    // constructor keeps its old text.
    ui->retranslateUi(this);
}

void Vex_Downloader::ChangeToChineseLanguage()
{
    static_cast<void>(translator_.load(QStringLiteral("vex_downloader_zh.qm")));
    QApplication::installTranslator(&translator_);
    ui->retranslateUi(this);
}

// ---- download ----

void Vex_Downloader::WarnNotAnImage()
{
    platform::Warning(this, tr("Load Mrv file Fail"), tr("Please select a correct file."), QMessageBox::Ok);
}

bool Vex_Downloader::LoadImageFile(const char* path)
{
    // On failure imageLines_ stays empty, because ReadImageLines clears what it read.
    imageLines_.clear();
    if (ReadImageLines(path, imageLines_))
        return true;
    WarnNotAnImage();
    return false;
}

void Vex_Downloader::Download()
{
    // The file is read again at each download, so a bad file stops it before anything is written.
    if (!LoadImageFile(ui->lineEditPath->text().toLocal8Bit().constData()))
        return;
    aborted_ = false;
    // Connected only once; a second connect would call CheckState twice at each expiry.
    if (!watchdogConnected_) {
        connect(watchdog_, &QTimer::timeout, this, &Vex_Downloader::CheckState);
        watchdogConnected_ = true;
    }
    // The interval is read at each start, so SetWatchdogInterval applies to the next download.
    watchdog_->start(watchdogMs_);
    ui->actionDownload->setEnabled(false);
    // Download and the control tool bar stay disabled until an end reply, a failed batch or a
    // watchdog report frees them.
    ui->controlToolBar->setEnabled(false);
    ClearViews();
    nextLine_ = 0;
    AppendPlain(ui->textBrowserData, QString::fromLocal8Bit(imageLines_[0]));
    InstallState<morvel_gui::VexDownloadState>();
    device_->Write(imageLines_[0].c_str());
    // nextLine_ 1 makes SendNextBatch start after the line already written.
    nextLine_ = 1;
}

void Vex_Downloader::EnableDownload()
{
    ui->actionDownload->setEnabled(true);
    ui->controlToolBar->setEnabled(true);
}

void Vex_Downloader::OnDownloadReply(const std::string& text, bool send)
{
    // After a mismatch, later replies and their batch requests are ignored until the next Download
    // clears aborted_.
    if (aborted_)
        return;
    QTextEdit* out = ui->textBrowserOutput;
    const QString reply = QString::fromLocal8Bit(text);
    // Replies are compared whole; each dot adds a "*" to the last paragraph, and the first dot
    // stops the watchdog, because the bootloader is then programming.
    if (text == ".") {
        morvel_gui::AppendToLastParagraph(out, QStringLiteral("*"));
        MoveToEnd(out);
        watchdog_->stop();
    } else if (text == "Erasing device OK!") {
        AppendPlain(out, reply);
        // The blank paragraph is where the following dots' stars are appended.
        AppendPlain(out, QStringLiteral(" "));
        MoveToEnd(out);
    } else if (text == "FLASH contents is not equal to file") {
        AppendPlain(out, reply);
        AppendHtml(out, Red(tr("FLASH contents is not equal to file, please try to download again")));
        AppendPlain(out, QStringLiteral("  "));
        MoveToEnd(out);
        // Set so the rest of the replies to this download are ignored.
        aborted_ = true;
        watchdog_->stop();
        EnableDownload();
    } else if (text == "Leaving programming mode OK!") {
        AppendPlain(out, reply);
        MoveToEnd(out);
        watchdog_->stop();
        // The download is over: Download and the control tool bar answer again.
        EnableDownload();
    } else if (text == "Programming FLASH Check failed!") {
        AppendPlain(out, reply);
        AppendHtml(out, Red(tr("Programming FLASH Check failed, please try to download again")));
        MoveToEnd(out);
        watchdog_->stop();
        EnableDownload();
    } else if (text == "Erasing device error!") {
        AppendPlain(out, reply);
        AppendHtml(out, tr("Download fail, please try to ") + Red(tr("replug")) +
                            tr(" the serial port and then ") + Red(tr("erase")) +
                            tr("the device by clicking 'Enter Erase Mode'."));
        MoveToEnd(out);
        watchdog_->stop();
        EnableDownload();
    } else {
        AppendPlain(out, reply);
        MoveToEnd(out);
    }
    // send comes from VexDownloadState: true after "Erasing device OK!" and after each dot.
    if (send)
        SendNextBatch();
}

void Vex_Downloader::SendNextBatch()
{
    std::vector<std::string> batch;
    // When TakeBatch gives no batch, the download is reported failed and the controls are freed.
    if (!morvel_gui::TakeBatch(imageLines_, nextLine_, batch)) {
        AppendHtml(
            ui->textBrowserOutput,
            tr("Download fail, please try to ") + Red(tr("replug")) +
                tr(" the serial port and then <font color = red>erase</font> the device by clicking 'Enter "
                   "Erase Mode'."));
        // The download is over: no later expiry may report it again.
        watchdog_->stop();
        EnableDownload();
        MoveToEnd(ui->textBrowserOutput);
        return;
    }
    std::string joined;
    for (const std::string& line : batch) {
        AppendPlain(ui->textBrowserData, QString::fromLocal8Bit(line));
        joined += line;
    }
    // The batch's lines go out in one write, each also shown in the data view.
    device_->Write(joined.c_str());
}

void Vex_Downloader::CheckState()
{
    // The message sends the user to 'Enter Erase Mode': its tool bar button must answer.
    // Download stays disabled.
    ui->controlToolBar->setEnabled(true);
    // The failure is reported to the user, and Download stays disabled until the user acts.
    AppendHtml(ui->textBrowserOutput, tr("Download fail, please try to ") +
                                          QStringLiteral("<font color = red>") + tr("replug") +
                                          QStringLiteral("</font>") +
                                          tr(" the serial port and then erase the device by clicking 'Enter "
                                             "Erase Mode'."));
}

// ---- FLASH dump ----

void Vex_Downloader::ShowFlashData()
{
    // A watchdog report would land in the dump's listing and free its tool bar half-way.
    watchdog_->stop();
    // The tool bar stays disabled until the dump's last row arrives.
    ui->controlToolBar->setEnabled(false);
    ClearViews();
    device_->SendReadFlashCommand();
    InstallState<morvel_gui::VexFlashState>();
}

void Vex_Downloader::OnFlashContentLine(std::string row)
{
    AppendPlain(ui->textBrowserOutput, QString::fromLocal8Bit(row));
    // Row 00003FF0 is taken as the dump's last; with 16 bytes per row, as the pattern has them, it
    // ends at 0x4000.
    if (row.find("00003FF0:") == std::string::npos)
        return;
    ui->controlToolBar->setEnabled(true);
    // The whole output view is saved in LogFiles under a name built from clock_, which SetClock
    // can replace.
    morvel_gui::SaveFlashDump(platform::AppFile(QStringLiteral("LogFiles")),
                              morvel_gui::FlashDumpName(clock_()), ui->textBrowserOutput->toPlainText());
}
