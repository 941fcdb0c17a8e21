/*
 * Quotes text as one literal shell word, and starts programs detached in the AppDir folder with
 * standard input from the null device.
 */
#include "platform/ExternalProgram.h"

#include "platform/AppDir.h"

#include <QProcess>

namespace platform {

QString ShellQuote(const QString& text)
{
    QString quoted = text;
    // For example, it's becomes 'it'\''s': the quote closes, an escaped quote follows, and a new
    // quote opens.
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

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
