#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

// What a save left on the disk, for the writer's tests.

// The file's bytes, "<missing>" where it cannot be read.
QByteArray BytesOf(const QString& path);
// Every name in the folder, hidden ones too: a temporary file left behind shows here.
QStringList NamesIn(const QString& folder);
// The status of path itself (a link's own, not its target's); zeroed where there is none.
struct stat InfoOf(const QString& path);
