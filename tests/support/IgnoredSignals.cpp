#include "support/IgnoredSignals.h"

#include "support/Processes.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>

#include <sys/resource.h>

namespace {

// Signals sent to the whole process and not taken yet.
quint64 PendingSignals(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("ShdPnd:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16);
    return 0;
}

quint64 Bit(int signal)
{
    return quint64(1) << (signal - 1);
}

} // namespace

SignalledEnd RunWithHangUpInterruptAndQuitIgnored(const QString& program, const QStringList& arguments,
                                                  const std::function<bool()>& ready)
{
    SignalledEnd end;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setChildProcessModifier([] {
        ::signal(SIGHUP, SIG_IGN);
        ::signal(SIGINT, SIG_IGN);
        ::signal(SIGQUIT, SIG_IGN);
        // Should it not stay ignored after all: no core file.
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
    });
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(30000))
        return end;
    end.ready = QTest::qWaitFor([&] { return process.state() != QProcess::Running || ready(); }, 30000) &&
                process.state() == QProcess::Running;
    const pid_t pid = static_cast<pid_t>(process.processId());
    if (end.ready) {
        // An ignored signal is dropped when it is sent; a handled one is taken soon after.
        ::kill(pid, SIGHUP);
        ::kill(pid, SIGINT);
        ::kill(pid, SIGQUIT);
        // Survival counts only once all three were taken, not while one still waits.
        const bool taken = QTest::qWaitFor(
            [&] {
                return !Alive(pid) || (PendingSignals(pid) & (Bit(SIGHUP) | Bit(SIGINT) | Bit(SIGQUIT))) == 0;
            },
            30000);
        end.survived = taken && Alive(pid);
    }
    ::kill(pid, SIGTERM);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(30000);
        end.ready = false;
    }
    end.signalled = process.exitStatus() == QProcess::CrashExit;
    end.code = process.exitCode();
    end.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return end;
}
