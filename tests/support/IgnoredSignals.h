#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// How a program run by RunWithHangUpInterruptAndQuitIgnored ended.
struct SignalledEnd
{
    bool ready = false;    // ready() held before the program ended
    bool survived = false; // still running once SIGHUP, SIGINT and SIGQUIT were taken
    bool signalled = false;
    int code = -1;  // the signal that ended it, or its exit code
    QString errors; // its standard error
};

// Starts program as nohup or a script's background job does, with SIGHUP and SIGINT ignored, and
// SIGQUIT too. Once ready() holds (the program has set itself up), sends it SIGHUP, SIGINT and
// SIGQUIT, then SIGTERM, and reports how it ended. Every wait is bounded by 30 s.
SignalledEnd RunWithHangUpInterruptAndQuitIgnored(const QString& program, const QStringList& arguments,
                                                  const std::function<bool()>& ready);
