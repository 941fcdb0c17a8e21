#include "platform/ProcessGroups.h"

#include <atomic>
#include <cerrno>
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

void EndProcessGroup(pid_t group, bool leaderAlive)
{
    // Right after the fork the child may not lead its group yet: then it is ended alone.
    if (::kill(-group, SIGKILL) != 0 && errno == ESRCH && leaderAlive)
        ::kill(group, SIGKILL);
}

void EndRegisteredProcessGroups()
{
    for (std::atomic<pid_t>& slot : groups) {
        const pid_t group = slot.exchange(0);
        if (group > 0)
            EndProcessGroup(group, true);
    }
}

void EndProcessGroupsOnExit()
{
    std::atexit(EndRegisteredProcessGroups);
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        struct sigaction inherited
        {
        };
        // Ignored by whoever started us (nohup, a script's background job): it stays ignored.
        if (sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN)
            continue;
        struct sigaction action
        {
        };
        action.sa_handler = OnEndSignal;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

} // namespace platform
