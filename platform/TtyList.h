#pragma once

#include <QString>
#include <QStringList>

// The serial-port registry of Windows, read from sysfs instead.
namespace platform {

// One entry of the tty class folder: the tty's name and the name of its driver
// (the registry's value name and data).
struct TtyEntry
{
    QString name;   // ttyUSB0
    QString driver; // ftdi_sio; empty for ttys without a device driver
};

// Every tty of SysfsRoot()/class/tty, sorted by name with numbers compared as numbers.
QList<TtyEntry> ListTtys();

// Sorts port names so that ttyUSB2 comes before ttyUSB10.
void SortPortNames(QStringList& names);

// Writes text into the sysfs attribute `attribute` of the tty's device. Best effort.
bool WriteTtyDeviceAttribute(const QString& ttyName, const QString& attribute, const QByteArray& value);

} // namespace platform
