#pragma once

#include <QFont>
#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QWidget;

namespace platform {

// Every message box, file dialog, context menu and font dialog of the programs goes through
// here, so tests can answer them with a script instead of a person.
class Prompt
{
public:
    enum class Kind { Information, Warning, Critical, Question };

    // The answer to a box with added buttons: a standard button, or the index of an added one.
    struct Choice
    {
        QMessageBox::StandardButton button = QMessageBox::NoButton;
        int extra = -1;
    };

    virtual ~Prompt() = default;

    virtual QMessageBox::StandardButton Message(Kind kind, QWidget* parent, const QString& title,
                                                const QString& text, QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton);
    // A box with standard buttons and, after them, added buttons of the no role.
    virtual Choice MessageWithButtons(Kind kind, QWidget* parent, const QString& title, const QString& text,
                                      QMessageBox::StandardButtons buttons,
                                      QMessageBox::StandardButton defaultButton,
                                      const QStringList& extraButtons);
    virtual QString OpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter);
    virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter);
    virtual QString ExistingDirectory(QWidget* parent, const QString& caption, const QString& dir);
    // Runs a context menu at pos; the chosen action (whose triggered() has run) or nullptr.
    virtual QAction* Menu(QMenu* menu, const QPoint& pos);
    // The standard font dialog; *ok is false (and initial comes back) when it is cancelled.
    virtual QFont Font(bool* ok, const QFont& initial, QWidget* parent);

    // The prompt in use: the one installed last, or the real dialogs.
    static Prompt& Current();
    // Installs a replacement (not owned); nullptr restores the real dialogs.
    static void Install(Prompt* prompt);
};

// Shorthands with QMessageBox's defaults.
QMessageBox::StandardButton Information(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton Warning(QWidget* parent, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton Critical(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                     QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton Question(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Yes |
                                                                            QMessageBox::No,
                                     QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

} // namespace platform
