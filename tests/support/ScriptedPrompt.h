#pragma once

#include "platform/Prompt.h"

#include <QList>
#include <QQueue>
#include <QString>

// Answers message boxes, file dialogs, context menus and the font dialog from a script and
// remembers what was asked. Installed for its lifetime. A question with no scripted answer
// gets the default button (or the first of the offered ones); a file dialog with none gets "";
// a menu with none is dismissed; a font dialog with none is cancelled.
class ScriptedPrompt : public platform::Prompt
{
public:
    struct Asked
    {
        Kind kind;
        QString title;
        QString text;
        QWidget* parent = nullptr;
        QMessageBox::StandardButtons buttons;
    };

    // A context menu as it was offered: its entries (without "&") and which were enabled.
    struct MenuSeen
    {
        QStringList entries;
        QList<bool> enabled;
        QWidget* parent = nullptr;
        bool IsEnabled(const QString& entry) const;
    };

    ScriptedPrompt() { Install(this); }
    ~ScriptedPrompt() override { Install(nullptr); }

    void AnswerButton(QMessageBox::StandardButton b) { buttons_.enqueue(Choice{b, -1}); }
    // Answers a box with added buttons by pressing the added button of this index.
    void AnswerExtraButton(int index) { buttons_.enqueue(Choice{QMessageBox::NoButton, index}); }
    void AnswerFile(const QString& path) { files_.enqueue(path); }
    // Picks the entry of this text in the next menu; an absent or disabled entry picks nothing.
    void AnswerMenu(const QString& entry) { menuEntries_.enqueue(entry); }
    void AnswerFont(const QFont& font) { fonts_.enqueue(font); }

    const QList<Asked>& Messages() const { return messages_; }
    const QStringList& FileCaptions() const { return fileCaptions_; }
    const QList<MenuSeen>& Menus() const { return menus_; }
    int FontDialogs() const { return fontDialogs_; }
    // The folder or file each file dialog started at.
    const QStringList& FileStarts() const { return fileStarts_; }
    bool Saw(const QString& textPart) const;

    QMessageBox::StandardButton Message(Kind kind, QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;
    Choice MessageWithButtons(Kind kind, QWidget* parent, const QString& title, const QString& text,
                              QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                              const QStringList& extraButtons) override;
    QString OpenFileName(QWidget*, const QString& caption, const QString& dir, const QString&) override;
    QString SaveFileName(QWidget*, const QString& caption, const QString& dir, const QString&) override;
    QString ExistingDirectory(QWidget*, const QString& caption, const QString& dir) override;
    QAction* Menu(QMenu* menu, const QPoint& pos) override;
    QFont Font(bool* ok, const QFont& initial, QWidget* parent) override;

private:
    QString NextFile(const QString& caption, const QString& start);

    QQueue<Choice> buttons_;
    QQueue<QString> files_;
    QList<Asked> messages_;
    QStringList fileCaptions_;
    QQueue<QString> menuEntries_;
    QList<MenuSeen> menus_;
    QQueue<QFont> fonts_;
    int fontDialogs_ = 0;
    QStringList fileStarts_;
};
