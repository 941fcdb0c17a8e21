#include "RecordLines.h"

#include <QFile>

namespace replay {

namespace {
constexpr qint64 kChunk = 64 * 1024;
}

bool ReadRecordLine(QIODevice& in, std::string& line)
{
    line.clear();
    if (!in.isOpen() || in.atEnd())
        return false;
    // Room for the longest line with its CRs and the LF; the rest of a longer line is skipped
    // chunk by chunk, so a line of megabytes never sits in memory whole.
    QByteArray bytes = in.readLine(2 * kMaxLineLength + 2);
    if (bytes.isEmpty())
        return false;
    if (!bytes.endsWith('\n')) {
        QByteArray rest;
        do
            rest = in.readLine(kChunk);
        while (!rest.isEmpty() && !rest.endsWith('\n'));
    }
    for (char c : bytes) {
        if (c == '\n' || c == '\r')
            continue;
        if (int(line.size()) == kMaxLineLength)
            break;
        line += c;
    }
    return true;
}

int CountRecordLines(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return 0;
    int count = 0;
    bool open = false; // bytes after the last LF
    for (;;) {
        const QByteArray chunk = file.read(kChunk);
        if (chunk.isEmpty())
            break;
        count += int(chunk.count('\n'));
        open = !chunk.endsWith('\n');
    }
    return count + (open ? 1 : 0);
}

bool RecordStream::AtEnd() const
{
    return !device_.isOpen() || device_.atEnd();
}

} // namespace replay
