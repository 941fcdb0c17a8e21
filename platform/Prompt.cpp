/*
 * Shows every prompt with the standard Qt dialogs unless a replacement has been installed. The
 * free Information, Warning, Critical and Question functions go through Current, so a Prompt
 * subclass that overrides Message answers them instead. Install keeps only a pointer, so a
 * replacement must outlive its installation or be uninstalled with nullptr.
 */
#include "platform/Prompt.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFontDialog>
#include <QMenu>
#include <QPushButton>

namespace platform {

namespace {
// Holds the replacement set by Install; it is not owned, and Current reads it on every call.
Prompt* g_installed = nullptr;
} // namespace

QMessageBox::StandardButton Prompt::Message(Kind kind, QWidget* parent, const QString& title,
                                            const QString& text, QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton)
{
    switch (kind) {
    case Kind::Information:
        return QMessageBox::information(parent, title, text, buttons, defaultButton);
    case Kind::Warning:
        return QMessageBox::warning(parent, title, text, buttons, defaultButton);
    case Kind::Critical:
        return QMessageBox::critical(parent, title, text, buttons, defaultButton);
    case Kind::Question:
        return QMessageBox::question(parent, title, text, buttons, defaultButton);
    }
    // This is reached only for a kind value outside the four enumerators, and gives no button.
    return QMessageBox::NoButton;
}

Prompt::Choice Prompt::MessageWithButtons(Kind kind, QWidget* parent, const QString& title,
                                          const QString& text, QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton,
                                          const QStringList& extraButtons)
{
    // The array is indexed by the Kind's integer value, so its order must match the enum:
    // Information 0, Warning 1, Critical 2, Question 3.
    static const QMessageBox::Icon icons[] = {QMessageBox::Information, QMessageBox::Warning,
                                              QMessageBox::Critical, QMessageBox::Question};
    QMessageBox box(icons[static_cast<int>(kind)], title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    QList<QAbstractButton*> added;
    for (const QString& label : extraButtons)
        added.append(static_cast<QAbstractButton*>(box.addButton(label, QMessageBox::NoRole)));
    box.exec();
    Choice choice;
    // The clicked button is looked up among the added ones first. For example, with extraButtons
    // {"Later", "Skip"}, a click on Skip gives extra 1 and button NoButton, while a standard
    // button gives its own value and extra -1.
    const int index = added.indexOf(box.clickedButton());
    if (index >= 0)
        choice.extra = index;
    else
        choice.button = box.standardButton(box.clickedButton());
    return choice;
}

QString Prompt::OpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                             const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString Prompt::SaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                             const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString Prompt::ExistingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

QAction* Prompt::Menu(QMenu* menu, const QPoint& pos)
{
    // exec blocks until the menu closes, and returns the triggered action or nullptr.
    return menu->exec(pos);
}

QFont Prompt::Font(bool* ok, const QFont& initial, QWidget* parent)
{
    return QFontDialog::getFont(ok, initial, parent);
}

Prompt& Prompt::Current()
{
    // This real prompt is built on the first call and used whenever no replacement is installed.
    static Prompt real;
    return g_installed ? *g_installed : real;
}

void Prompt::Install(Prompt* prompt)
{
    g_installed = prompt;
}

QMessageBox::StandardButton Information(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    // Each shorthand passes its kind to Current's Message, so an installed replacement can tell
    // the four apart and answer without a dialog.
    return Prompt::Current().Message(Prompt::Kind::Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton Warning(QWidget* parent, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton)
{
    return Prompt::Current().Message(Prompt::Kind::Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton Critical(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton)
{
    return Prompt::Current().Message(Prompt::Kind::Critical, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton Question(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton)
{
    return Prompt::Current().Message(Prompt::Kind::Question, parent, title, text, buttons, defaultButton);
}

} // namespace platform
