/*
 * Wraps one epoll set that watches a port descriptor edge-triggered, and an eventfd that Wake
 * writes to, so Wait returns on port activity or on a wake from another thread. Before a
 * successful Attach, Wait gives only kFailed. Detach closes the epoll set and the eventfd but
 * never the port, which stays the caller's.
 */
#include "platform/PortEvents.h"

#include <cerrno>
#include <cstdint>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

PortEvents::~PortEvents()
{
    Detach();
}

bool PortEvents::Attach(int fd)
{
    // Detaching first means a second Attach closes the earlier epoll set and eventfd instead of
    // leaking them.
    Detach();
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // If either call fails, Detach closes whichever one was made, since it skips a -1.
    if (epoll_ < 0 || wake_ < 0) {
        Detach();
        return false;
    }
    epoll_event portEvent{};
    portEvent.events = EPOLLIN | EPOLLET | EPOLLRDHUP;
    portEvent.data.fd = fd;
    epoll_event wakeEvent{};
    wakeEvent.events = EPOLLIN;
    wakeEvent.data.fd = wake_;
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &portEvent) != 0 ||
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &wakeEvent) != 0) {
        Detach();
        return false;
    }
    fd_ = fd;
    watchingOut_ = false;
    return true;
}

void PortEvents::Detach()
{
    if (epoll_ >= 0)
        ::close(epoll_);
    if (wake_ >= 0)
        ::close(wake_);
    epoll_ = wake_ = fd_ = -1;
}

unsigned PortEvents::Wait(bool wantWritable)
{
    if (epoll_ < 0)
        return kFailed;
    // The port's mask is changed only when the wish differs from the last one, so repeated waits
    // with the same wish cost no epoll_ctl call.
    if (wantWritable != watchingOut_) {
        epoll_event portEvent{};
        portEvent.events = EPOLLIN | EPOLLET | EPOLLRDHUP | (wantWritable ? EPOLLOUT : 0u);
        portEvent.data.fd = fd_;
        ::epoll_ctl(epoll_, EPOLL_CTL_MOD, fd_, &portEvent);
        watchingOut_ = wantWritable;
    }
    epoll_event events[4];
    int n;
    do {
        // A wait interrupted by a signal is retried; any other error gives kFailed.
        n = ::epoll_wait(epoll_, events, 4, -1);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        return kFailed;
    unsigned result = kNone;
    for (int i = 0; i < n; ++i) {
        const uint32_t e = events[i].events;
        if (events[i].data.fd == wake_) {
            uint64_t count;
            // The eventfd is non-blocking, so this loop drains its counter and stops once it is
            // empty; several Wake calls therefore give a single kWoken.
            while (::read(wake_, &count, sizeof count) > 0) {
            }
            result |= kWoken;
            continue;
        }
        if (e & EPOLLIN)
            result |= kReceived;
        if (e & EPOLLOUT)
            result |= kWritable;
        // Several bits may be set in one result, for example kReceived together with kHangUp when
        // the last bytes arrive as the device goes away.
        if (e & (EPOLLHUP | EPOLLERR | EPOLLRDHUP))
            result |= kHangUp;
    }
    return result;
}

void PortEvents::Wake()
{
    if (wake_ < 0)
        return;
    const uint64_t one = 1;
    ssize_t ignored = ::write(wake_, &one, sizeof one);
    (void)ignored;
}

} // namespace platform
