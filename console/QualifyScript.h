#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class Settings;
namespace platform {
class GroupedProcess;
}

// The one line of script_files/ScriptLog.sh: perl from the search path on the analysis
// script and the log, each path one literal shell word.
QString QualifyScriptLine(const QString& analysisScript, const QString& logFile);

// Writes script_files/ScriptLog.sh (the line above for the log file) and starts the tool-chain
// shell on it in process, which leads a process group of its own. False, with nothing started,
// when the script cannot be written; a shell that cannot be started is reported by process.
bool StartQualifyScript(platform::GroupedProcess& process, const QString& logFile);

// The register writes that put the SPI speeds last read from the controller back:
// "w" + register + value + "s", two upper-case hex digits each. A setting that is missing
// or not a number from 0 to 255 is left out and named in skipped.
std::vector<std::string> SpiRestoreCommands(const Settings& settings, QStringList& skipped);
