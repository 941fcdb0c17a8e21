#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// One shell word that the shell takes literally, whatever the text holds (blanks, quotes,
// "$(...)"): single quotes, each quote inside written as '\''. Stands for the quoting of
// paths in the MSYS scripts.
QString ShellQuote(const QString& text);

// Starts another program of the tool set detached (stands in for CreateProcess without a
// wait): by its absolute path, each argument separate, standard input from the null device,
// in the program folder. It outlives whoever started it. False when it could not be started;
// *pid (when given) receives its process id.
bool StartDetachedProgram(const QString& program, const QStringList& arguments, qint64* pid = nullptr);

} // namespace platform
