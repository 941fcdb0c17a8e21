#pragma once

#include "console/Recorder.h"
#include "state/ReceiveBuffer.h"

#include <boost/shared_ptr.hpp>

#include <QObject>

#include <string>
#include <vector>

class QIODevice;

namespace morvel_gui {
class State;
}

// The console's one receive path: takes what the port has, cuts it into report lines and
// hands each line to the state current at that moment, then to the recorder while a
// recording runs. A line handler may run a nested event loop (a message box); a read
// arriving meanwhile is not handled inside it but right after the lines in hand.
class ReadLoop : public QObject
{
    Q_OBJECT
public:
    // device and holder are not owned; holder is the window's current-state holder.
    ReadLoop(QIODevice* device, boost::shared_ptr<morvel_gui::State>* holder, QObject* parent = nullptr);

    // Empty buffers, as after a port open.
    void Reset() { buffer_.Reset(); }

    // A new recording into path, starting with the header; false when the file cannot be
    // created (then nothing is recorded).
    bool StartRecording(const QString& path, const std::string& header, int maxLines);
    // Ends the recording; true when a record file was open.
    bool StopRecording();
    bool Recording() const { return recording_; }
    const Recorder& recorder() const { return recorder_; }

public slots:
    void Run();

signals:
    // A read was dropped because the window fell behind.
    void Overflow();
    void LineHandled();
    // The line limit of the recording is reached; the line in hand was not written.
    void RecordLimitReached();

private:
    void ReadOnce();

    QIODevice* device_;
    boost::shared_ptr<morvel_gui::State>* holder_;
    ReceiveBuffer buffer_;
    Recorder recorder_;
    char read_[ReceiveBuffer::kSize];
    std::vector<std::string> lines_;
    bool recording_ = false;
    bool running_ = false;
    bool again_ = false;
};
