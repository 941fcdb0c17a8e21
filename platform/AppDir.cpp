/*
 * Finds the program, device and sysfs folders, each of which an environment variable can override,
 * and builds paths from them.
 */
#include "platform/AppDir.h"

#include <QCoreApplication>

namespace platform {

namespace {
QString FromEnv(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariable(name);
    // A variable that is set but empty counts as unset, so the fallback is used.
    return value.isEmpty() ? fallback : value;
}
} // namespace

QString AppDir()
{
    return FromEnv("NIMBO_APP_DIR", QCoreApplication::applicationDirPath());
}

QString AppFile(const QString& name)
{
    return AppDir() + QLatin1Char('/') + name;
}

QString DevRoot()
{
    return FromEnv("NIMBO_DEV_ROOT", QStringLiteral("/dev"));
}

QString SysfsRoot()
{
    return FromEnv("NIMBO_SYSFS_ROOT", QStringLiteral("/sys"));
}

QString DevicePath(const QString& portName)
{
    // "ttyUSB0" becomes DevRoot() + "/ttyUSB0"; any name with a slash, even a relative one such as
    // "a/b", is kept as it is.
    if (portName.contains(QLatin1Char('/')))
        return portName;
    return DevRoot() + QLatin1Char('/') + portName;
}

} // namespace platform
