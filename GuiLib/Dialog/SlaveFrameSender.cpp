/*
 * Sends a controller image's frames to the bridge and follows the replies that concern the
 * download. BuildSlaveFrames turns a file into frames, SetFrames hands them over, and Start begins
 * sending. On an old bridge Start runs a timed loop to the end. Otherwise each acknowledgement
 * passed to Take sends the next frame. result_ is the state every step checks through Stopped(),
 * together with canSend_. Each frame, delay or end is reported to the listener, and a refusal or
 * success is reported only after result_ is already final.
 */
#include "Dialog/SlaveFrameSender.h"

#include "device/CoreDevice.h"
#include "images/SlaveImages.h"
#include "state/Settings.h"
#include "state/SettingsKeys.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>

namespace morvel_gui {

namespace {

// Pause for an empty (delay) frame, the pause after every frame on an old bridge, and the longest
// time one event-processing call may take.
constexpr int kDelayFrameMs = 300;
constexpr int kFramePauseMs = 100;
constexpr int kEventSliceMs = 100;

// Runs queued events inside the pauses, so a reply or a close can change result_ before the next
// frame is written.
void ProcessPendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, kEventSliceMs);
}

} // namespace

float MasterVersionOf(const Settings& settings)
{
    return QString::fromStdString(settings.Value(keys::kMasterVersion)).toFloat();
}

bool IsOldBridge(const Settings& settings)
{
    return MasterVersionOf(settings) < 5.9f;
}

// True only when first is a valid index and a non-empty frame lies at or after it. For example,
// {"", "", ":A"} gives true for 2 and false for 3 or -1.
bool HasPageFrom(const std::vector<std::string>& frames, int first)
{
    return first >= 0 && first < static_cast<int>(frames.size()) &&
           std::any_of(frames.begin() + first, frames.end(),
                       [](const std::string& frame) { return !frame.empty(); });
}

bool BuildSlaveFrames(SlaveImages& image, const std::string& path, const Settings& settings,
                      std::vector<std::string>& frames)
{
    // Cleared first, so a refused rate or unreadable file never leaves earlier frames behind.
    frames.clear();
    bool built = false;
    if (image.Load(path.c_str())) {
        const std::string rate = settings.Value(keys::kPortBitRate);
        if (rate == "230400")
            built = image.BuildFrames(frames);
        else if (rate == "460800")
            built = image.BuildFramesFast(frames);
    }
    // A page line that is not sound would be sent as garbage: nothing of the file goes out.
    if (!built) {
        // Cleared again because a builder that failed part-way may already have appended frames.
        frames.clear();
        return false;
    }
    return true;
}

SlaveFrameSender::SlaveFrameSender(CoreDevice* device, bool oldBridge, ReplyReading reading,
                                   SlaveFrameListener* listener, std::function<bool()> canSend)
    : device_(device), oldBridge_(oldBridge), reading_(reading), listener_(listener),
      canSend_(std::move(canSend))
{
}

void SlaveFrameSender::SetFrames(std::vector<std::string> frames)
{
    frames_ = std::move(frames);
    nextFrame_ = 0;
}

void SlaveFrameSender::ClearFrames()
{
    SetFrames({});
}

void SlaveFrameSender::Start(int first)
{
    // A second Start while sending, or one after writing was disallowed, is ignored. A negative
    // first is clamped to 0.
    if (Sending() || !canSend_())
        return;
    result_ = Result::Sending;
    nextFrame_ = std::max(first, 0);
    written_ = 0;
    awaitingAcknowledge_ = false;
    // The paced loop runs to its end or its stop before Start returns.
    if (oldBridge_) {
        RunPaced();
        return;
    }
    // Leading delay frames are waited out here. Only a page frame goes out as the first write, and
    // its acknowledgement drives the rest.
    if (SkipDelayFrames() && nextFrame_ < static_cast<int>(frames_.size()))
        SendNext();
}

void SlaveFrameSender::Stop()
{
    if (Sending())
        result_ = Result::Stopped;
    // Cleared even when idle, so a late acknowledgement is never taken as the answer to a frame.
    awaitingAcknowledge_ = false;
}

void SlaveFrameSender::RunPaced()
{
    // Lets the dialog see that Start has not returned yet while events are processed inside the
    // loop.
    pacedLoop_ = true;
    const int count = static_cast<int>(frames_.size());
    for (; nextFrame_ < count && !Stopped(); ++nextFrame_) {
        const std::string& frame = frames_[nextFrame_];
        if (!frame.empty()) {
            device_->SendCommand(frame);
            ++written_;
        } else {
            device_->Pause(kDelayFrameMs);
        }
        listener_->FrameSent(nextFrame_, frame);
        device_->Pause(kFramePauseMs);
        // A failure reply, an I2C error or a close arrives here and stops the loop.
        ProcessPendingEvents();
    }
    pacedLoop_ = false;
    // Stopped covers a refusal, an I2C loss, a Stop and canSend_ turning false. In each case "Q"
    // is not sent.
    if (Stopped())
        return;
    device_->Pause(kFramePauseMs);
    device_->SendCommand("Q");
    Succeed(std::string());
    device_->Pause(kFramePauseMs);
}

bool SlaveFrameSender::SkipDelayFrames()
{
    // The pause comes before the stop check, and FrameSent comes after it, so a delay that was cut
    // short is never reported.
    while (nextFrame_ < static_cast<int>(frames_.size()) && frames_[nextFrame_].empty()) {
        device_->Pause(kDelayFrameMs);
        ProcessPendingEvents();
        if (Stopped())
            return false;
        listener_->FrameSent(nextFrame_, frames_[nextFrame_]);
        ++nextFrame_;
    }
    return true;
}

void SlaveFrameSender::SendNext()
{
    const std::string& frame = frames_[nextFrame_];
    device_->SendCommandNoWait(frame.c_str());
    ++written_;
    awaitingAcknowledge_ = true;
    // The index is taken before the increment, so the listener gets the sent frame's index while
    // NextFrame() already points past it.
    const int index = nextFrame_++;
    listener_->FrameSent(index, frame);
}

SlaveReply SlaveFrameSender::Take(const std::string& line)
{
    const SlaveReply reply = ParseSlaveReply(line, reading_);
    switch (reply.kind) {
    case SlaveReply::Kind::Acknowledge:
        // An old bridge paces by time; an acknowledgement nobody waits for changes nothing.
        if (!oldBridge_ && Sending() && awaitingAcknowledge_)
            Acknowledged(reply);
        break;
    case SlaveReply::Kind::Success:
        // Only the answer to the last frame of a handshake download counts.
        if (!oldBridge_ && Sending() && nextFrame_ >= static_cast<int>(frames_.size()))
            Succeed(reply.matched);
        break;
    case SlaveReply::Kind::Failure:
        // Also after a success: the controller refused the image after all.
        if (Sending() || result_ == Result::Succeeded)
            Refuse(reply);
        break;
    case SlaveReply::Kind::I2cLost:
        Stop();
        break;
    default:
        break;
    }
    return reply;
}

void SlaveFrameSender::Acknowledged(const SlaveReply& reply)
{
    awaitingAcknowledge_ = false;
    // Any nonzero error byte ends the download as refused. Error bits are not retried.
    if (reply.error != 0) {
        Refuse(reply);
        return;
    }
    if (!SkipDelayFrames())
        return;
    // The acknowledgement of the last page frame, with only delay frames after it, completes the
    // download with that acknowledgement's text.
    if (nextFrame_ >= static_cast<int>(frames_.size())) {
        Succeed(reply.matched);
        return;
    }
    // A page of code 00 starts the controller's image anew: its bootloader is entered again first.
    if (frames_[nextFrame_].compare(1, 2, "00") == 0) {
        device_->EnterSlaveBootloader();
        // Checked again so no frame is written once the download has stopped or writing is no
        // longer allowed.
        if (Stopped())
            return;
    }
    SendNext();
}

void SlaveFrameSender::Succeed(const std::string& matched)
{
    // The result is set before the listener runs, so State() already reads Succeeded inside
    // AllFramesTaken.
    result_ = Result::Succeeded;
    awaitingAcknowledge_ = false;
    listener_->AllFramesTaken(matched);
}

void SlaveFrameSender::Refuse(const SlaveReply& reply)
{
    result_ = Result::Refused;
    awaitingAcknowledge_ = false;
    listener_->FramesRefused(reply);
}

} // namespace morvel_gui
