#include "console/QualifyScript.h"

#include "platform/ExternalProgram.h"
#include "state/Settings.h"
#include "state/SettingsKeys.h"

#include <cstdio>

QString QualifyScriptLine(const QString& analysisScript, const QString& logFile)
{
    return QStringLiteral("perl ") + platform::ShellQuote(analysisScript) + QLatin1Char(' ') +
           platform::ShellQuote(logFile);
}

std::vector<std::string> SpiRestoreCommands(const Settings& settings, QStringList& skipped)
{
    static const struct
    {
        const char* setting;
        int reg;
    } kRestore[] = {
        {keys::kSpiSpeedMe0X, 0x61},
        {keys::kSpiSpeedMe0Y, 0x63},
        {keys::kSpiSpeedMe1LX, 0x69},
        {keys::kSpiSpeedMe1LY, 0x6B},
    };
    std::vector<std::string> commands;
    for (const auto& row : kRestore) {
        ConfigParameter value;
        bool ok = settings.Find(row.setting, value);
        const int speed = ok ? QString::fromStdString(value.Value()).trimmed().toInt(&ok) : 0;
        // Writing 00 for an unknown speed, or three digits, would corrupt the register.
        if (!ok || speed < 0 || speed > 255) {
            skipped << QString::fromLatin1(row.setting);
            continue;
        }
        char command[8];
        std::snprintf(command, sizeof command, "w%02X%02Xs", row.reg, speed);
        commands.push_back(command);
    }
    return commands;
}
