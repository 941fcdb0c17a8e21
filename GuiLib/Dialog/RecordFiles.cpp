/*
 * Builds paths in the program's RecordFiles folder and accepts a typed record name only as a plain
 * file name.
 */
#include "Dialog/RecordFiles.h"

#include "platform/AppDir.h"

QString RecordFolder()
{
    return platform::AppFile(QStringLiteral("RecordFiles"));
}

bool IsSafeRecordName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1String(".."));
}

QString RecordFilePath(const QString& name)
{
    return RecordFolder() + QLatin1Char('/') + name + QStringLiteral(".log");
}
