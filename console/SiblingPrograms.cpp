#include "console/SiblingPrograms.h"

#include "platform/AppDir.h"
#include "platform/Prompt.h"

#include <QProcess>

bool StartSiblingProgram(QWidget* window, const QString& program)
{
    if (QProcess::startDetached(platform::AppFile(program), QStringList(), QString()))
        return true;
    platform::Warning(window, QStringLiteral("Start ") + program + QStringLiteral(" Fail..."),
                      QStringLiteral("Start ") + program +
                          QStringLiteral(" fail, make sure it's in the current folder!"));
    return false;
}
