#pragma once

#include <QString>

#include <functional>
#include <sys/types.h>

// Users and a group the tests' child processes take on; none needs an entry in /etc/passwd.
constexpr uid_t kNobody = 65534;
constexpr uid_t kColleague = 4243;
constexpr gid_t kSharedGroup = 4242;

enum class Writer {
    Nobody,               // uid and gid 65534, no other group
    MemberOfShared,       // the same, and a member of kSharedGroup
    Root,                 // the superuser, as the test runs
    RootOnAFullDisk,      // the superuser, whose every new file fails for want of space
    InALockedFolder,      // as the test runs, every new file refused for want of permission
    OnAFailingDisk,       // the same, and every fsync failing (EIO)
    UnderAShortNameLimit, // as the test runs, every new file's name refused as too long
    // As the test runs, told by every folder that it takes names of 1530 bytes, as vfat and exFAT
    // say (six bytes for each of 255 characters); they take no more than 255 bytes all the same.
    UnderVfatsNameLimit
};

// Runs write in a child process as writer; the child's exit status says whether it wrote (0)
// or not (1), 2 that it could not become the writer; *problem gets what the write said.
int WriteInAChild(Writer writer, const std::function<bool(QString*)>& write, QString* problem);
