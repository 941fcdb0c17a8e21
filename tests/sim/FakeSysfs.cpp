/*
 * Builds a fake sysfs and dev tree under a root folder, and points NIMBO_SYSFS_ROOT and
 * NIMBO_DEV_ROOT at it while the object lives. The default constructor roots the tree in a
 * temporary folder that goes away with the object; the path constructor keeps the tree. AddTty
 * creates the device folder, an optional driver link and latency_timer file, the class/tty entry
 * that links to the device, and an optional /dev link. RemoveDevice and RemoveSysfsEntry each undo
 * one side, and LatencyTimer reads the timer file back.
 */
#include "sim/FakeSysfs.h"

#include <QDir>
#include <QFile>

FakeSysfs::FakeSysfs()
{
    // dir_ must exist before root_ reads its path.
    dir_.emplace();
    root_ = dir_->path();
    Build();
}

FakeSysfs::FakeSysfs(const QString& root) : root_(root)
{
    Build();
}

void FakeSysfs::Build()
{
    QDir().mkpath(devRoot());
    QDir().mkpath(sysRoot() + QStringLiteral("/class/tty"));
    QDir().mkpath(sysRoot() + QStringLiteral("/bus/drivers"));
    // Set only after the folders exist, so code that reads these variables finds the tree; the
    // destructor unsets them for both constructors.
    qputenv("NIMBO_SYSFS_ROOT", sysRoot().toUtf8());
    qputenv("NIMBO_DEV_ROOT", devRoot().toUtf8());
}

FakeSysfs::~FakeSysfs()
{
    qunsetenv("NIMBO_SYSFS_ROOT");
    qunsetenv("NIMBO_DEV_ROOT");
}

void FakeSysfs::AddTty(const QString& name, const QString& driver, const QString& devicePath)
{
    // As in sysfs: class/tty/<name>/device is a link to the device, whose driver is a
    // link to the driver's folder, and the device folder holds the latency_timer.
    const QString device = sysRoot() + QStringLiteral("/devices/") + name;
    QDir().mkpath(device);
    if (!driver.isEmpty()) {
        const QString driverDir = sysRoot() + QStringLiteral("/bus/drivers/") + driver;
        QDir().mkpath(driverDir);
        QFile::link(driverDir, device + QStringLiteral("/driver"));
        QFile timer(device + QStringLiteral("/latency_timer"));
        // The timer file is made only for a device with a driver.
        if (timer.open(QIODevice::WriteOnly))
            timer.write("16\n");
    }
    const QString classEntry = sysRoot() + QStringLiteral("/class/tty/") + name;
    QDir().mkpath(classEntry);
    QFile::link(device, classEntry + QStringLiteral("/device"));
    if (!devicePath.isEmpty())
        QFile::link(devicePath, devRoot() + QLatin1Char('/') + name);
}

void FakeSysfs::RemoveDevice(const QString& name)
{
    QFile::remove(devRoot() + QLatin1Char('/') + name);
}

void FakeSysfs::RemoveSysfsEntry(const QString& name)
{
    QDir(sysRoot() + QStringLiteral("/class/tty/") + name).removeRecursively();
}

QString FakeSysfs::LatencyTimer(const QString& name) const
{
    QFile timer(sysRoot() + QStringLiteral("/devices/") + name + QStringLiteral("/latency_timer"));
    // A device without a driver has no timer file, so this gives an empty string.
    if (!timer.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(timer.readAll()).trimmed();
}
