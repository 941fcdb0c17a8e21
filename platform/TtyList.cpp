/*
 * Lists the entries of the sysfs tty class folder in natural order, each with the name of its
 * device driver, and writes attributes into a tty's device folder. Every path is built from
 * ClassDir, which sits under SysfsRoot.
 */
#include "platform/TtyList.h"

#include "platform/AppDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace platform {

namespace {
QString ClassDir()
{
    return SysfsRoot() + QStringLiteral("/class/tty");
}
} // namespace

namespace {
// Compares names with runs of digits taken as numbers: ttyUSB2 < ttyUSB10.
bool NaturalLess(const QString& a, const QString& b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            // Leading zeros are skipped but the last digit is kept, so "007" compares as "7" and
            // "0" stays "0".
            while (i < a.size() - 1 && a[i] == u'0' && a[i + 1].isDigit())
                ++i;
            while (j < b.size() - 1 && b[j] == u'0' && b[j + 1].isDigit())
                ++j;
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            // A longer digit run is the larger number; runs of equal length are compared as text,
            // which for digits matches their value.
            if (ei - i != ej - j)
                return ei - i < ej - j;
            const int order = QStringView(a).mid(i, ei - i).compare(QStringView(b).mid(j, ej - j));
            if (order != 0)
                return order < 0;
            i = ei;
            j = ej;
        } else if (a[i] != b[j]) {
            return a[i] < b[j];
        } else {
            ++i;
            ++j;
        }
    }
    // When one name runs out, the one with less left over is smaller, so "tty" sorts before
    // "tty0". Names equal after zero-stripping, such as "ttyUSB01" and "ttyUSB1", are equivalent.
    return a.size() - i < b.size() - j;
}
} // namespace

void SortPortNames(QStringList& names)
{
    std::sort(names.begin(), names.end(), NaturalLess);
}

QList<TtyEntry> ListTtys()
{
    QStringList names = QDir(ClassDir()).entryList(QDir::Dirs | QDir::System | QDir::NoDotAndDotDot);
    SortPortNames(names);
    QList<TtyEntry> entries;
    for (const QString& name : names) {
        const QFileInfo driver(ClassDir() + QLatin1Char('/') + name + QStringLiteral("/device/driver"));
        TtyEntry entry{name, QString()};
        // device/driver is a link; the last part of its resolved path is the driver's name. A tty
        // without it keeps an empty driver.
        if (driver.exists())
            entry.driver = QFileInfo(driver.canonicalFilePath()).fileName();
        entries.append(entry);
    }
    return entries;
}

bool WriteTtyDeviceAttribute(const QString& ttyName, const QString& attribute, const QByteArray& value)
{
    // Rejects an empty name, a slash or a leading dot, so ttyName cannot point outside its own
    // class entry.
    if (ttyName.isEmpty() || ttyName.contains(QLatin1Char('/')) || ttyName.startsWith(QLatin1Char('.')))
        return false;
    QFile file(ClassDir() + QLatin1Char('/') + ttyName + QStringLiteral("/device/") + attribute);
    // The existence check keeps the write-only open from creating a file; a short write counts as
    // failure.
    if (!file.exists() || !file.open(QIODevice::WriteOnly))
        return false;
    return file.write(value) == value.size();
}

} // namespace platform
