#include "qtlib/LogPane.h"

#include <QTextEdit>

namespace morvel_gui_qtlib {

void LogPane::Set(QTextEdit* log, const QString& text)
{
    log_ = log;
    replace_ = true;
    text_ = text;
    appended_.clear();
    WriteOrWait();
}

void LogPane::Append(QTextEdit* log, const QString& text)
{
    log_ = log;
    appended_.append(text);
    WriteOrWait();
}

void LogPane::WriteOrWait()
{
    // The first text of a frame is written at once, so it is painted with the view's change
    // of the same line; later ones wait for the frame's end.
    if (pacer_.TryNow())
        Write();
}

void LogPane::Clear(QTextEdit* log)
{
    replace_ = false;
    text_.clear();
    appended_.clear();
    if (log)
        log->clear();
}

void LogPane::Write()
{
    const bool replace = replace_;
    replace_ = false;
    const QStringList appended = std::move(appended_);
    appended_.clear();
    if (!log_)
        return;
    if (replace)
        log_->setText(text_);
    for (const QString& line : appended)
        log_->append(line);
}

} // namespace morvel_gui_qtlib
