/*
 * Builds paths that are no plain readable file, for tests of readers. It can switch the calling
 * thread's file-system ids for the life of an object. A watchdog thread unblocks readers stuck on
 * FIFOs. OpenWhileLoopRuns calls a function from the Qt event loop and bounds the wait.
 */
#include "support/UnusualPaths.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

const char* SpecialPathName(SpecialPath kind)
{
    switch (kind) {
    case SpecialPath::Fifo:
        return "Fifo";
    case SpecialPath::DevZero:
        return "DevZero";
    case SpecialPath::Folder:
        return "Folder";
    case SpecialPath::Missing:
        return "Missing";
    case SpecialPath::OverLimit:
        return "OverLimit";
    case SpecialPath::Socket:
        return "Socket";
    case SpecialPath::LinkLoop:
        return "LinkLoop";
    case SpecialPath::Unreadable:
        return "Unreadable";
    }
    return "?";
}

std::vector<SpecialPath> AllSpecialPaths()
{
    // Socket, LinkLoop and Unreadable are left out of this list.
    return {SpecialPath::Fifo, SpecialPath::DevZero, SpecialPath::Folder, SpecialPath::Missing,
            SpecialPath::OverLimit};
}

QString MakeSpecialPath(SpecialPath kind, const QString& folder, const QString& name)
{
    const QString path = folder + QLatin1Char('/') + name;
    // Removes a leftover file first, because mkfifo, bind and symlink fail when the path exists.
    QFile::remove(path);
    switch (kind) {
    case SpecialPath::Fifo:
        ::mkfifo(QFile::encodeName(path).constData(), 0600);
        break;
    case SpecialPath::DevZero:
        return QStringLiteral("/dev/zero");
    case SpecialPath::Folder:
        QDir().mkpath(path);
        break;
    case SpecialPath::Missing:
        break;
    case SpecialPath::OverLimit: {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.resize(qint64(64) * 1024 * 1024);
        break;
    }
    case SpecialPath::Socket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        // The zeroed address keeps the last byte as the terminator, so a path longer than the
        // field is cut.
        std::strncpy(address.sun_path, name.constData(), sizeof(address.sun_path) - 1);
        ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
        ::close(fd);
        break;
    }
    case SpecialPath::LinkLoop:
        ::symlink(QFile::encodeName(name).constData(), QFile::encodeName(path).constData());
        break;
    case SpecialPath::Unreadable: {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("<a/>\n");
        file.close();
        ::chmod(QFile::encodeName(path).constData(), 0);
        break;
    }
    }
    return path;
}

QString PlaceSpecialPath(SpecialPath kind, const QString& folder, const QString& name)
{
    const QString path = MakeSpecialPath(kind, folder, name);
    const QString placed = folder + QLatin1Char('/') + name;
    // Only DevZero returns a path other than folder/name, so only it gets a link placed there.
    if (path != placed)
        ::symlink(QFile::encodeName(path).constData(), QFile::encodeName(placed).constData());
    return placed;
}

// setfsuid and setfsgid return the previous ids, which the destructor puts back in reverse order.
FileAccessAsNobody::FileAccessAsNobody() : uid_(::setfsuid(65534)), gid_(::setfsgid(65534)) {}

FileAccessAsNobody::~FileAccessAsNobody()
{
    ::setfsgid(gid_);
    ::setfsuid(uid_);
}

FifoGuard::FifoGuard(int seconds) : seconds_(seconds)
{
    thread_ = std::thread([this] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds_);
        // The first phase waits in 20 ms steps until the time is up or stop_ is set.
        while (!stop_ && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // A reader still waiting on a FIFO gets a writer and then its end.
        while (!stop_) {
            std::lock_guard<std::mutex> lock(mutex_);
            for (const std::string& fifo : fifos_) {
                // A non-blocking open for writing fails when no reader has the FIFO open. It
                // therefore succeeds, and sets fired_, only when a reader is waiting.
                const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    fired_ = true;
                    ::close(fd);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
}

FifoGuard::~FifoGuard()
{
    // stop_ ends either loop before the join, so the join returns within about 20 ms.
    stop_ = true;
    thread_.join();
}

void FifoGuard::Watch(const QString& fifo)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Stored as encoded file-system bytes for the thread's ::open.
    fifos_.push_back(QFile::encodeName(fifo).toStdString());
}

bool OpenWhileLoopRuns(const std::function<void()>& open)
{
    bool done = false;
    QObject context;
    // The context object ties the timer to this call, so if the wait ends first, the pending call
    // is dropped with it.
    QTimer::singleShot(0, &context, [&] {
        open();
        done = true;
    });
    // Returns true once open has returned, or false after 30000 ms.
    return QTest::qWaitFor([&] { return done; }, 30000);
}
