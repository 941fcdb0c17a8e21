/*
 * Keeps one record file open in a QFile for the recorder's life. Start closes any earlier file,
 * opens the new one and writes the header, Write adds counted lines up to the limit, Note adds
 * remarks that are not counted, and Stop closes the file. Write and Note both go through
 * WriteLine, which writes nothing while no file is open, so calls after a failed Start or after
 * Stop are dropped silently.
 */
#include "console/Recorder.h"

#include <QDir>
#include <QFileInfo>

bool Recorder::Start(const QString& path, const std::string& header, int maxLines)
{
    // Closes a recording still in progress before the file name changes, so a second Start never
    // leaves the earlier file open.
    Stop();
    // A folder that cannot be made shows up below as open failing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    file_.setFileName(path);
    const bool opened = file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // Count and limit are reset even when open fails, so after a failed Start, Count reads 0 and
    // MaxLines reads the new limit.
    count_ = 0;
    maxLines_ = maxLines;
    if (opened) {
        file_.write(QByteArray::fromStdString(header).replace("\n", "\r\n"));
        // The header reaches the disk at once, even if no line ever follows.
        file_.flush();
    }
    return opened;
}

bool Recorder::Write(const std::string& line)
{
    if (count_ >= maxLines_)
        return false;
    WriteLine(line);
    // This counts even when no file is open, because WriteLine then simply writes nothing.
    ++count_;
    return true;
}

void Recorder::Note(const std::string& text)
{
    WriteLine(text);
}

void Recorder::Flush()
{
    if (file_.isOpen())
        file_.flush();
}

void Recorder::WriteLine(const std::string& text)
{
    if (!file_.isOpen())
        return;
    // The line's bytes are written as they stand, so an LF inside the text is not turned into CR
    // LF the way the header's are.
    file_.write(text.data(), static_cast<qint64>(text.size()));
    file_.write("\r\n", 2);
}

bool Recorder::Stop()
{
    if (!file_.isOpen())
        return false;
    // QFile::close writes out what is still buffered before it closes.
    file_.close();
    return true;
}
