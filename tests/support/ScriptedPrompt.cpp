#include "support/ScriptedPrompt.h"

#include <QAction>
#include <QMenu>

bool ScriptedPrompt::Saw(const QString& textPart) const
{
    for (const Asked& a : messages_) {
        if (a.text.contains(textPart) || a.title.contains(textPart))
            return true;
    }
    return false;
}

QMessageBox::StandardButton ScriptedPrompt::Message(Kind kind, QWidget*, const QString& title,
                                                    const QString& text, QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton defaultButton)
{
    messages_.append({kind, title, text});
    if (!buttons_.isEmpty())
        return buttons_.dequeue().button;
    if (defaultButton != QMessageBox::NoButton)
        return defaultButton;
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
    if (!buttons_.isEmpty() && buttons_.head().extra >= 0) {
        messages_.append({kind, title, text});
        return buttons_.dequeue();
    }
    return Choice{Message(kind, parent, title, text, buttons, defaultButton), -1};
}

QString ScriptedPrompt::NextFile(const QString& caption)
{
    fileCaptions_.append(caption);
    return files_.isEmpty() ? QString() : files_.dequeue();
}

QString ScriptedPrompt::OpenFileName(QWidget*, const QString& caption, const QString&, const QString&)
{
    return NextFile(caption);
}

QString ScriptedPrompt::SaveFileName(QWidget*, const QString& caption, const QString&, const QString&)
{
    return NextFile(caption);
}

QString ScriptedPrompt::ExistingDirectory(QWidget*, const QString& caption, const QString&)
{
    return NextFile(caption);
}

QAction* ScriptedPrompt::Menu(QMenu* menu, const QPoint&)
{
    MenuSeen seen;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        seen.entries.append(action->text());
        seen.enabled.append(action->isEnabled());
    }
    menus_.append(seen);
    if (menuEntries_.isEmpty())
        return nullptr;
    const QString wanted = menuEntries_.dequeue();
    for (QAction* action : menu->actions()) {
        // A person cannot choose a disabled entry either.
        if (action->text() == wanted && action->isEnabled()) {
            action->trigger();
            return action;
        }
    }
    return nullptr;
}
