/*
 * Starts a program from the program folder with no arguments, and words the warning shown when
 * that fails.
 */
#include "console/SiblingPrograms.h"

#include "platform/AppDir.h"
#include "platform/ExternalProgram.h"
#include "platform/Prompt.h"

bool StartSiblingProgram(const QString& program)
{
    return platform::StartDetachedProgram(platform::AppFile(program), {});
}

void ReportSiblingStartFail(QWidget* window, const QString& program)
{
    // For program "Editor", the title reads "Start Editor Fail...".
    platform::Warning(window, QStringLiteral("Start ") + program + QStringLiteral(" Fail..."),
                      QStringLiteral("Start ") + program +
                          QStringLiteral(" fail, make sure it's in the current folder!"));
}
