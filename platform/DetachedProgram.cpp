/*
 * Starts a program detached, in the AppDir folder, with standard input from the null device,
 * passing its process id back through pid.
 */
#include "platform/DetachedProgram.h"

#include "platform/AppDir.h"

#include <QProcess>

namespace platform {

bool StartDetachedProgram(const QString& program, const QStringList& arguments, qint64* pid)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(AppDir());
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached(pid);
}

} // namespace platform
