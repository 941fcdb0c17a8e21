#pragma once

#include <log4cplus/appender.h>

#include <QStringList>

// Collects the messages written to the "Kelvane" logger while it lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList Messages() const;
    int Count(const QString& message) const { return Messages().count(message); }

private:
    log4cplus::SharedAppenderPtr appender_;
};
