/*
 * Reads single values from conf.ini in the program folder, opening it afresh on each call.
 */
#include "images/ConfSettings.h"

#include "platform/AppDir.h"

#include <QSettings>

namespace morvel_gui {

QString ConfValue(const char* key)
{
    // A new QSettings on each call picks up edits made since the last read.
    QSettings settings(ConfFilePath(), QSettings::IniFormat);
    return settings.value(QString::fromLatin1(key)).toString();
}

QString ConfFilePath()
{
    return platform::AppFile(QString::fromLatin1(conf_keys::kSettingsFile));
}

} // namespace morvel_gui
