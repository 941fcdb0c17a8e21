#include "platform/ProcessGroups.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace platform {

namespace {

// A fixed table, so the signal handler neither allocates nor locks.
constexpr int kSlots = 64;
std::atomic<pid_t> groups[kSlots];

void OnEndSignal(int signal)
{
    EndRegisteredProcessGroups();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void RegisterProcessGroup(pid_t group)
{
    for (std::atomic<pid_t>& slot : groups) {
        pid_t empty = 0;
        if (slot.compare_exchange_strong(empty, group))
            return;
    }
}

void UnregisterProcessGroup(pid_t group)
{
    for (std::atomic<pid_t>& slot : groups) {
        pid_t expected = group;
        if (slot.compare_exchange_strong(expected, 0))
            return;
    }
}

void EndRegisteredProcessGroups()
{
    for (std::atomic<pid_t>& slot : groups) {
        const pid_t group = slot.exchange(0);
        if (group > 0)
            ::kill(-group, SIGKILL);
    }
}

void EndProcessGroupsOnExit()
{
    std::atexit(EndRegisteredProcessGroups);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction action
        {
        };
        action.sa_handler = OnEndSignal;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

} // namespace platform
