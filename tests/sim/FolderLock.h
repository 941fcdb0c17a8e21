#pragma once

#include <QString>

// Claims a folder for one simulator program: a lock file in it, locked with flock for as long
// as the program runs. The kernel drops the lock when the program ends in any way, so a
// folder left by a killed simulator is free again.
class FolderLock
{
public:
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when another process holds the folder (or the lock file cannot be made); error
    // then says why.
    bool Acquire(QString& error);

private:
    QString folder_;
    QString path_;
    int fd_ = -1;
};
