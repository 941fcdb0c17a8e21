#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

namespace platform {

// Device arrival and removal (WM_DEVICECHANGE): watches the device folder and reports
// serial device names that appear or disappear. A one-second rescan backs up the
// file-system notifications, which some device folders do not deliver.
class PortWatcher : public QObject
{
    Q_OBJECT
public:
    // patterns: wildcard patterns of the names to watch, for example "ttyUSB*".
    explicit PortWatcher(QObject* parent = nullptr,
                         const QStringList& patterns = {QStringLiteral("ttyUSB*")});

    QStringList Present() const;

public slots:
    // Compares the folder with what was seen before and reports the differences.
    void Rescan();

signals:
    void PortArrived(const QString& name);
    void PortRemoved(const QString& name);

private:
    QSet<QString> List() const;

    QStringList patterns_;
    QString dir_;
    QSet<QString> present_;
    QFileSystemWatcher watcher_;
    QTimer timer_;
};

} // namespace platform
