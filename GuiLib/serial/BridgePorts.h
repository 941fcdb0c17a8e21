#pragma once

#include "platform/TtyList.h"

#include <QString>
#include <QStringList>

// Value number `index` of an opened serial-port listing (the registry key of Windows,
// here the tty class folder): name gets the entry's driver, data the port name.
// False when there is no such value.
bool ReadRegistryValue(const QList<platform::TtyEntry>& key, int index, QString& name, QString& data);

// Appends the names of the FTDI USB serial ports present (ttyUSB0, ...), in name order:
// those with both a sysfs entry and a device node.
void ListBridgePorts(QStringList& ports);

// Sets the FTDI latency timer of one port, in milliseconds. Best effort: a port that
// no FTDI device carries, or a timer that cannot be written, is left alone.
void SetFtdiLatency(const QString& portName, int milliseconds);
