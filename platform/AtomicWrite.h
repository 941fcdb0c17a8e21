#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Replaces the file at path with bytes through a temporary file in the same folder (stands in
// for ReplaceFile); on any failure the old file stays as it was and the result is false.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace platform
