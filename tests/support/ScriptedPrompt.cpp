/*
 * Answers the prompts the program raises from queues filled in advance, one queue per kind, and
 * records each question. Message takes the next queued button, else the default, else the lowest
 * offered standard button. MessageWithButtons uses the queue only when its head names an added
 * button. Menu records every entry and triggers the chosen one. File dialogs share one queue, and
 * fonts have their own.
 */
#include "support/ScriptedPrompt.h"

#include <QAction>
#include <QMenu>

bool ScriptedPrompt::MenuSeen::IsEnabled(const QString& entry) const
{
    const int index = entries.indexOf(entry);
    // An entry that is not in the menu counts as disabled.
    return index >= 0 && enabled[index];
}

bool ScriptedPrompt::Saw(const QString& textPart) const
{
    for (const Asked& a : messages_) {
        // Matches the title as well as the text.
        if (a.text.contains(textPart) || a.title.contains(textPart))
            return true;
    }
    return false;
}

QMessageBox::StandardButton ScriptedPrompt::Message(Kind kind, QWidget* parent, const QString& title,
                                                    const QString& text, QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton defaultButton)
{
    messages_.append({kind, title, text, parent, buttons});
    if (!buttons_.isEmpty())
        return buttons_.dequeue().button;
    if (defaultButton != QMessageBox::NoButton)
        return defaultButton;
    // Scans the bits from the lowest up. With Ok | Cancel offered and no default, Ok is returned.
    for (unsigned bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
        if (buttons & bit)
            return static_cast<QMessageBox::StandardButton>(bit);
    }
    return QMessageBox::NoButton;
}

ScriptedPrompt::Choice ScriptedPrompt::MessageWithButtons(Kind kind, QWidget* parent, const QString& title,
                                                          const QString& text,
                                                          QMessageBox::StandardButtons buttons,
                                                          QMessageBox::StandardButton defaultButton,
                                                          const QStringList&)
{
    // A non-negative extra marks an answer for an added button.
    if (!buttons_.isEmpty() && buttons_.head().extra >= 0) {
        messages_.append({kind, title, text, parent, buttons});
        return buttons_.dequeue();
    }
    // Otherwise Message answers and records the question, so it is recorded once.
    return Choice{Message(kind, parent, title, text, buttons, defaultButton), -1};
}

QString ScriptedPrompt::NextFile(const QString& caption, const QString& start)
{
    fileCaptions_.append(caption);
    fileStarts_.append(start);
    // With no path queued the result is empty, as for a cancelled dialog.
    return files_.isEmpty() ? QString() : files_.dequeue();
}

QString ScriptedPrompt::OpenFileName(QWidget*, const QString& caption, const QString& dir, const QString&)
{
    return NextFile(caption, dir);
}

QString ScriptedPrompt::SaveFileName(QWidget*, const QString& caption, const QString& dir, const QString&)
{
    return NextFile(caption, dir);
}

QString ScriptedPrompt::ExistingDirectory(QWidget*, const QString& caption, const QString& dir)
{
    return NextFile(caption, dir);
}

QAction* ScriptedPrompt::Menu(QMenu* menu, const QPoint&)
{
    MenuSeen shown;
    shown.parent = menu->parentWidget();
    QAction* chosen = nullptr;
    // Each menu consumes one queued entry, even if nothing matches it.
    const QString wanted = menuEntries_.isEmpty() ? QString() : menuEntries_.dequeue();
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // "&Open" is compared and recorded as "Open".
        const QString text = action->text().remove(QLatin1Char('&'));
        shown.entries.append(text);
        shown.enabled.append(action->isEnabled());
        // The first enabled entry with the wanted text is chosen; a disabled match is not.
        if (!chosen && !wanted.isEmpty() && text == wanted && action->isEnabled())
            chosen = action;
    }
    menus_.append(shown);
    // As a real menu does: the entry's slots run before the menu returns.
    if (chosen)
        chosen->trigger();
    return chosen;
}

QFont ScriptedPrompt::Font(bool* ok, const QFont& initial, QWidget*)
{
    ++fontDialogs_;
    *ok = !fonts_.isEmpty();
    return *ok ? fonts_.dequeue() : initial;
}
