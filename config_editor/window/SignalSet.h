#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>

// A group of connections made and removed together, so none of them can exist twice.
class SignalSet
{
public:
    SignalSet() = default;
    SignalSet(const SignalSet&) = delete;
    SignalSet& operator=(const SignalSet&) = delete;
    ~SignalSet() { Clear(); }

    bool IsConnected() const { return !connections_.isEmpty(); }
    void Add(const QMetaObject::Connection& connection) { connections_.append(connection); }
    void Clear()
    {
        for (const QMetaObject::Connection& c : connections_)
            QObject::disconnect(c);
        connections_.clear();
    }

private:
    QList<QMetaObject::Connection> connections_;
};
