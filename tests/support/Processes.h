#pragma once

#include <QStringList>

#include <sys/types.h>

class QProcess;

// Whether a process still runs (a zombie has ended).
bool Alive(pid_t pid);

// The processes of this group that have not ended (zombies have ended).
QStringList LiveMembers(pid_t group);

// The process, once started, takes signal with its default action whatever this program ignores
// or blocks, and writes no core file when that action is a core dump.
void TakesSignalWithoutCore(QProcess& process, int signal);
