#pragma once

#include <log4cplus/appender.h>

#include <QString>

// The console's one log file: a rolling appender on the root logger, so it takes the window's
// "Kelvane" logger and the dialogs' own loggers alike (204800 bytes, 100 backups, every message
// flushed at once, "%d %m%n" with the date in UTC). The file is opened for appending, so it
// grows across runs until it rolls over. Returns the appender so a caller can detach it again
// with DetachUserLog.
log4cplus::SharedAppenderPtr AttachUserLog(const QString& path);
void DetachUserLog(const log4cplus::SharedAppenderPtr& appender);
