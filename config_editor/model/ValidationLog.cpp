/*
 * Writes the validation log through one stream shared by all functions here, open from
 * OpenValidationLog to CloseValidationLog. Each line is a fixed message chosen by its kind.
 */
#include "config_editor/model/ValidationLog.h"

#include "platform/AppDir.h"

#include <QFile>
#include <fstream>

namespace morvel_gui {

namespace {
std::ofstream& Log()
{
    static std::ofstream log;
    return log;
}

// Only kind 1 uses count; for example, kind 1 with text project and count 1 gives Error: project
// should exist 1 time!
std::string FormatLine(int kind, const std::string& text, const std::string& count)
{
    switch (kind) {
    case 1:
        return "Error: " + text + " should exist " + count + " time!";
    case 2:
        return "Warning: " + text + " is an unsupported parameter!";
    case 3:
        return "Error: " + text + " is found, but its content is unexpected!";
    case 4:
        return "Warning: " + text + " hasn't any available content!";
    case 5:
        return "Error: " + text + " is out of range!";
    case 6:
        return "Error: " + text;
    case 7:
        return "Result: " + text;
    case 8:
        return "Warning: " + text;
    case 9:
        return "Warning: " + text + " is empty";
    default:
        return std::string();
    }
}
} // namespace

QString ValidationLogPath()
{
    return platform::AppFile(QStringLiteral("log.txt"));
}

bool OpenValidationLog()
{
    std::ofstream& log = Log();
    if (log.is_open())
        log.close();
    log.clear();
    // trunc drops the previous read's lines, and the path is converted with the local file-name
    // encoding.
    log.open(QFile::encodeName(ValidationLogPath()).toStdString(), std::ios::out | std::ios::trunc);
    return log.is_open();
}

void CloseValidationLog()
{
    if (Log().is_open())
        Log().close();
}

bool IsValidationLogOpen()
{
    return Log().is_open();
}

void WriteLogLine(int kind, const std::string& text, const std::string& count)
{
    const std::string line = FormatLine(kind, text, count);
    if (line.empty() || !Log().is_open())
        return;
    // endl flushes every line, so the file holds all lines written so far even while the log is
    // open.
    Log() << line << std::endl;
}

} // namespace morvel_gui
