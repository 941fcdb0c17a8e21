#pragma once

#include <QStringList>

#include <sys/types.h>

// Whether a process still runs (a zombie has ended).
bool Alive(pid_t pid);

// The processes of this group that have not ended (zombies have ended).
QStringList LiveMembers(pid_t group);
