#pragma once

#include <QByteArray>
#include <QString>

namespace morvel_gui {

// Replaces the file at path with bytes through a temporary file in the same folder; on any
// failure the old file stays as it was and the result is false.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace morvel_gui
