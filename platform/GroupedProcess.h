#pragma once

#include <QProcess>

#include <sys/types.h>

namespace platform {

// A process that leads a process group of its own (stands in for a job object with "kill on
// close"), so that whatever it starts in the background ends with it: the group is ended when
// the process ends, by EndGroup, when this object goes, and when the program exits or a
// terminating signal ends it (see ProcessGroups).
class GroupedProcess : public QProcess
{
    Q_OBJECT

public:
    explicit GroupedProcess(QObject* parent = nullptr);
    // Ends the group and waits for the process.
    ~GroupedProcess() override;

    // QProcess::start, with the group registered from the moment the process exists.
    void Start(OpenMode mode = ReadOnly);
    // Kills every process of the group; the process's end follows as usual.
    void EndGroup();

private:
    // The group while it may have members.
    pid_t group = 0;
};

} // namespace platform
