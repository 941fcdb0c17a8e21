#pragma once

#include "qtlib/FramePacer.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class QTextEdit;

namespace morvel_gui_qtlib {

// The log view as the states write it: every text is taken at once, the view is rewritten at
// most once per display frame. A replaced text drops what was appended before it, so only
// the latest text and the lines appended after it reach the view.
class LogPane
{
public:
    void Set(QTextEdit* log, const QString& text);
    void Append(QTextEdit* log, const QString& text);
    void Clear(QTextEdit* log);
    // Writes what waits into the view now.
    void Flush() { pacer_.Flush(); }
    bool Pending() const { return pacer_.Pending(); }

private:
    void WriteOrWait();
    void Write();

    QPointer<QTextEdit> log_;
    bool replace_ = false;
    QString text_;
    QStringList appended_;
    FramePacer pacer_{[this] { Write(); }};
};

} // namespace morvel_gui_qtlib
