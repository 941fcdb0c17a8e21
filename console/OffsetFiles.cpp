/*
 * Handles the segment and offset actions on behalf of the window. Choosing a save file stores its
 * path in the settings and arms a pending flag, and the next RecordSegment text is written to each
 * armed file, which is then disarmed. LoadOffset reads an X line and a Y line of integers and
 * appends them to the view's offset lists, and unchecking or a failed load clears both lists.
 * Reset disarms both saves, so a text that arrives afterwards is written nowhere.
 */
#include "console/OffsetFiles.h"

#include "platform/Prompt.h"
#include "platform/UserFile.h"
#include "state/SettingsKeys.h"
#include "state/TextHelpers.h"
#include "state/WindowImp.h"

#include <boost/regex.hpp>

#include <QAction>
#include <QFile>
#include <QSaveFile>

namespace {
// Filter for the segment and offset dialogs, with text files listed first.
const char kFilter[] = "Pattern files(*.txt);;All files(*.*)";

// The stored file, or the current folder.
QString StartAt(const Settings& settings, const char* key)
{
    ConfigParameter stored;
    return settings.Find(key, stored) ? QString::fromLocal8Bit(stored.Value().c_str()) : QString();
}

// Paths are stored in the local 8-bit encoding that StartAt and WriteText decode.
void Store(Settings& settings, const char* key, const QString& path)
{
    settings.InsertOrReplace(ConfigParameter(key, path.toLocal8Bit().toStdString()));
}

// Replaces the file's contents with text; an old file survives a failed write.
void WriteText(const Settings& settings, const char* key, const char* text)
{
    // When the key is missing or the file cannot be opened, nothing is written and the caller is
    // not told.
    ConfigParameter stored;
    if (!settings.Find(key, stored))
        return;
    QSaveFile file(QString::fromLocal8Bit(stored.Value().c_str()));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(text);
    // Without commit the save file is discarded, so the old contents stay.
    file.commit();
}

// Two lines of one number per electrode: far below this.
constexpr qint64 kMaxOffsetFileBytes = 256 * 1024;

// The next line without its line end; empty at the end of the file or when it is refused.
std::string LineOf(platform::UserFile& file)
{
    // Each call may read up to the whole size limit for a single line.
    std::string line;
    if (!file.ReadLine(line, size_t(kMaxOffsetFileBytes)))
        return std::string();
    // Removes Windows line ends, so "X1,2\r" becomes "X1,2" for the patterns below.
    while (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}
} // namespace

// Stores the pointers only, so the window, the view and the three actions must outlive this
// object.
OffsetFiles::OffsetFiles(QWidget* window, morvel_gui::WindowImp* view, QAction* segment, QAction* saveOffset,
                         QAction* loadOffset)
    : window_(window), view_(view), segment_(segment), saveOffset_(saveOffset), loadOffset_(loadOffset)
{
}

void OffsetFiles::StartRecordSegment(bool on)
{
    if (!on)
        return;
    const QString path = platform::Prompt::Current().SaveFileName(
        window_, QStringLiteral("Select record File..."), StartAt(view_->settings, keys::kSegmentFile),
        QString::fromLatin1(kFilter));
    // A cancelled dialog unchecks the action and leaves any earlier pending choice as it was.
    if (path.isEmpty()) {
        segment_->setChecked(false);
        return;
    }
    Store(view_->settings, keys::kSegmentFile, path);
    // Armed until the next RecordSegment, which writes the file and unchecks the action.
    segmentPending_ = true;
    segment_->setChecked(true);
}

void OffsetFiles::SaveOffset(bool on)
{
    if (!on)
        return;
    const QString path = platform::Prompt::Current().SaveFileName(
        window_, QStringLiteral("Select offset File..."), QString(), QString::fromLatin1(kFilter));
    if (path.isEmpty()) {
        saveOffset_->setChecked(false);
        return;
    }
    Store(view_->settings, keys::kOffsetFile, path);
    offsetPending_ = true;
    saveOffset_->setChecked(true);
}

void OffsetFiles::RecordSegment(const char* text)
{
    // Both armed files get the same text, the offset file first, and each is disarmed after a
    // single write.
    if (offsetPending_) {
        WriteText(view_->settings, keys::kOffsetFile, text);
        saveOffset_->setChecked(false);
        offsetPending_ = false;
    }
    if (segmentPending_) {
        WriteText(view_->settings, keys::kSegmentFile, text);
        segment_->setChecked(false);
        segmentPending_ = false;
    }
}

void OffsetFiles::LoadOffset(bool on)
{
    // Unchecking the load action clears the loaded offsets instead of reading a file.
    if (!on) {
        ClearOffsets();
        return;
    }
    const QString path = platform::Prompt::Current().OpenFileName(
        window_, QStringLiteral("Select offset File..."), StartAt(view_->settings, keys::kOffsetFile),
        QString::fromLatin1(kFilter));
    if (path.isEmpty()) {
        ClearOffsets();
        loadOffset_->setChecked(false);
        return;
    }
    // A FIFO would hold the window, a device never end a line.
    platform::UserFile file;
    file.Open(path, kMaxOffsetFileBytes);
    const std::string xLine = LineOf(file);
    const std::string yLine = LineOf(file);

    // The patterns are built once and shared by later loads. The search is not anchored, so
    // "X-3,4,5" matches, and so does a line with text before the X.
    static const boost::regex xPattern("X(-?\\d+,?)+");
    static const boost::regex yPattern("Y(-?\\d+,?)+");
    static const boost::regex number("(-?\\d+)");
    std::vector<int> xs, ys;
    // Both lines must match and both must parse; any failure clears both lists rather than loading
    // one axis.
    const bool read = boost::regex_search(xLine, xPattern) && boost::regex_search(yLine, yPattern) &&
                      ParseIntegers(xLine, xs, number) && ParseIntegers(yLine, ys, number);
    if (!read) {
        ClearOffsets();
        loadOffset_->setChecked(false);
        return;
    }
    Store(view_->settings, keys::kOffsetFile, path);
    // The values are appended, so a second load without unchecking in between adds to the lists
    // already held.
    view_->xOffsets.insert(view_->xOffsets.end(), xs.begin(), xs.end());
    view_->yOffsets.insert(view_->yOffsets.end(), ys.begin(), ys.end());
    loadOffset_->setChecked(true);
}

void OffsetFiles::Reset()
{
    segment_->setChecked(false);
    saveOffset_->setChecked(false);
    segmentPending_ = false;
    offsetPending_ = false;
}

void OffsetFiles::ClearOffsets()
{
    view_->xOffsets.clear();
    view_->yOffsets.clear();
}
