#pragma once

#include <QString>

// The questions asked before a document with unsaved edits is left or handed on; each begins
// with the document's path.
namespace save_questions {

// Reload, Open and a new document.
inline QString SaveItFirst(const QString& path)
{
    return path + QLatin1String(" has been modified. Do you want to save it before proceed?");
}

// Exit, closing, Preferences, Generate and the external tools.
inline QString SaveFirst(const QString& path)
{
    return path + QLatin1String(" has been modified. Do you want to save before proceed?");
}

} // namespace save_questions
