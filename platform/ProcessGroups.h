#pragma once

#include <sys/types.h>

namespace platform {

// Process groups of external tool runs that must not outlive the program (stands in for a job
// object with "kill on close"). A run registers its group while it lives.
void RegisterProcessGroup(pid_t group);
void UnregisterProcessGroup(pid_t group);
// Kills the whole group; safe inside a signal handler. While its leader has not been reaped,
// a leader that does not lead the group yet (right after the fork) is killed alone.
void EndProcessGroup(pid_t group, bool leaderAlive);
// Kills every registered group; safe inside a signal handler.
void EndRegisteredProcessGroups();
// Ends the registered groups when the program exits and when SIGTERM, SIGINT, SIGHUP or SIGQUIT
// end it (the signal's own action follows, a core dump for SIGQUIT). A signal the program was
// started with ignored (nohup, a background job of a script) stays ignored. Called once from main.
void EndProcessGroupsOnExit();

} // namespace platform
