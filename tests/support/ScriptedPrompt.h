#pragma once

#include "platform/Prompt.h"

#include <QList>
#include <QQueue>
#include <QString>

// Answers message boxes and file dialogs from a script and remembers what was asked.
// Installed for its lifetime. A question with no scripted answer gets the default
// button (or the first of the offered ones); a file dialog with none gets "".
class ScriptedPrompt : public platform::Prompt
{
public:
    struct Asked
    {
        Kind kind;
        QString title;
        QString text;
    };

    ScriptedPrompt() { Install(this); }
    ~ScriptedPrompt() override { Install(nullptr); }

    void AnswerButton(QMessageBox::StandardButton b) { buttons_.enqueue(Choice{b, -1}); }
    // Answers a box with added buttons by pressing the added button of this index.
    void AnswerExtraButton(int index) { buttons_.enqueue(Choice{QMessageBox::NoButton, index}); }
    void AnswerFile(const QString& path) { files_.enqueue(path); }

    const QList<Asked>& Messages() const { return messages_; }
    const QStringList& FileCaptions() const { return fileCaptions_; }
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

private:
    QString NextFile(const QString& caption, const QString& start);

    QQueue<Choice> buttons_;
    QQueue<QString> files_;
    QList<Asked> messages_;
    QStringList fileCaptions_;
    QStringList fileStarts_;
};
