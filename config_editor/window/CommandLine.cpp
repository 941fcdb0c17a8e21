/*
 * Writes a single command-line argument, decoded from the local 8-bit encoding, into conf.ini as
 * the last file and syncs it at once.
 */
#include "config_editor/window/CommandLine.h"

#include "images/ConfSettings.h"

#include <QSettings>

void StoreDocumentArgument(int argc, char* argv[])
{
    if (argc != 2)
        return;
    QSettings settings(morvel_gui::ConfFilePath(), QSettings::IniFormat);
    settings.setValue(QString::fromLatin1(conf_keys::kLastFile), QString::fromLocal8Bit(argv[1]));
    settings.sync();
}
