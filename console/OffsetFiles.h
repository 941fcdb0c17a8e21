#pragma once

class QAction;
class QWidget;

namespace morvel_gui {
class WindowImp;
}

// Segment and offset files: a segment text is written into the chosen files; an offset
// file ("X" and "Y" lines of numbers) fills the view interface's offset lists.
class OffsetFiles
{
public:
    // Nothing is owned; view holds the settings store and the offset lists.
    OffsetFiles(QWidget* window, morvel_gui::WindowImp* view, QAction* segment, QAction* saveOffset,
                QAction* loadOffset);

    void StartRecordSegment(bool on);
    void SaveOffset(bool on);
    void RecordSegment(const char* text);
    void LoadOffset(bool on);
    // Forgets chosen files, as after closing the port.
    void Reset();

    bool SegmentPending() const { return segmentPending_; }
    bool OffsetPending() const { return offsetPending_; }

private:
    void ClearOffsets();

    QWidget* window_;
    morvel_gui::WindowImp* view_;
    QAction* segment_;
    QAction* saveOffset_;
    QAction* loadOffset_;
    bool segmentPending_ = false;
    bool offsetPending_ = false;
};
