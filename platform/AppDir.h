#pragma once

#include <QString>

namespace platform {

// The program folder (stands in for the folder of the .exe): every file that lives
// next to the executable is found through this. NIMBO_APP_DIR overrides it.
QString AppDir();

// Joins a name onto the program folder with '/'.
QString AppFile(const QString& name);

// Device folder (/dev, or NIMBO_DEV_ROOT) and sysfs root (/sys, or NIMBO_SYSFS_ROOT).
QString DevRoot();
QString SysfsRoot();

// Full device path of a port name: names without a '/' live in DevRoot().
QString DevicePath(const QString& portName);

} // namespace platform
