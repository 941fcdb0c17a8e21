/*
 * Keeps the set of names in the device folder that match the patterns, and reports the difference
 * on each rescan, which a directory change or the one-second timer triggers. The first list is
 * taken in the constructor, so names present then never cause PortArrived.
 */
#include "platform/PortWatcher.h"

#include "platform/AppDir.h"
#include "platform/TtyList.h"

#include <QDir>

namespace platform {

PortWatcher::PortWatcher(QObject* parent, const QStringList& patterns)
    : QObject(parent), patterns_(patterns), dir_(DevRoot())
{
    present_ = List();
    watcher_.addPath(dir_);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &PortWatcher::Rescan);
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &PortWatcher::Rescan);
    timer_.start();
}

QStringList PortWatcher::Present() const
{
    QStringList names(present_.begin(), present_.end());
    SortPortNames(names);
    return names;
}

QSet<QString> PortWatcher::List() const
{
    const QStringList names =
        QDir(dir_).entryList(patterns_, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    return QSet<QString>(names.begin(), names.end());
}

void PortWatcher::Rescan()
{
    const QSet<QString> now = List();
    QStringList gone(present_.begin(), present_.end());
    QStringList added(now.begin(), now.end());
    gone.erase(std::remove_if(gone.begin(), gone.end(), [&](const QString& n) { return now.contains(n); }),
               gone.end());
    added.erase(
        std::remove_if(added.begin(), added.end(), [&](const QString& n) { return present_.contains(n); }),
        added.end());
    // present_ is replaced before any signal goes out, so a receiver that calls Present already
    // sees the new state. All removals are reported before arrivals, each group sorted.
    present_ = now;
    SortPortNames(gone);
    SortPortNames(added);
    for (const QString& name : gone)
        emit PortRemoved(name);
    for (const QString& name : added)
        emit PortArrived(name);
}

} // namespace platform
