#pragma once

#include "console/Recorder.h"
#include "state/ReceiveBuffer.h"

#include <boost/shared_ptr.hpp>

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QIODevice;

namespace morvel_gui {
class State;
}

// The console's one receive path: takes what the port has, in pieces the receive buffer can
// hold, until the port is empty, cuts it into report lines and hands each line to the state
// current at that moment, then to the recorder while a recording runs. A line handler may
// run a nested event loop (a message box); a read arriving meanwhile is not handled inside
// it but right after the lines in hand.
class ReadLoop : public QObject
{
    Q_OBJECT
public:
    // Pieces one run reads at most; a larger backlog is read on in a run queued behind
    // whatever else the window has to do.
    static constexpr int kPiecesPerRun = 8;

    // device and holder are not owned; holder is the window's current-state holder.
    ReadLoop(QIODevice* device, boost::shared_ptr<morvel_gui::State>* holder, QObject* parent = nullptr);

    // Empty buffers, as after a port open; the dropped-line count starts again.
    void Reset();
    // Whether the port may be read on; asked before every piece (by default always).
    void SetReadAllowed(std::function<bool()> allowed) { allowed_ = std::move(allowed); }

    // A new recording into path, starting with the header; false when the file cannot be
    // created (then nothing is recorded).
    bool StartRecording(const QString& path, const std::string& header, int maxLines);
    // Ends the recording; true when a record file was open.
    bool StopRecording();
    bool Recording() const { return recording_; }
    const Recorder& recorder() const { return recorder_; }
    // Lines dropped because they did not end within the receive buffer, since the last Reset.
    long DroppedLines() const { return dropped_; }

public slots:
    void Run();

signals:
    // Received lines were dropped: they did not end within the receive buffer.
    void Overflow(int lines);
    void LineHandled();
    // The line limit of the recording is reached; the line in hand was not written.
    void RecordLimitReached();

private:
    // Reads up to kPiecesPerRun pieces; true when the port still holds bytes afterwards.
    bool ReadAvailable();
    bool ReadPiece();
    void Handle(const std::string& line);
    // Says where a user looks later that count lines were dropped here.
    void ReportDropped(int count);

    QIODevice* device_;
    boost::shared_ptr<morvel_gui::State>* holder_;
    std::function<bool()> allowed_;
    ReceiveBuffer buffer_;
    Recorder recorder_;
    char read_[ReceiveBuffer::kSize];
    std::vector<std::string> lines_;
    long dropped_ = 0;
    bool recording_ = false;
    bool running_ = false;
    bool again_ = false;
    bool queued_ = false;
};
