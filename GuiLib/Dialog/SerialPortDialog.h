#pragma once

#include <QDialog>
#include <QString>

#include <string>
#include <vector>

class QIODevice;
class QTextEdit;

namespace morvel_gui {

class Device;

// Turns what a port has into complete lines (split at CR). readyRead only tells of new bytes,
// so one call reads until the port has nothing left. The buffer is never overrun: when the
// unfinished text and a read would not fit, the unfinished text is dropped first.
class PortLineReader
{
public:
    static constexpr int kSize = 8192;

    explicit PortLineReader(QIODevice* device) : device_(device) {}

    // The answer of the first bytes-available query. When it is above 0, `lines` was emptied
    // and holds every line completed by the reads; otherwise `lines` is left as it was.
    qint64 Read(std::vector<std::string>& lines);

    // Bytes of the unfinished line.
    int Pending() const { return lineLength_; }
    void Reset() { lineLength_ = 0; }

private:
    QIODevice* device_;
    int lineLength_ = 0;
    char lineBuffer_[kSize];
    char readBuffer_[kSize];
};

// Base of the console's dialogs that read the bridge themselves while the window's own
// reader is disconnected. Lines reach HandleReplyLine one at a time, from a copy and never
// re-entered: a handler may show a message box, whose nested loop can deliver further reads;
// those are handled after the lines in hand. The loss of the port rejects the dialog, and
// nothing may be written to the device after that (see PortLost).
class SerialPortDialog : public QDialog
{
    Q_OBJECT
public:
    // parent is the console window; its SignalDeviceDisconnect() rejects the dialog.
    SerialPortDialog(Device* device, QWidget* parent);
    ~SerialPortDialog() override;

    const std::vector<std::string>& ReplyLines() const { return replyLines; }

public slots:
    virtual void ReadSerialPort();
    virtual void DeviceDisconnect();

protected:
    // One received line, without its CR.
    virtual void HandleReplyLine(const std::string& line);
    // Every line of one read has been handled (or the walk was ended); the port is still read.
    virtual void ReadHandled() {}
    // Runs once, when the dialog ends (done()) or its window is closed, whichever comes first.
    virtual void CleanUp();

    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;

    // True once the port went away: the device must not be written to any more.
    bool PortLost() const { return portLost_; }
    // Called from HandleReplyLine: the rest of the lines of this read are dropped.
    void EndWalk() { walkEnded_ = true; }
    // Stops reading the port (the dialog gets no further lines).
    void StopReading();
    // Reads the port again after StopReading; what arrived meanwhile is dropped unread. False
    // once the port is gone or the dialog has ended.
    bool ResumeReading();

    Device* device;
    std::vector<std::string> replyLines;
    qint64 lastAvailable = 0;

private:
    void RunCleanUp();

    PortLineReader reader_;
    QMetaObject::Connection readLink_;
    bool reading_ = false;
    bool readAgain_ = false;
    bool walkEnded_ = false;
    bool portLost_ = false;
    bool cleanedUp_ = false;
};

// Writes the plain text of a log view to LogFiles/<prefix>_<yyyy-MM-dd-hh-mm-ss>.log in the
// program folder, replacing a file of that name; false when it cannot be written.
bool SaveLogText(QTextEdit* log, const QString& prefix);

} // namespace morvel_gui
