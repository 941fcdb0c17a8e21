#pragma once

#include <QString>

namespace platform {

// One shell word that the shell takes literally, whatever the text holds (blanks, quotes,
// "$(...)"): single quotes, each quote inside written as '\''. Stands for the quoting of
// paths in the MSYS scripts.
QString ShellQuote(const QString& text);

} // namespace platform
