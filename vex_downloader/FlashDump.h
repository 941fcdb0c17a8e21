#pragma once

#include <QDateTime>
#include <QString>

namespace morvel_gui {

// File name of a FLASH dump taken at the given local time.
QString FlashDumpName(const QDateTime& when);

// Writes text (local 8-bit) to folder/name, creating the folder; an existing file of that
// name is replaced only once the new one is complete. False when it cannot be written.
bool SaveFlashDump(const QString& folder, const QString& name, const QString& text);

} // namespace morvel_gui
