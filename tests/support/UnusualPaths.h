#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Paths a user may name that are no file of any kind: a FIFO (opening it for reading waits for
// a writer), /dev/zero (endless, without a line end), a folder, a missing file and a regular
// file beyond every size limit (sparse, so it costs no disk). Beyond those every reader must
// refuse (AllSpecialPaths), a socket, a symbolic link to itself and a file nobody but root may
// read (read it under FileAccessAsNobody, since the tests run as root).
enum class SpecialPath { Fifo, DevZero, Folder, Missing, OverLimit, Socket, LinkLoop, Unreadable };

const char* SpecialPathName(SpecialPath kind);
std::vector<SpecialPath> AllSpecialPaths();

// Makes `kind` under `folder` with the file name `name` and returns its path (for DevZero the
// device itself, whatever the name).
QString MakeSpecialPath(SpecialPath kind, const QString& folder, const QString& name);
// The same, but always at folder/name (DevZero is a link there to the device), for files whose
// name is fixed.
QString PlaceSpecialPath(SpecialPath kind, const QString& folder, const QString& name);

// While it lives, this thread opens files as the user nobody would, without root's right to
// read every file (the file-system user and group ids; other threads keep theirs).
class FileAccessAsNobody
{
public:
    FileAccessAsNobody();
    ~FileAccessAsNobody();
    FileAccessAsNobody(const FileAccessAsNobody&) = delete;
    FileAccessAsNobody& operator=(const FileAccessAsNobody&) = delete;

private:
    int uid_;
    int gid_;
};

// Opens every FIFO under watch for writing once `seconds` have passed, which ends a read that
// blocked on it: a test that would hang fails instead. fired() tells whether it had to.
class FifoGuard
{
public:
    explicit FifoGuard(int seconds = 15);
    ~FifoGuard();
    FifoGuard(const FifoGuard&) = delete;
    FifoGuard& operator=(const FifoGuard&) = delete;

    void Watch(const QString& fifo);
    bool fired() const { return fired_; }

private:
    std::mutex mutex_;
    std::vector<std::string> fifos_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> fired_{false};
    int seconds_;
    std::thread thread_;
};

// Runs `open` from the event loop and drives the loop until it returned; false when it never
// returned within the bound.
bool OpenWhileLoopRuns(const std::function<void()>& open);
