#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <deque>

class QTextEdit;

// Shows the end of a long output in a text view: at most kMaxLines lines of at most
// kMaxLineChars characters each (about 1 MB), under a first line that says how many earlier
// lines were left out and where the whole output is. Lines are collected as they come and
// drawn in batches, so a flood of output costs the view only its last lines.
class LogViewTail
{
public:
    static constexpr int kMaxLines = 2000;
    static constexpr int kMaxLineChars = 500;

    // Our lines go below whatever the view holds now. wholeOutput may be empty.
    void Attach(QTextEdit* view, const QString& wholeOutput);
    void Add(const QByteArray& line, bool red);
    // Draws the lines collected since the last call.
    void Show();
    bool HasPending() const { return !pending_.empty(); }
    // Lines the view no longer holds (or never got).
    qint64 LeftOut() const { return total_ - shown_ - qint64(pending_.size()); }

private:
    struct Line
    {
        QByteArray text;
        bool red;
    };

    QString Note() const;

    QPointer<QTextEdit> view_;
    QString wholeOutput_;
    int startBlock_ = 0; // our first block in the view (the note once there is one)
    bool startsEmpty_ = true;
    bool note_ = false;
    qint64 shown_ = 0;
    qint64 total_ = 0;
    std::deque<Line> pending_;
};
