#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// How a program run by RunWithHangUpAndInterruptIgnored ended.
struct SignalledEnd
{
    bool ready = false;    // ready() held before the program ended
    bool survived = false; // still running once SIGHUP and SIGINT were taken
    bool signalled = false;
    int code = -1;  // the signal that ended it, or its exit code
    QString errors; // its standard error
};

// Starts program as nohup or a script's background job does, with SIGHUP and SIGINT ignored.
// Once ready() holds (the program has set itself up), sends it SIGHUP and SIGINT, then SIGTERM,
// and reports how it ended. Every wait is bounded by 30 s.
SignalledEnd RunWithHangUpAndInterruptIgnored(const QString& program, const QStringList& arguments,
                                              const std::function<bool()>& ready);
