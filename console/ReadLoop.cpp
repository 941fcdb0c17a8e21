#include "console/ReadLoop.h"

#include "state/State.h"

#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

#include <QIODevice>

namespace {
log4cplus::Logger Log()
{
    return log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("Kelvane"));
}
} // namespace

ReadLoop::ReadLoop(QIODevice* device, boost::shared_ptr<morvel_gui::State>* holder, QObject* parent)
    : QObject(parent), device_(device), holder_(holder)
{
}

void ReadLoop::Reset()
{
    buffer_.Reset();
    dropped_ = 0;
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
    queued_ = false;
    if (running_) {
        // Called from a nested event loop inside a line handler: the lines in hand come first.
        again_ = true;
        return;
    }
    running_ = true;
    bool more = false;
    do {
        again_ = false;
        more = ReadAvailable();
    } while (again_);
    running_ = false;
    // The port signals only new bytes: what is left gets a run of its own.
    if (more && !queued_) {
        queued_ = true;
        QMetaObject::invokeMethod(this, &ReadLoop::Run, Qt::QueuedConnection);
    }
}

bool ReadLoop::ReadAvailable()
{
    for (int piece = 0; piece < kPiecesPerRun; ++piece) {
        if (allowed_ && !allowed_())
            return false;
        if (device_->bytesAvailable() <= 0 || !ReadPiece())
            return false;
    }
    return (!allowed_ || allowed_()) && device_->bytesAvailable() > 0;
}

bool ReadLoop::ReadPiece()
{
    // No more than the buffer can take; a full one holds a line that outgrew it, and a
    // whole piece then goes to dropping the rest of that line.
    const int room = buffer_.Room();
    const qint64 count = device_->read(read_, room > 0 ? room : ReceiveBuffer::kSize);
    if (count <= 0)
        return false;
    buffer_.Take(read_, count, lines_);
    // A handler may start a nested loop; the lines of this piece stay ours until done.
    const std::vector<std::string> lines = std::move(lines_);
    const std::vector<size_t> drops = buffer_.Drops();
    lines_.clear();
    size_t drop = 0;
    for (size_t i = 0; i <= lines.size(); ++i) {
        int here = 0;
        for (; drop < drops.size() && drops[drop] == i; ++drop)
            ++here;
        if (here > 0)
            ReportDropped(here);
        if (i < lines.size())
            Handle(lines[i]);
    }
    // One write per read keeps up with the line rate, and a signal that ends the program
    // finds every line handled so far in the file.
    if (recording_)
        recorder_.Flush();
    return true;
}

void ReadLoop::Handle(const std::string& line)
{
    // The state may be replaced while it handles the line; keep it alive until it returns.
    const boost::shared_ptr<morvel_gui::State> state = *holder_;
    if (state)
        state->HandleLine(line.c_str());
    if (recording_ && !recorder_.Write(line))
        emit RecordLimitReached();
    emit LineHandled();
}

void ReadLoop::ReportDropped(int count)
{
    dropped_ += count;
    const std::string lines = std::to_string(count) + (count == 1 ? " received line" : " received lines");
    const std::string why = "(no line end within " + std::to_string(ReceiveBuffer::kSize) + " bytes)";
    const std::string message = "Overflow: " + lines + " dropped " + why + ", " + std::to_string(dropped_) +
                                " since the port was opened";
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_STRING_TO_TSTRING(message));
    if (recording_)
        recorder_.Note("Overflow: " + lines + " dropped here " + why);
    emit Overflow(count);
}
