/*
 * A log4cplus appender stores each event's message and logger name in two parallel lists under one
 * mutex. LogCapture adds this appender to the root logger on construction and removes it on
 * destruction. Events from other loggers reach it through the default additivity. The queries copy
 * the lists under the lock, so they can be read while other threads log.
 */
#include "support/LogCapture.h"

#include <log4cplus/logger.h>
#include <log4cplus/spi/loggingevent.h>

#include <mutex>

namespace {
class ListAppender : public log4cplus::Appender
{
public:
    // Inside this destructor, virtual calls still reach this class's close().
    ~ListAppender() override { destructorImpl(); }
    void close() override {}

    QStringList Messages() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return messages_;
    }
    QStringList MessagesOf(const QString& logger) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        QStringList out;
        // Both lists grow together under one lock, so index i pairs each message with its logger.
        for (int i = 0; i < messages_.size(); ++i)
            if (loggers_[i] == logger)
                out << messages_[i];
        return out;
    }

protected:
    void append(const log4cplus::spi::InternalLoggingEvent& event) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        messages_ << QString::fromStdString(event.getMessage());
        loggers_ << QString::fromStdString(event.getLoggerName());
    }

private:
    mutable std::mutex mutex_;
    QStringList messages_;
    QStringList loggers_;
};

log4cplus::Logger Root()
{
    return log4cplus::Logger::getRoot();
}
} // namespace

LogCapture::LogCapture() : appender_(new ListAppender())
{
    Root().addAppender(appender_);
}

LogCapture::~LogCapture()
{
    Root().removeAppender(appender_);
}

QStringList LogCapture::Messages() const
{
    // appender_ only ever holds a ListAppender, so the cast holds.
    return static_cast<ListAppender*>(appender_.get())->Messages();
}

QStringList LogCapture::MessagesOf(const QString& logger) const
{
    return static_cast<ListAppender*>(appender_.get())->MessagesOf(logger);
}
