#pragma once

#include <QString>
#include <string>

namespace morvel_gui {

// The validation log "log.txt" in the program folder: open only while a document is read.
QString ValidationLogPath();
// Opens (truncates) the log; false when it cannot be created.
bool OpenValidationLog();
void CloseValidationLog();
bool IsValidationLogOpen();

// Writes one line of the given kind; count is the number words of kind 1.
// Unknown kinds and lines written while the log is closed are dropped.
void WriteLogLine(int kind, const std::string& text, const std::string& count);

} // namespace morvel_gui
