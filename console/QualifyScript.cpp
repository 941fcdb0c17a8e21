/*
 * Starts the qualification analysis by writing a one-line shell script that runs perl on the log,
 * then running it with the configured shell in a process group of its own. Also turns the SPI
 * speeds kept in the settings into controller register write commands, one per known register.
 */
#include "console/QualifyScript.h"

#include "images/ConfSettings.h"
#include "platform/AppDir.h"
#include "platform/AtomicWrite.h"
#include "platform/ExternalProgram.h"
#include "platform/GroupedProcess.h"
#include "state/Settings.h"
#include "state/SettingsKeys.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

QString QualifyScriptLine(const QString& analysisScript, const QString& logFile)
{
    return QStringLiteral("perl ") + platform::ShellQuote(analysisScript) + QLatin1Char(' ') +
           platform::ShellQuote(logFile);
}

bool StartQualifyScript(platform::GroupedProcess& process, const QString& logFile)
{
    const QString analysis = platform::AppFile(QStringLiteral("qualification/finger_vs_noise.pl"));
    const QString script = platform::AppFile(QStringLiteral("script_files/ScriptLog.sh"));
    QDir().mkpath(QFileInfo(script).absolutePath());
    // The script file is replaced whole, so a failed write leaves the old script in place and
    // starts nothing.
    if (!platform::WriteFileAtomically(script, QualifyScriptLine(analysis, logFile).toLocal8Bit()))
        return false;
    // An empty or blank configured shell falls back to the built-in default.
    QString shell = morvel_gui::ConfValue(conf_keys::kMorvelShell).trimmed();
    if (shell.isEmpty())
        shell = QString::fromLatin1(conf_keys::kDefaultMorvelShell);
    // The shell reads the script file itself, so it needs no execute permission.
    process.setProgram(shell);
    // The shell is started as a login shell with the script path as its only other argument.
    process.setArguments({QStringLiteral("-l"), script});
    // Standard input is the null device, so nothing in the script can wait on console input.
    process.setStandardInputFile(QProcess::nullDevice());
    process.Start(QIODevice::ReadOnly);
    return true;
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
        // Leading and trailing spaces are trimmed and the text is parsed in decimal, so " 26 "
        // gives 26 while "0x1A" fails and is skipped.
        const int speed = ok ? QString::fromStdString(value.Value()).trimmed().toInt(&ok) : 0;
        // Writing 00 for an unknown speed, or three digits, would corrupt the register.
        if (!ok || speed < 0 || speed > 255) {
            skipped << QString::fromLatin1(row.setting);
            continue;
        }
        char command[8];
        // Register 0x61 with speed 26 gives "w611As", which is seven characters plus the
        // terminator and fits the eight-byte buffer. Commands keep the table order, minus any
        // skipped rows.
        std::snprintf(command, sizeof command, "w%02X%02Xs", row.reg, speed);
        commands.push_back(command);
    }
    return commands;
}
