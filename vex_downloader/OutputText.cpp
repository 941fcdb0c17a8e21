/*
 * Adds text to the end of an output view. AppendPlain and AppendHtml start a new paragraph unless
 * the view is empty, while AppendToLastParagraph continues the last one. Inserts use cursors of
 * their own, so the view's cursor stays where it was until MoveToEnd is called.
 */
#include "OutputText.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace morvel_gui {

void AppendPlain(QTextEdit* view, const QString& text)
{
    QTextCursor cursor(view->document());
    cursor.movePosition(QTextCursor::End);
    // An empty view gets no leading blank paragraph.
    if (!view->document()->isEmpty())
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(text, QTextCharFormat());
}

void AppendHtml(QTextEdit* view, const QString& html)
{
    // append() is used only when Qt detects rich text; other text takes the manual path below.
    if (Qt::mightBeRichText(html)) {
        view->append(html);
        return;
    }
    // Markup that does not open with a tag would be shown as text by append().
    QTextCursor cursor(view->document());
    cursor.movePosition(QTextCursor::End);
    if (!view->document()->isEmpty())
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertHtml(html);
}

void AppendToLastParagraph(QTextEdit* view, const QString& text)
{
    QTextCursor cursor(view->document());
    cursor.movePosition(QTextCursor::End);
    // No new paragraph is started, so the text joins the last line.
    cursor.insertText(text, QTextCharFormat());
}

void MoveToEnd(QTextEdit* view)
{
    // Moves the view's own cursor; the inserts above used separate cursors and left it in place.
    QTextCursor cursor = view->textCursor();
    cursor.movePosition(QTextCursor::End);
    view->setTextCursor(cursor);
}

QString Red(const QString& text)
{
    // Wraps text in a font tag that the HTML append path renders in red.
    return QStringLiteral("<font color = red>") + text + QStringLiteral("</font>");
}

} // namespace morvel_gui
