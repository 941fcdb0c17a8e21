// The editor started the way nohup or a script's background job starts it.
#include "images/ConfSettings.h"
#include "support/IgnoredSignals.h"
#include "support/TempAppDir.h"

#include <QSettings>
#include <gtest/gtest.h>

#include <csignal>

namespace {

QString StoredLastFile(const TempAppDir& app)
{
    return QSettings(app.file(QStringLiteral("conf.ini")), QSettings::IniFormat)
        .value(QString::fromLatin1(conf_keys::kLastFile))
        .toString();
}

TEST(NimboConfigSignals, HangUpInterruptAndQuitIgnoredAtStartStayIgnored)
{
    TempAppDir app;
    QSettings(app.file(QStringLiteral("conf.ini")), QSettings::IniFormat)
        .setValue(QString::fromLatin1(conf_keys::kMorvelEnvironment), app.path());
    const QString document = app.file(QStringLiteral("pattern.xml"));
    // The document argument is stored after the signal handlers are in place.
    const SignalledEnd end = RunWithHangUpInterruptAndQuitIgnored(
        QStringLiteral(NIMBO_CONFIG_PROGRAM), {document}, [&] { return StoredLastFile(app) == document; });
    ASSERT_TRUE(end.ready) << end.errors.toStdString();
    EXPECT_TRUE(end.survived);
    EXPECT_TRUE(end.signalled);
    EXPECT_EQ(end.code, SIGTERM) << end.errors.toStdString();
    EXPECT_EQ(StoredLastFile(app), document);
}

} // namespace
