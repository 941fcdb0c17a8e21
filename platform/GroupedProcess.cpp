#include "platform/GroupedProcess.h"

#include "platform/ProcessGroups.h"

#include <unistd.h>

namespace platform {

GroupedProcess::GroupedProcess(QObject* parent) : QProcess(parent)
{
    // A session of its own: no terminal reaches it, and the group id is the process id.
    setChildProcessModifier([] { ::setsid(); });
    // Connected first, so that the group has ended when other receivers hear of the end.
    connect(this, &QProcess::finished, this, &GroupedProcess::EndGroup);
    connect(this, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            EndGroup();
    });
}

GroupedProcess::~GroupedProcess()
{
    EndGroup();
    if (state() != QProcess::NotRunning)
        waitForFinished(-1);
}

void GroupedProcess::Start(OpenMode mode)
{
    start(mode);
    const pid_t started = static_cast<pid_t>(processId());
    if (started > 0 && state() != QProcess::NotRunning) {
        group = started;
        RegisterProcessGroup(group);
    }
}

void GroupedProcess::EndGroup()
{
    if (group <= 0)
        return;
    const pid_t ended = group;
    group = 0;
    UnregisterProcessGroup(ended);
    EndProcessGroup(ended, state() != QProcess::NotRunning);
}

} // namespace platform
