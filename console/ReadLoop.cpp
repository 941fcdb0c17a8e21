#include "console/ReadLoop.h"

#include "state/State.h"

#include <QIODevice>

ReadLoop::ReadLoop(QIODevice* device, boost::shared_ptr<morvel_gui::State>* holder, QObject* parent)
    : QObject(parent), device_(device), holder_(holder)
{
}

bool ReadLoop::StartRecording(const QString& path, const std::string& header, int maxLines)
{
    recording_ = recorder_.Start(path, header, maxLines);
    return recording_;
}

bool ReadLoop::StopRecording()
{
    recording_ = false;
    return recorder_.Stop();
}

void ReadLoop::Run()
{
    if (running_) {
        // Called from a nested event loop inside a line handler: the lines in hand come first.
        again_ = true;
        return;
    }
    running_ = true;
    do {
        again_ = false;
        ReadOnce();
    } while (again_);
    running_ = false;
}

void ReadLoop::ReadOnce()
{
    if (device_->bytesAvailable() <= 0)
        return;
    const qint64 count = device_->read(read_, ReceiveBuffer::kSize);
    if (buffer_.Take(read_, count, lines_) == ReceiveBuffer::Result::Overflow) {
        emit Overflow();
        return;
    }
    // A handler may start a nested loop; the lines of this read stay ours until done.
    const std::vector<std::string> lines = std::move(lines_);
    lines_.clear();
    for (const std::string& line : lines) {
        // The state may be replaced while it handles the line; keep it alive until it returns.
        const boost::shared_ptr<morvel_gui::State> state = *holder_;
        if (state)
            state->HandleLine(line.c_str());
        if (recording_ && !recorder_.Write(line))
            emit RecordLimitReached();
        emit LineHandled();
    }
}
