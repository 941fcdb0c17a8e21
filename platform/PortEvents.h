#pragma once

namespace platform {

// WaitCommEvent on Linux: an edge-triggered epoll on the port plus an eventfd that
// another thread uses to wake the waiter. Edge-triggered, so bytes left unread do not
// wake the waiter again; only new bytes do.
class PortEvents
{
public:
    enum Event : unsigned {
        kNone = 0,
        kReceived = 0x1, // new bytes arrived (EV_RXCHAR)
        kWritable = 0x2, // the driver can take more output
        kHangUp = 0x4,   // the device or the other side went away
        kWoken = 0x8,    // Wake() was called
        kFailed = 0x10,  // the wait itself failed
    };

    PortEvents() = default;
    ~PortEvents();
    PortEvents(const PortEvents&) = delete;
    PortEvents& operator=(const PortEvents&) = delete;

    // Starts watching fd; false when epoll or the eventfd cannot be made.
    bool Attach(int fd);
    void Detach();
    bool Attached() const { return epoll_ >= 0; }

    // Blocks until something happens; returns the Event bits. Writable is reported only
    // while wantWritable is set.
    unsigned Wait(bool wantWritable);

    // Any thread: wakes the current (or next) Wait.
    void Wake();

private:
    int fd_ = -1;
    int epoll_ = -1;
    int wake_ = -1;
    bool watchingOut_ = false;
};

} // namespace platform
