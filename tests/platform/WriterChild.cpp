#include "WriterChild.h"

#include <QByteArray>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <grp.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Makes every new file fail to be created with newFileError, and every fsync fail with
// syncError (0: it works), for good in this process; files that exist open as before. (An openat
// with O_CREAT; the flags' low half on a little-endian CPU.)
bool RefuseNewFiles(int newFileError, int syncError = 0)
{
    const auto answer = [](int error) { return error ? SECCOMP_RET_ERRNO | error : SECCOMP_RET_ALLOW; };
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fsync, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, answer(syncError)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_CREAT, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, answer(newFileError)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

bool BecomeWriter(Writer writer)
{
    const gid_t shared = kSharedGroup;
    switch (writer) {
    case Writer::Nobody:
        return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
    case Writer::MemberOfShared:
        return ::setgroups(1, &shared) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
    case Writer::Root:
        return true;
    case Writer::RootOnAFullDisk:
        return RefuseNewFiles(ENOSPC);
    case Writer::InALockedFolder:
        return RefuseNewFiles(EACCES);
    case Writer::OnAFailingDisk:
        return RefuseNewFiles(EACCES, EIO);
    case Writer::UnderAShortNameLimit:
        return RefuseNewFiles(ENAMETOOLONG);
    case Writer::UnderVfatsNameLimit:
        // Stopped until the parent, tracing it, goes on.
        return ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0 && ::raise(SIGSTOP) == 0;
    }
    return false;
}

// Serves the traced child until it ends, every fstatfs of it (fpathconf's source of the name
// limit) answered with vfat's 1530 bytes. Returns the child's wait status.
int AnswerAsVfat(pid_t child)
{
    int status = 0;
    std::uint64_t answer = 0; // where the fstatfs under way puts its answer
    for (bool started = false;;) {
        while (::waitpid(child, &status, 0) < 0) {
            if (errno != EINTR)
                return status;
        }
        if (!WIFSTOPPED(status))
            return status;
        int signal = 0;
        if (!started) {
            // The child's own SIGSTOP: from here on it stops at every system call.
            started = true;
            ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
        } else if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
            __ptrace_syscall_info call{};
            ::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call);
            if (call.op == PTRACE_SYSCALL_INFO_ENTRY)
                answer = call.entry.nr == __NR_fstatfs ? call.entry.args[1] : 0;
            else if (call.op == PTRACE_SYSCALL_INFO_EXIT && answer != 0 && call.exit.rval == 0)
                ::ptrace(PTRACE_POKEDATA, child,
                         reinterpret_cast<void*>(answer + offsetof(struct statfs, f_namelen)),
                         reinterpret_cast<void*>(1530L));
        } else {
            signal = WSTOPSIG(status);
        }
        ::ptrace(PTRACE_SYSCALL, child, nullptr, signal);
    }
}

} // namespace

int WriteInAChild(Writer writer, const std::function<bool(QString*)>& write, QString* problem)
{
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return 2;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        if (!BecomeWriter(writer))
            ::_exit(2);
        QString said;
        const bool written = write(&said);
        const QByteArray bytes = said.toUtf8();
        if (::write(pipe[1], bytes.constData(), size_t(bytes.size())) != bytes.size())
            ::_exit(2);
        // No exit handlers: the parent's leak check is not the child's.
        ::_exit(written ? 0 : 1);
    }
    ::close(pipe[1]);
    int status = 0;
    // A traced child waits for its tracer before it says anything.
    const bool traced = writer == Writer::UnderVfatsNameLimit;
    if (traced)
        status = AnswerAsVfat(child);
    QByteArray said;
    char chunk[512];
    for (ssize_t n; (n = ::read(pipe[0], chunk, sizeof chunk)) != 0;) {
        if (n > 0)
            said.append(chunk, n);
        else if (errno != EINTR)
            break;
    }
    ::close(pipe[0]);
    while (!traced && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    *problem = QString::fromUtf8(said);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}
