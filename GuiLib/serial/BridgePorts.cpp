#include "serial/BridgePorts.h"

#include "platform/AppDir.h"

#include <QFileInfo>

namespace {
const QString kFtdiDriver = QStringLiteral("ftdi_sio");
} // namespace

bool ReadRegistryValue(const QList<platform::TtyEntry>& key, int index, QString& name, QString& data)
{
    if (index < 0 || index >= key.size())
        return false;
    name = key[index].driver;
    data = key[index].name;
    return true;
}

void ListBridgePorts(QStringList& ports)
{
    const QList<platform::TtyEntry> key = platform::ListTtys();
    QString driver, port;
    for (int i = 0; i < key.size(); ++i) {
        // An unplugged bridge loses its device node and its sysfs entry in either order:
        // a port counts only while it has both.
        if (ReadRegistryValue(key, i, driver, port) && driver == kFtdiDriver &&
            QFileInfo::exists(platform::DevicePath(port)))
            ports.append(port);
    }
}

void SetFtdiLatency(const QString& portName, int milliseconds)
{
    QStringList ftdiPorts;
    ListBridgePorts(ftdiPorts);
    if (!ftdiPorts.contains(portName))
        return;
    platform::WriteTtyDeviceAttribute(portName, QStringLiteral("latency_timer"),
                                      QByteArray::number(milliseconds));
}
