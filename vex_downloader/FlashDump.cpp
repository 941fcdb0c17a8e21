/*
 * Names and writes the text file a FLASH dump is saved to.
 */
#include "FlashDump.h"

#include <QDir>
#include <QSaveFile>

namespace morvel_gui {

QString FlashDumpName(const QDateTime& when)
{
    // The local time becomes year-month-day-hour-minute-second, followed by "_vex_flash.log".
    return when.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss")) + QStringLiteral("_vex_flash.log");
}

bool SaveFlashDump(const QString& folder, const QString& name, const QString& text)
{
    // The result of mkpath is not checked; a folder that cannot be made causes open to fail.
    QDir().mkpath(folder);
    QSaveFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toLocal8Bit());
    // Nothing reaches the target name unless commit succeeds, and a failed commit returns false.
    return file.commit();
}

} // namespace morvel_gui
