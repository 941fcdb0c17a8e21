/*
 * Reads one key from the editor's INI settings file in the program folder, opening the file anew
 * on every call.
 */
#include "config_editor/model/ConfSettings.h"

#include "platform/AppDir.h"

#include <QSettings>

namespace morvel_gui {

QString ConfValue(const char* key)
{
    QSettings settings(platform::AppFile(QString::fromLatin1(conf_keys::kSettingsFile)),
                       QSettings::IniFormat);
    return settings.value(QString::fromLatin1(key)).toString();
}

} // namespace morvel_gui
