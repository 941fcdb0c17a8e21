/*
 * Tests the user log through a helper that attaches it for one scope. Each message is written as a
 * UTC date and time followed by the text, and can be read at once. An existing file is appended
 * to, other named loggers reach it too, and past about 200 KB it rolls over into User.log.1.
 */
#include "console/UserLog.h"
#include "support/TempAppDir.h"

#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

log4cplus::Logger Kelvane()
{
    return log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("Kelvane"));
}

// Attached for the life of the object.
struct AttachedLog
{
    explicit AttachedLog(const QString& path) : appender(AttachUserLog(path)) {}
    // Detached before it is closed, so no logger writes through a closed appender.
    ~AttachedLog()
    {
        DetachUserLog(appender);
        appender->close();
    }
    log4cplus::SharedAppenderPtr appender;
};

TEST(UserLog, WritesDateInUtcAndMessage)
{
    TempAppDir app;
    const QString path = app.file("User.log");
    {
        AttachedLog log(path);
        const QDateTime before = QDateTime::currentDateTimeUtc();
        LOG4CPLUS_INFO(Kelvane(), LOG4CPLUS_TEXT("GUI start"));
        // Flushed at once: readable before the appender goes.
        const QByteArray text = app.read("User.log");
        const QRegularExpressionMatch match =
            QRegularExpression("^(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d):\\d\\d(,\\d{3})? GUI start\\n$")
                .match(text);
        ASSERT_TRUE(match.hasMatch()) << text.toStdString();
        // Only date and minute are captured: with before at 12:34:56 UTC and a line stamped 12:34,
        // the difference is 56 seconds, within the 120 allowed, while a stamp in a zone an hour
        // off UTC fails.
        const QDateTime logged = QDateTime::fromString(match.captured(1), "yyyy-MM-dd hh:mm");
        EXPECT_LE(qAbs(logged.secsTo(QDateTime(before.date(), before.time()))), 120);
    }
}

TEST(UserLog, AppendsAcrossRuns)
{
    TempAppDir app;
    app.write("User.log", "earlier\n");
    {
        AttachedLog log(app.file("User.log"));
        LOG4CPLUS_INFO(Kelvane(), LOG4CPLUS_TEXT("GUI exit"));
    }
    const QByteArray text = app.read("User.log");
    EXPECT_TRUE(text.startsWith("earlier\n"));
    EXPECT_TRUE(text.endsWith(" GUI exit\n"));
}

TEST(UserLog, TakesTheDialogsOwnLoggersToo)
{
    TempAppDir app;
    {
        AttachedLog log(app.file("User.log"));
        LOG4CPLUS_INFO(log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("SlaveDownloader")),
                       LOG4CPLUS_TEXT("Slave 'Download' button clicked"));
        LOG4CPLUS_INFO(Kelvane(), LOG4CPLUS_TEXT("Slave download dialog accept"));
    }
    const QList<QByteArray> lines = app.read("User.log").split('\n');
    // Two lines that each end in a newline split into three parts, the last one empty.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(" Slave 'Download' button clicked"));
    EXPECT_TRUE(lines[1].endsWith(" Slave download dialog accept"));
}

TEST(UserLog, RollsOverAtItsSizeLimit)
{
    TempAppDir app;
    {
        AttachedLog log(app.file("User.log"));
        const std::string line(1000, 'x');
        // 260 lines of 1000 characters make about 260,000 bytes, above the 204,800-byte limit, so
        // at least one rollover happens; the 2,000 bytes of slack allow for a line written past
        // the limit.
        for (int i = 0; i < 260; ++i)
            LOG4CPLUS_INFO(Kelvane(), line);
    }
    EXPECT_TRUE(QFile::exists(app.file("User.log.1")));
    EXPECT_LE(QFile(app.file("User.log")).size(), 204800 + 2000);
    EXPECT_LE(QFile(app.file("User.log.1")).size(), 204800 + 2000);
}

} // namespace
