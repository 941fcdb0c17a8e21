#include "support/LogCapture.h"

#include <log4cplus/logger.h>
#include <log4cplus/spi/loggingevent.h>

#include <mutex>

namespace {
class ListAppender : public log4cplus::Appender
{
public:
    ~ListAppender() override { destructorImpl(); }
    void close() override {}

    QStringList Messages() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return messages_;
    }

protected:
    void append(const log4cplus::spi::InternalLoggingEvent& event) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        messages_ << QString::fromStdString(event.getMessage());
    }

private:
    mutable std::mutex mutex_;
    QStringList messages_;
};

log4cplus::Logger Kelvane()
{
    return log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("Kelvane"));
}
} // namespace

LogCapture::LogCapture() : appender_(new ListAppender())
{
    Kelvane().addAppender(appender_);
}

LogCapture::~LogCapture()
{
    Kelvane().removeAppender(appender_);
}

QStringList LogCapture::Messages() const
{
    return static_cast<ListAppender*>(appender_.get())->Messages();
}
