#pragma once

#include <QString>

class QTextEdit;

namespace morvel_gui {

// Paragraph helpers for the downloader's text views.

// A new paragraph holding text as it stands (never taken as markup).
void AppendPlain(QTextEdit* view, const QString& text);
// A new paragraph from an HTML fragment.
void AppendHtml(QTextEdit* view, const QString& html);
// Adds text at the end of the last paragraph.
void AppendToLastParagraph(QTextEdit* view, const QString& text);
// Moves the view's text cursor to the end of the document.
void MoveToEnd(QTextEdit* view);
// "<font color = red>" + text + "</font>".
QString Red(const QString& text);

} // namespace morvel_gui
