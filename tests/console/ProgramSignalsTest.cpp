// The console started the way nohup or a script's background job starts it.
#include "support/IgnoredSignals.h"
#include "support/TempAppDir.h"

#include <QFile>
#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(LantrySignals, HangUpInterruptAndQuitIgnoredAtStartStayIgnored)
{
    TempAppDir app;
    const SignalledEnd end = RunWithHangUpInterruptAndQuitIgnored(QStringLiteral(LANTRY_PROGRAM), {}, [&] {
        // Written once the window stands, after the signal handlers are in place.
        return app.read(QStringLiteral("User.log")).contains("GUI start");
    });
    ASSERT_TRUE(end.ready) << end.errors.toStdString();
    EXPECT_TRUE(end.survived);
    EXPECT_TRUE(end.signalled);
    EXPECT_EQ(end.code, SIGTERM) << end.errors.toStdString();
}

} // namespace
