#include "RecordLines.h"

namespace replay {

platform::UserFile::Status OpenRecord(platform::UserFile& file, const QString& path)
{
    return file.Open(path, kMaxRecordBytes);
}

bool ReadRecordLine(platform::UserFile& in, std::string& line)
{
    // Room for the longest line with its CRs; the rest of a longer line is skipped chunk by
    // chunk, so a line of megabytes never sits in memory whole.
    std::string raw;
    line.clear();
    if (!in.ReadLineCut(raw, 2 * size_t(kMaxLineLength)))
        return false;
    for (char c : raw) {
        if (c == '\r')
            continue;
        if (int(line.size()) == kMaxLineLength)
            break;
        line += c;
    }
    return true;
}

qint64 CountRecordLines(platform::UserFile& file)
{
    const qint64 count = file.CountLines();
    return file.status() == platform::UserFile::Status::Ok ? count : 0;
}

qint64 CountRecordLines(const QString& path)
{
    platform::UserFile file;
    if (path.isEmpty() || OpenRecord(file, path) != platform::UserFile::Status::Ok)
        return 0;
    return CountRecordLines(file);
}

} // namespace replay
