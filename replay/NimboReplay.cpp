/*
 * Runs a Qt main window that replays a recorded console log: it opens the record, installs the
 * settings and state named in its header, then on each timer tick reads one line, caches it and
 * feeds it to the log view and the state. Every line read so far stays in lineCache_, so position_
 * can step back over it and forward again without rereading the file. The Play action drives the
 * timer, the slider sets its interval, and the progress bar tracks position_ against lineCount_.
 * record_, stream_, lineCache_ and position_ are shared by the open, replay and step methods and
 * are reset together on each open.
 */
#include "NimboReplay.h"

#include "LogHeader.h"
#include "RecordLines.h"
#include "RecordProgress.h"
#include "ReplayResources.h"
#include "ReplayStates.h"
#include "platform/AppDir.h"
#include "platform/Prompt.h"
#include "qtlib/DisplayView.h"
#include "qtlib/QtWindowImp.h"
#include "qtlib/WindowPaintPacer.h"
#include "qtlib/WindowWidgets.h"
#include "state/LogMarkup.h"
#include "state/SettingsKeys.h"
#include "state/State.h"
#include "ui_NimboReplay.h"

#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QTimer>

namespace {

const char kTitle[] = "NimboReplay";

// Timer interval in ms for the slider positions -2 to 2.
constexpr int kIntervals[] = {80, 35, 20, 5, 0};
// kIntervals is indexed by slider value minus kSlowest, so these two bound both the slider range
// and the index.
constexpr int kSlowest = -2;
constexpr int kFastest = 2;

} // namespace

NimboReplay::NimboReplay(QString logPath, QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), ui(new Ui::NimboReplayClass)
{
    // Registered before view_ is given the logo, which is a resource path.
    InitNimboReplayResources();
    ui->setupUi(this);

    widgets_ = new WindowWidgets;
    view_ = new morvel_gui_qtlib::DisplayView(this, QString::fromLatin1(kNimboReplayLogo));
    // The fastest speed feeds lines faster than a screen shows them: paint once per frame.
    new morvel_gui_qtlib::WindowPaintPacer(this);
    ui->verticalLayout->addWidget(view_);
    view_->show();
    widgets_->SetView(view_);
    widgets_->SetLog(ui->textBrowser);
    windowImp_ = new morvel_gui_qtlib::QtWindowImp(widgets_);
    // Starts with StartState's entry until a record's header names another state.
    state_ = replay::StartState().make(windowImp_);
    // Loaded before any file opens, so the settings a header carries replace loaded ones of the
    // same key.
    windowImp_->settings.Load(platform::AppFile(QStringLiteral("replay.ini")).toLocal8Bit().constData());

    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setMaximumWidth(200);
    slider_->setRange(kSlowest, kFastest);
    slider_->setPageStep(1);
    slider_->setValue(0);
    slider_->setTickPosition(QSlider::TicksBelow);
    speedLabel_ = new QLabel(QStringLiteral("0"), this);
    // slider_ and speedLabel_ must exist before the tool bar takes them.
    FillToolBar();
    // progress_ must exist before OpenLogFile sets its range.
    progress_ = new QProgressBar(this);
    ui->statusBar->addWidget(progress_, 0);
    timer_ = new QTimer(this);

    // Must precede OpenLogFile: its setChecked(true) starts the timer only through the toggled
    // connection.
    Connect();
    OpenLogFile(logPath);
}

NimboReplay::~NimboReplay()
{
    // Stopped first so no tick runs Replay while members are being torn down.
    timer_->stop();
    delete widgets_;
    delete view_;
    delete windowImp_;
    // stream_ holds a reference to record_, so it goes before record_ is closed.
    stream_.reset();
    lineCache_.clear();
    record_.Close();
    state_.reset();
}

void NimboReplay::FillToolBar()
{
    QToolBar* bar = ui->mainToolBar;
    bar->addAction(ui->actionOpen);
    bar->addAction(ui->action_Play);
    bar->addSeparator();
    bar->addAction(ui->actionSpeed_Down);
    bar->addWidget(slider_);
    bar->addAction(ui->actionSpeed_Up);
    bar->addWidget(speedLabel_);
    bar->addSeparator();
    bar->addAction(ui->actionStep_Backward);
    bar->addAction(ui->actionStep_Forward);
}

void NimboReplay::Connect()
{
    connect(timer_, &QTimer::timeout, this, &NimboReplay::Replay);
    connect(ui->actionOpen, &QAction::triggered, this, &NimboReplay::OpenFile);
    connect(ui->action_Play, &QAction::toggled, this, &NimboReplay::Play);
    connect(ui->actionSpeed_Up, &QAction::triggered, this, &NimboReplay::SpeedUp);
    connect(ui->actionSpeed_Down, &QAction::triggered, this, &NimboReplay::SpeedDown);
    connect(slider_, &QSlider::valueChanged, this, &NimboReplay::LabelValueChanged);
    connect(ui->actionStep_Backward, &QAction::triggered, this, &NimboReplay::StepBackward);
    connect(ui->actionStep_Forward, &QAction::triggered, this, &NimboReplay::StepForward);
}

qint64 NimboReplay::CountLogLines(const char* path)
{
    // Opens the path on its own file, leaving record_ untouched; gives 0 for an empty, refused or
    // unreadable path.
    return replay::CountRecordLines(QString::fromLocal8Bit(path));
}

bool NimboReplay::OpenLogFile(QString path)
{
    // The old stream goes before record_ closes because it refers to record_; after a failed open
    // nothing is left open.
    stream_.reset();
    record_.Close();
    // One open decides and the file stays open while it plays: whatever takes its path later is
    // never read, and a FIFO or a device is refused without waiting in the open.
    // A path that is no regular file, or one over the size limit, is refused as an unreadable
    // one is: quietly.
    const platform::UserFile::Status status = replay::OpenRecord(record_, path);
    // Counting reads the file to its end, which is why it is rewound before anything else reads
    // it.
    const qint64 lines = status == platform::UserFile::Status::Ok ? replay::CountRecordLines(record_) : 0;
    if (lines == 0 || !record_.Rewind()) {
        record_.Close();
        setWindowTitle(QString::fromLatin1(kTitle));
        return false;
    }
    lineCache_.clear();
    // shrink_to_fit frees the previous record's cache memory, not only its contents.
    lineCache_.shrink_to_fit();
    position_ = 0;
    lineCount_ = lines;
    // For a 5-line record the bar's range ends at 5 and ShowPosition(0) shows 0.
    progress_->setMaximum(replay::ProgressMaximum(lines));
    ShowPosition();
    // The header may replace state_ and hide Step Backward; it is read from the start and leaves
    // the file part-way, hence the second rewind.
    InstallHeader(replay::ReadLogHeader(record_));
    // Reading starts at the first line: the header lines are played too.
    if (!record_.Rewind()) {
        record_.Close();
        setWindowTitle(QString::fromLatin1(kTitle));
        return false;
    }
    setWindowTitle(QString::fromLatin1(kTitle) + QStringLiteral(" - ") + path);
    stream_.reset(new replay::RecordStream(record_));
    windowImp_->settings.InsertOrReplace(
        ConfigParameter(keys::kReplayLogFile, path.toLocal8Bit().toStdString()));
    // If Play is already checked no toggled signal is emitted and the running timer continues;
    // otherwise Play starts the timer.
    ui->action_Play->setChecked(true);
    return true;
}

void NimboReplay::ReadLogHeader(QString path)
{
    InstallHeader(replay::ReadLogHeaderFile(path));
}

void NimboReplay::InstallHeader(const replay::LogHeader& header)
{
    // The header's settings are applied even when it names no state.
    for (const ConfigParameter& setting : header.settings)
        windowImp_->settings.InsertOrReplace(setting);
    if (!header.state)
        return;
    ui->actionStep_Backward->setVisible(header.state->stepBackward);
    state_ = header.state->make(windowImp_);
}

void NimboReplay::ShowPosition()
{
    // ProgressValue reaches the maximum only once position_ reaches lineCount_, which Play uses to
    // tell a played-out file.
    progress_->setValue(replay::ProgressValue(position_, lineCount_));
}

void NimboReplay::Feed(const std::string& line)
{
    windowImp_->SetLogText(PlainLogText(line));
    // The handler may replace the state; the one called lives until it returns.
    if (const boost::shared_ptr<morvel_gui::State> state = state_)
        state->HandleLine(line.c_str());
}

void NimboReplay::End()
{
    record_.Close();
    ui->action_Play->setChecked(false);
}

void NimboReplay::Replay()
{
    // With no file open, ticks do nothing.
    if (!stream_)
        return;
    if (stream_->AtEnd()) {
        End();
        return;
    }
    std::string line;
    if (position_ == qint64(lineCache_.size())) {
        // The file shrank or vanished under us: what is left has been played.
        if (!stream_->ReadLine(line)) {
            End();
            return;
        }
        lineCache_.push_back(line);
    } else {
        line = lineCache_[size_t(position_)];
    }
    Feed(line);
    ++position_;
    ShowPosition();
}

void NimboReplay::StepForward()
{
    Replay();
}

void NimboReplay::StepBackward()
{
    // Nothing lies before the first line.
    if (position_ == 0)
        return;
    --position_;
    // Steps back by feeding the line before position_ from the cache again.
    Feed(lineCache_[size_t(position_)]);
    ShowPosition();
}

void NimboReplay::Play(bool checked)
{
    if (!checked) {
        ui->actionStep_Backward->setEnabled(true);
        ui->actionStep_Forward->setEnabled(true);
        timer_->stop();
        return;
    }
    // Single steps are off while the timer plays, so they never interleave with ticks.
    ui->actionStep_Backward->setEnabled(false);
    ui->actionStep_Forward->setEnabled(false);
    // A played-out file is reopened from the path stored in the settings, so Play starts it again
    // from its first line.
    if (progress_->value() == progress_->maximum()) {
        ConfigParameter last;
        windowImp_->settings.Find(keys::kReplayLogFile, last);
        OpenLogFile(QString::fromLocal8Bit(last.Value().c_str()));
    }
    // With nothing open Play stays on and the timer runs: its ticks play nothing until a file
    // is opened, which then plays at once.
    timer_->start(interval_);
}

void NimboReplay::SpeedUp()
{
    if (slider_->value() < slider_->maximum())
        slider_->setValue(slider_->value() + 1);
}

void NimboReplay::SpeedDown()
{
    if (slider_->value() > slider_->minimum())
        slider_->setValue(slider_->value() - 1);
}

void NimboReplay::LabelValueChanged(int value)
{
    speedLabel_->setText(QString::number(value));
    timer_->stop();
    // Slider -2 gives index 0 and 80 ms; 2 gives index 4 and 0 ms, a tick on every event-loop
    // pass. qBound keeps the index within 0..4.
    interval_ = kIntervals[qBound(kSlowest, value, kFastest) - kSlowest];
    // The timer restarts only while playing; when paused the interval is kept for the next start.
    if (ui->action_Play->isChecked())
        timer_->start(interval_);
    else
        timer_->setInterval(interval_);
}

void NimboReplay::OpenFile()
{
    ConfigParameter last;
    windowImp_->settings.Find(keys::kReplayLogFile, last);
    // The dialog opens at the last played file.
    const QString choice = platform::Prompt::Current().OpenFileName(
        this, tr("Open Document"), QString::fromLocal8Bit(last.Value().c_str()),
        tr("Document files(*.log);;All files(*.*)"));
    // A cancelled dialog leaves playback as it was.
    if (choice.isEmpty())
        return;
    // Unchecked first so OpenLogFile's setChecked(true) emits toggled and Play restarts the timer;
    // a failed open leaves it paused.
    ui->action_Play->setChecked(false);
    OpenLogFile(choice);
}
