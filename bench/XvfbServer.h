#pragma once

#include <QProcess>
#include <QString>

// A virtual X display of its own for a benchmark that draws on the X platform: Xvfb picks a
// free display number and reports it once it accepts connections.
class XvfbServer
{
public:
    XvfbServer() = default;
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    ~XvfbServer();

    // False, with the reason in error, when Xvfb is missing or did not come up in time.
    bool Start(QString& error);
    // ":N" once started.
    QString Display() const { return display_; }

private:
    QProcess process_;
    QString display_;
};
