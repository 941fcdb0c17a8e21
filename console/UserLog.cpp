#include "console/UserLog.h"

#include <log4cplus/fileappender.h>
#include <log4cplus/layout.h>
#include <log4cplus/logger.h>

#include <memory>

namespace {
constexpr long kMaxFileSize = 204800;
constexpr int kBackups = 100;
} // namespace

log4cplus::SharedAppenderPtr AttachUserLog(const QString& path)
{
    log4cplus::SharedAppenderPtr appender(new log4cplus::RollingFileAppender(
        LOG4CPLUS_STRING_TO_TSTRING(path.toLocal8Bit().toStdString()), kMaxFileSize, kBackups, true));
    // %d is the event's date in UTC.
    appender->setLayout(std::make_unique<log4cplus::PatternLayout>(LOG4CPLUS_TEXT("%d %m%n")));
    // On the root: the window's logger and every dialog's own logger write into the one file.
    log4cplus::Logger::getRoot().addAppender(appender);
    return appender;
}

void DetachUserLog(const log4cplus::SharedAppenderPtr& appender)
{
    log4cplus::Logger::getRoot().removeAppender(appender);
}
