/*
 * Runs a private Xvfb server and learns which display it took. Start finds Xvfb on the search
 * path, launches it with one 1280x1024 24-bit screen and no TCP listener, and reads the display
 * number from its standard output. The destructor stops the server, killing it if it ignores the
 * request for ten seconds.
 */
#include "XvfbServer.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

XvfbServer::~XvfbServer()
{
    // A server that never started, or has already exited, needs no stopping.
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(10000))
        process_.kill();
    process_.waitForFinished(10000);
}

bool XvfbServer::Start(QString& error)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
        error = QStringLiteral("Xvfb not found (Debian: apt-get install xvfb)");
        return false;
    }
    // -displayfd 1: the number goes to our end of its standard output when the server is ready.
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    // Standard error is thrown away, so only the display number arrives on the channel read below.
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                             QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp")});
    if (!process_.waitForStarted(30000)) {
        error = QStringLiteral("Xvfb did not start: ") + process_.errorString();
        return false;
    }
    QByteArray out;
    const QDeadlineTimer deadline(30000);
    // The number can arrive in pieces, so reading repeats until a newline, with every wait sharing
    // one 30-second deadline.
    while (!out.contains('\n')) {
        if (deadline.hasExpired() || !process_.waitForReadyRead(int(deadline.remainingTime()))) {
            error = QStringLiteral("Xvfb reported no display");
            return false;
        }
        out += process_.readAllStandardOutput();
    }
    bool ok = false;
    // An output of "99\n" trims to "99" and gives display ":99".
    const int number = out.trimmed().toInt(&ok);
    if (!ok) {
        error = QStringLiteral("Xvfb reported no display");
        return false;
    }
    display_ = QStringLiteral(":") + QString::number(number);
    return true;
}
