#include "images/LogViewTail.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Control characters, separators and the document's own marks would break the line up.
QString OneLine(const QByteArray& bytes)
{
    QString text = QString::fromLocal8Bit(bytes);
    if (text.size() > LogViewTail::kMaxLineChars)
        text = text.left(LogViewTail::kMaxLineChars) + QChar(0x2026);
    for (QChar& ch : text) {
        const char16_t c = ch.unicode();
        // U+FDD0 and on are the document's own frame marks.
        if ((c < 0x20 && c != '\t') || c == 0x7F || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || (c >= 0xFDD0 && c <= 0xFDEF) || c >= 0xFFFC)
            ch = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace

void LogViewTail::Attach(QTextEdit* view, const QString& wholeOutput)
{
    view_ = view;
    wholeOutput_ = wholeOutput;
    pending_.clear();
    note_ = false;
    shown_ = 0;
    total_ = 0;
    startsEmpty_ = !view || view->document()->isEmpty();
    startBlock_ = startsEmpty_ ? 0 : view->document()->blockCount();
}

void LogViewTail::Add(const QByteArray& line, bool red)
{
    ++total_;
    pending_.push_back(Line{line, red});
    if (pending_.size() > size_t(kMaxLines))
        pending_.pop_front();
}

QString LogViewTail::Note() const
{
    QString note = QStringLiteral("[%1 earlier lines are not shown here").arg(LeftOut());
    if (!wholeOutput_.isEmpty())
        note += QStringLiteral("; the whole output is in %1").arg(wholeOutput_);
    return note + QLatin1Char(']');
}

void LogViewTail::Show()
{
    if (!view_ || pending_.empty())
        return;
    QTextDocument* document = view_->document();
    QScrollBar* bar = view_->verticalScrollBar();
    const bool atBottom = bar->value() >= bar->maximum();
    QTextCharFormat plain;
    QTextCharFormat red;
    red.setForeground(Qt::red);

    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    for (const Line& line : pending_) {
        const QString text = OneLine(line.text);
        if (!(startsEmpty_ && shown_ == 0 && !note_))
            cursor.insertBlock(QTextBlockFormat(), plain);
        cursor.insertText(text, line.red ? red : plain);
        ++shown_;
    }
    pending_.clear();

    // The oldest of our lines go; the note takes the place of the first line kept. Lines may
    // have been left out before they were ever drawn (more came than the view keeps between
    // two draws): the note is there whenever any line is missing.
    const qint64 room = note_ ? kMaxLines - 1 : kMaxLines;
    if (shown_ > room) {
        const int first = startBlock_ + (note_ ? 1 : 0);
        const qint64 drop = shown_ - room;
        QTextCursor range(document->findBlockByNumber(first));
        range.setPosition(document->findBlockByNumber(first + int(drop)).position(), QTextCursor::KeepAnchor);
        range.removeSelectedText();
        shown_ = room;
    }
    if (!note_ && total_ > shown_) {
        --shown_;
        note_ = true;
    }
    if (note_) {
        QTextCursor noteCursor(document->findBlockByNumber(startBlock_));
        noteCursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        noteCursor.insertText(Note(), plain);
    }
    cursor.endEditBlock();
    if (atBottom)
        bar->setValue(bar->maximum());
}
