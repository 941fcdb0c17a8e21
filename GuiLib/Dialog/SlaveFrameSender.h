#pragma once

#include "Dialog/SlaveReplies.h"

#include <functional>
#include <string>
#include <vector>

class Settings;

namespace morvel_gui {

class CoreDevice;
class SlaveImages;

// "Master_version" as a single-precision number (a missing key reads 0), so "5.9" is 5.9f.
float MasterVersionOf(const Settings& settings);
// A bridge older than 5.9 passes no acknowledgements: its frames are paced by time.
bool IsOldBridge(const Settings& settings);

// Loads a controller image and cuts it into the frames the bridge's bit rate ("port_bit_rate")
// asks for. False, with frames empty, when the file cannot be read, the rate is neither 230400
// nor 460800, or a page line is not sound.
bool BuildSlaveFrames(SlaveImages& image, const std::string& path, const Settings& settings,
                      std::vector<std::string>& frames);
// A page frame (not only delays) is left from index first on.
bool HasPageFrom(const std::vector<std::string>& frames, int first);

// What a dialog hears from the sender while a download runs.
class SlaveFrameListener
{
public:
    virtual ~SlaveFrameListener() = default;
    // A frame went out (or, for an empty frame, its delay passed).
    virtual void FrameSent(int index, const std::string& frame) = 0;
    // The controller took every frame; matched is its last answer ("" on an old bridge).
    virtual void AllFramesTaken(const std::string& matched) = 0;
    // The controller refused a frame: an acknowledgement with error bits, or a failure reply.
    virtual void FramesRefused(const SlaveReply& reply) = 0;
};

// Sends a controller image's frames through the bridge into the controller's bootloader, the same
// way for every dialog: on a bridge of 5.9 or later one frame per acknowledgement (written
// without a pause), a bootloader entry before a page of code 00, 300 ms for a delay frame; on an
// older bridge every frame in turn with fixed pauses, then "Q". Events are processed inside the
// pauses, so a reply or a close can stop the download before its next frame.
class SlaveFrameSender
{
public:
    enum class Result { Idle, Sending, Succeeded, Refused, Stopped };

    // canSend is false once nothing may be written any more (the dialog ended, the port is gone).
    SlaveFrameSender(CoreDevice* device, bool oldBridge, ReplyReading reading, SlaveFrameListener* listener,
                     std::function<bool()> canSend);

    bool OldBridge() const { return oldBridge_; }
    // The frames of the next download; an empty frame is a delay frame.
    void SetFrames(std::vector<std::string> frames);
    void ClearFrames();
    const std::vector<std::string>& Frames() const { return frames_; }

    // Sends from frame first on. On a current bridge the first frame goes out and the rest follow
    // the acknowledgements; on an old bridge the whole download runs before this returns.
    void Start(int first);
    // The download ends before its next frame; nothing more is written for it.
    void Stop();

    // Reads one reply line and acts on what concerns a running download; the reply is returned
    // for the dialog's own use (version, extra flags, a lost controller).
    SlaveReply Take(const std::string& line);

    Result State() const { return result_; }
    bool Sending() const { return result_ == Result::Sending; }
    // The old-bridge loop is running (Start has not returned yet).
    bool InPacedLoop() const { return pacedLoop_; }
    int NextFrame() const { return nextFrame_; }
    // Frames (not delays) written in this download.
    int FramesWritten() const { return written_; }

private:
    bool Stopped() const { return result_ != Result::Sending || !canSend_(); }
    void RunPaced();
    // Pauses over the delay frames at nextFrame_; false when the download stopped meanwhile.
    bool SkipDelayFrames();
    void SendNext();
    void Acknowledged(const SlaveReply& reply);
    void Succeed(const std::string& matched);
    void Refuse(const SlaveReply& reply);

    CoreDevice* device_;
    const bool oldBridge_;
    const ReplyReading reading_;
    SlaveFrameListener* listener_;
    std::function<bool()> canSend_;
    std::vector<std::string> frames_;
    Result result_ = Result::Idle;
    int nextFrame_ = 0;
    int written_ = 0;
    bool pacedLoop_ = false;
    // A frame went out in the handshake way and its acknowledgement is due.
    bool awaitingAcknowledge_ = false;
};

} // namespace morvel_gui
