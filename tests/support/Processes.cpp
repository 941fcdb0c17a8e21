/*
 * Reads Linux /proc/<pid>/stat to tell whether a process or the members of a process group still
 * run. It also sets up a child's signal handling and core limit before it starts.
 */
#include "support/Processes.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>

#include <sys/resource.h>

namespace {

// The fields of /proc/<pid>/stat after "pid (comm) ": state, ppid, pgrp, ...
QList<QByteArray> StatFields(const QString& pid)
{
    QFile file(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stat = file.readAll();
    // The command name may hold spaces or ")", so the split starts two characters past the last
    // ")". For "12 (a b) S 1 12 ..." this gives "S", "1", "12": the state, parent and group.
    return stat.mid(stat.lastIndexOf(')') + 2).split(' ');
}

} // namespace

bool Alive(pid_t pid)
{
    const QList<QByteArray> fields = StatFields(QString::number(pid));
    // A missing stat file, as for a reaped process, yields no fields, so the process counts as
    // ended.
    return !fields.isEmpty() && fields[0] != "Z";
}

QStringList LiveMembers(pid_t group)
{
    QStringList live;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool ok = false;
        // Only numeric folder names are processes.
        entry.toInt(&ok);
        if (!ok)
            continue;
        const QList<QByteArray> fields = StatFields(entry);
        if (fields.size() > 2 && fields[0] != "Z" && fields[2].toInt() == group)
            live << entry;
    }
    return live;
}

void TakesSignalWithoutCore(QProcess& process, int signal)
{
    // The modifier runs in the child after the fork and before the new program starts.
    process.setChildProcessModifier([signal] {
        ::signal(signal, SIG_DFL);
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, signal);
        ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
        // A core limit of zero writes no core file.
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
    });
}
