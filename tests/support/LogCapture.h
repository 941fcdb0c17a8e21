#pragma once

#include <log4cplus/appender.h>

#include <QStringList>

// Collects the messages written to any logger (the window's "Kelvane" and the dialogs' own)
// while it lives, with the name of the logger of each.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList Messages() const;
    // The messages of the logger of this name only.
    QStringList MessagesOf(const QString& logger) const;
    int Count(const QString& message) const { return Messages().count(message); }

private:
    log4cplus::SharedAppenderPtr appender_;
};
