#include "console/SiblingPrograms.h"

#include "platform/AppDir.h"
#include "platform/ExternalProgram.h"
#include "platform/Prompt.h"

bool StartSiblingProgram(QWidget* window, const QString& program)
{
    if (platform::StartDetachedProgram(platform::AppFile(program), {}))
        return true;
    platform::Warning(window, QStringLiteral("Start ") + program + QStringLiteral(" Fail..."),
                      QStringLiteral("Start ") + program +
                          QStringLiteral(" fail, make sure it's in the current folder!"));
    return false;
}
