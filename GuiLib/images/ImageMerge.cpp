#include "images/ImageMerge.h"

#include "images/DeviceImages.h"
#include "images/SlaveImages.h"
#include "platform/AtomicWrite.h"
#include "platform/UserFile.h"

#include <QByteArray>
#include <QFile>
#include <QList>

namespace morvel_gui {

namespace {
// The file's lines without their line ends (CR LF read as LF); false when it is no image file
// (no regular file, larger than an image may be) or cannot be read.
bool ReadLines(const char* path, QList<QByteArray>* lines)
{
    QByteArray bytes;
    if (platform::ReadUserFile(QFile::decodeName(path), kMaxImageFileBytes, &bytes) !=
        platform::UserFile::Status::Ok)
        return false;
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.isEmpty())
        return true;
    *lines = bytes.split('\n');
    for (QByteArray& line : *lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return true;
}
} // namespace

bool MergeImageFiles(const char* firstPath, const char* secondPath, const char* outputPath)
{
    QList<QByteArray> first;
    QList<QByteArray> second;
    if (!ReadLines(firstPath, &first) || !ReadLines(secondPath, &second))
        return false;

    // The first image stops at its end line, which the reader would take for the end of the whole
    // merged file; an image without one keeps every page.
    SlaveImages reader;
    QByteArray merged;
    for (const QByteArray& line : first) {
        if (reader.IsImageEnd(line.constData()))
            break;
        merged += line + '\n';
    }
    for (const QByteArray& line : second)
        merged += line + '\n';

    return platform::WriteFileAtomically(QFile::decodeName(outputPath), merged);
}

} // namespace morvel_gui
