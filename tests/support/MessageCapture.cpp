/*
 * A Qt message handler appends every message text, of any type and from any thread, to one
 * process-wide list under a mutex. The constructor clears the list and installs the handler; the
 * destructor restores the handler found at construction. Captures alive at once share the list.
 */
#include "support/MessageCapture.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex g_lock;
QStringList g_messages;
} // namespace

MessageCapture::MessageCapture()
{
    // Cleared before install, so messages from before this capture do not count.
    Clear();
    previous_ = qInstallMessageHandler(&MessageCapture::Handler);
}

MessageCapture::~MessageCapture()
{
    qInstallMessageHandler(previous_);
}

void MessageCapture::Handler(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QMutexLocker lock(&g_lock);
    g_messages.append(message);
}

QStringList MessageCapture::Messages() const
{
    QMutexLocker lock(&g_lock);
    return g_messages;
}

int MessageCapture::Count(const QString& part) const
{
    QMutexLocker lock(&g_lock);
    int n = 0;
    for (const QString& m : g_messages)
        n += m.contains(part) ? 1 : 0;
    return n;
}

void MessageCapture::Clear()
{
    QMutexLocker lock(&g_lock);
    g_messages.clear();
}
