#pragma once

#include <QString>
#include <QTemporaryDir>

#include <optional>

// A fake /sys and /dev for the port list, the latency timer and the device watcher:
// NIMBO_SYSFS_ROOT and NIMBO_DEV_ROOT point into a temporary folder while it lives.
class FakeSysfs
{
public:
    FakeSysfs();
    // A tree that stays in root after the end (for the standalone simulators).
    explicit FakeSysfs(const QString& root);
    ~FakeSysfs();

    // Adds /sys/class/tty/<name> with the given driver ("" for none) and, when
    // devicePath is given, /dev/<name> as a link to it.
    void AddTty(const QString& name, const QString& driver, const QString& devicePath = QString());
    void RemoveDevice(const QString& name);
    // Removes /sys/class/tty/<name> (the device node stays).
    void RemoveSysfsEntry(const QString& name);
    QString LatencyTimer(const QString& name) const;
    QString devRoot() const { return root_ + QStringLiteral("/dev"); }
    QString sysRoot() const { return root_ + QStringLiteral("/sys"); }

private:
    void Build();

    std::optional<QTemporaryDir> dir_;
    QString root_;
};
