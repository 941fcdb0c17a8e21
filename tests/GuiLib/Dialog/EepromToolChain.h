#pragma once

#include "support/TempAppDir.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

// A tool-chain folder in tools, named in the program folder's conf.ini, whose script copies the
// fixture EEPROM image; the tuning download merges that image after the application image.
inline void UseEepromToolChain(TempAppDir& app, const QTemporaryDir& tools)
{
    const QString env = tools.filePath("eeprom_make");
    QDir().mkpath(env);
    QFile::copy(QStringLiteral(DIALOG_TEST_DATA "/tune/eeprom49.mrv"), env + "/eeprom_source.mrv");
    QSettings(app.file("conf.ini"), QSettings::IniFormat).setValue("Morvel_Environment", env);
    app.write("script_files/ScriptMrv.sh", "cp eeprom_source.mrv eeprom.mrv\n");
}
