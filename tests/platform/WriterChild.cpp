#include "WriterChild.h"

#include <QByteArray>

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <grp.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Makes every new file fail to be created, for want of space, for good in this process; files
// that exist open as before. (An openat with O_CREAT; the flags' low half on a little-endian CPU.)
bool RefuseNewFiles()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_CREAT, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSPC),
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
        return RefuseNewFiles();
    }
    return false;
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
    QByteArray said;
    char chunk[512];
    for (ssize_t n; (n = ::read(pipe[0], chunk, sizeof chunk)) != 0;) {
        if (n > 0)
            said.append(chunk, n);
        else if (errno != EINTR)
            break;
    }
    ::close(pipe[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    *problem = QString::fromUtf8(said);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}
