#pragma once

#include <QString>
#include <QTemporaryDir>

// A fake /sys and /dev for the port list, the latency timer and the device watcher:
// NIMBO_SYSFS_ROOT and NIMBO_DEV_ROOT point into a temporary folder while it lives.
class FakeSysfs
{
public:
    FakeSysfs();
    ~FakeSysfs();

    // Adds /sys/class/tty/<name> with the given driver ("" for none) and, when
    // devicePath is given, /dev/<name> as a link to it.
    void AddTty(const QString& name, const QString& driver, const QString& devicePath = QString());
    void RemoveDevice(const QString& name);
    QString LatencyTimer(const QString& name) const;
    QString devRoot() const { return dir_.path() + QStringLiteral("/dev"); }
    QString sysRoot() const { return dir_.path() + QStringLiteral("/sys"); }

private:
    QTemporaryDir dir_;
};
