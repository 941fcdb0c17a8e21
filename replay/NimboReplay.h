#pragma once

#include <boost/shared_ptr.hpp>

#include "platform/UserFile.h"

#include <QMainWindow>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QSlider;
class QTimer;
struct WindowWidgets;

namespace Ui {
class NimboReplayClass;
}

namespace morvel_gui {
class State;
}

namespace morvel_gui_qtlib {
class DisplayView;
class QtWindowImp;
} // namespace morvel_gui_qtlib

namespace replay {
class RecordStream;
struct LogHeader;
} // namespace replay

// The replay viewer: opens a record file of the console, installs the state its header
// names and feeds the state the file's lines, one per timer tick, so the scenes show the
// recording as they showed it live. Play/Pause, five speeds, single steps.
class NimboReplay : public QMainWindow
{
    Q_OBJECT
public:
    // Opens logPath at once when it names a readable, non-empty file.
    explicit NimboReplay(QString logPath, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~NimboReplay() override;

    // Opens a record file and starts playing it; false when it is empty or unreadable.
    bool OpenLogFile(QString path);
    // Reads the header and installs the state it names (the settings it carries first).
    void ReadLogHeader(QString path);
    qint64 CountLogLines(const char* path);

    QTimer* ReplayTimer() const { return timer_; }
    QProgressBar* Progress() const { return progress_; }
    QSlider* SpeedSlider() const { return slider_; }
    QLabel* SpeedLabel() const { return speedLabel_; }
    int Interval() const { return interval_; }
    qint64 Position() const { return position_; }
    const std::vector<std::string>& LineCache() const { return lineCache_; }
    boost::shared_ptr<morvel_gui::State> CurrentState() const { return state_; }
    morvel_gui_qtlib::DisplayView* View() const { return view_; }
    morvel_gui_qtlib::QtWindowImp* Bridge() const { return windowImp_; }

public slots:
    void Replay();
    void OpenFile();
    void Play(bool checked);
    void SpeedUp();
    void SpeedDown();
    void LabelValueChanged(int value);
    void StepBackward();
    void StepForward();

private:
    void FillToolBar();
    void Connect();
    // The log shows the raw line, then the state handles it.
    void Feed(const std::string& line);
    // The file has been played out: close it and pause.
    void End();
    void InstallHeader(const replay::LogHeader& header);
    void ShowPosition();

    morvel_gui_qtlib::DisplayView* view_ = nullptr;
    morvel_gui_qtlib::QtWindowImp* windowImp_ = nullptr;
    WindowWidgets* widgets_ = nullptr;
    boost::shared_ptr<morvel_gui::State> state_;
    QTimer* timer_ = nullptr;
    std::unique_ptr<replay::RecordStream> stream_;
    platform::UserFile record_;
    QProgressBar* progress_ = nullptr;
    int interval_ = 1;
    QSlider* slider_ = nullptr;
    QLabel* speedLabel_ = nullptr;
    std::vector<std::string> lineCache_;
    qint64 position_ = 0;
    qint64 lineCount_ = 0;
    std::unique_ptr<Ui::NimboReplayClass> ui;
};
