/*
 * Declares a capture that replaces Qt's message handler for its lifetime, restores the previous
 * one after, and answers queries over the gathered texts.
 */
#pragma once

#include <QStringList>
#include <QtGlobal>

// Collects qDebug/qWarning/qCritical messages while it lives.
class MessageCapture
{
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    QStringList Messages() const;
    int Count(const QString& part) const;
    void Clear();

private:
    static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message);
    QtMessageHandler previous_;
};
