/*
 * Keeps a flat key=value INI file in the shape QSettings writes. The constructor takes keys from
 * [General] and from before any section header, in order of first appearance, and decodes each
 * value with Unescape. setValue adds or replaces a key. sync writes every kept key back in that
 * order through Escape, so comments and other sections are dropped while keys and texts survive a
 * read and sync.
 */
#include "config_editor/dialogs/TempSaveFile.h"

#include "platform/AtomicWrite.h"
#include "platform/UserFile.h"

#include <QList>

#include <cstring>

namespace {

// Returns -1 for a non-hex character, which ends the digit loop in Unescape.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

TempSaveFile::TempSaveFile(const QString& path) : path_(path)
{
    QByteArray bytes;
    // On any status but Ok the object stays empty, and sync would write only the section header.
    if (platform::ReadUserFile(path, kMaxBytes, &bytes) != platform::UserFile::Status::Ok)
        return;
    // Starts true so that keys before any section header count as [General].
    bool general = true;
    for (QByteArray line : bytes.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            general = line == "[General]";
            continue;
        }
        const int equals = line.indexOf('=');
        // equals <= 0 also skips a line beginning with '=', which has no key.
        if (!general || equals <= 0)
            continue;
        const QString key = QString::fromUtf8(line.left(equals).trimmed());
        // A repeated key keeps its first position but takes its last value.
        if (!values_.contains(key))
            order_ << key;
        values_.insert(key, Unescape(line.mid(equals + 1)));
    }
}

QVariant TempSaveFile::value(const QString& key) const
{
    const auto found = values_.constFind(key);
    return found == values_.constEnd() ? QVariant() : QVariant(*found);
}

void TempSaveFile::setValue(const QString& key, const QVariant& value)
{
    if (!values_.contains(key))
        order_ << key;
    values_.insert(key, value.toString());
}

bool TempSaveFile::sync() const
{
    QByteArray text = "[General]\n";
    for (const QString& key : order_)
        text += key.toUtf8() + '=' + Escape(values_.value(key)) + '\n';
    return platform::WriteFileAtomically(path_, text);
}

QString TempSaveFile::Unescape(const QByteArray& raw)
{
    const QByteArray text = raw.trimmed();
    QString value;
    QByteArray run; // UTF-8 bytes not decoded yet
    auto add = [&](const QString& piece) {
        value += QString::fromUtf8(run) + piece;
        run.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            continue; // quotes only keep separators and blanks as text
        // A backslash as the last character is kept as written.
        if (c != '\\' || i + 1 == text.size()) {
            run += c;
            continue;
        }
        const char next = text[++i];
        static const char kLetters[] = "abfnrtv";
        static const char kControls[] = "\a\b\f\n\r\t\v";
        // strchr also finds the terminating null, hence the check on next.
        if (const char* letter = std::strchr(kLetters, next); letter && next != '\0') {
            run += kControls[letter - kLetters];
        } else if (next == 'x') {
            // \x and up to four hex digits: one UTF-16 unit.
            char16_t unit = 0;
            // Example: "\x0041" reads four digits and gives 'A'. "\x4g" stops at 'g' after one
            // digit, giving U+0004 followed by the text "g".
            for (int digits = 0; digits < 4 && i + 1 < text.size() && HexDigit(text[i + 1]) >= 0; ++digits)
                unit = char16_t(unit * 16 + HexDigit(text[++i]));
            // Pending UTF-8 bytes are decoded before the unit is appended, so the order of text is
            // kept.
            add(QString(QChar(unit)));
        } else {
            run += next;
        }
    }
    add(QString());
    // QSettings doubles a leading '@' so a text is never taken for a typed value.
    if (value.startsWith(QLatin1String("@@")))
        value.remove(0, 1);
    return value;
}

QByteArray TempSaveFile::Escape(const QString& text)
{
    const QString value = text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text;
    QString out;
    for (const QChar ch : value) {
        const char16_t c = ch.unicode();
        if (c == '\\' || c == '"')
            out += QLatin1Char('\\') + ch;
        else if (c < 0x20 || c == 0x7F)
            out += QStringLiteral("\\x%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        else
            out += ch;
    }
    // Quotes keep blanks at the ends and the separators ',', ';' and '=' as text.
    const bool quote = value != value.trimmed() || value.contains(QLatin1Char(',')) ||
                       value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('='));
    return (quote ? QLatin1Char('"') + out + QLatin1Char('"') : out).toUtf8();
}
