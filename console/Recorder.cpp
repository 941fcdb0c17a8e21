#include "console/Recorder.h"

#include <QDir>
#include <QFileInfo>

bool Recorder::Start(const QString& path, const std::string& header, int maxLines)
{
    Stop();
    QDir().mkpath(QFileInfo(path).absolutePath());
    file_.setFileName(path);
    const bool opened = file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
    count_ = 0;
    maxLines_ = maxLines;
    if (opened)
        file_.write(QByteArray::fromStdString(header).replace("\n", "\r\n"));
    return opened;
}

bool Recorder::Write(const std::string& line)
{
    if (count_ >= maxLines_)
        return false;
    if (file_.isOpen()) {
        file_.write(line.data(), static_cast<qint64>(line.size()));
        file_.write("\r\n", 2);
    }
    ++count_;
    return true;
}

bool Recorder::Stop()
{
    if (!file_.isOpen())
        return false;
    file_.close();
    return true;
}
