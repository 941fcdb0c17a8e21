#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

// The wizard's saved state, an INI file of one [General] section as QSettings writes it. Every
// value is read as the plain string it holds: a typed value ("@Variant(...)") is never decoded,
// so a file from elsewhere can neither make the program allocate what its header claims nor
// block it (the file is read through the user-file reader: regular files of a few KB only).
class TempSaveFile
{
public:
    static constexpr qint64 kMaxBytes = 256 * 1024;

    // Reads path; a missing, special, oversized or unreadable file holds no value.
    explicit TempSaveFile(const QString& path);

    // The stored text as a string variant; an invalid variant for a missing key.
    QVariant value(const QString& key) const;
    // Booleans as "true"/"false", numbers in decimal, anything else as its text.
    void setValue(const QString& key, const QVariant& value);
    // Replaces the file (through a temporary one); false when it could not be written.
    bool sync() const;

    // Turns one INI value into its text: quotes, backslash escapes and a doubled leading '@'.
    static QString Unescape(const QByteArray& raw);
    static QByteArray Escape(const QString& text);

private:
    QString path_;
    QStringList order_;
    QHash<QString, QString> values_;
};
