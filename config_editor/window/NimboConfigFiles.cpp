// File actions once a document is open: save, save as, reload, open and the external tools.
#include "config_editor/dialogs/GenerateMrv.h"
#include "config_editor/form/NimboConfigForm.h"
#include "config_editor/model/ButtonTemplateMerger.h"
#include "config_editor/model/FormCells.h"
#include "config_editor/window/NimboConfig.h"
#include "config_editor/window/SaveQuestions.h"
#include "config_editor/window/UrlOpener.h"
#include "platform/AtomicWrite.h"
#include "platform/Prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool NimboConfig::AskSaveFirst(const QString& text, QMessageBox::StandardButtons buttons,
                               QMessageBox::StandardButton defaultButton, QMessageBox::StandardButton* answer)
{
    *answer = platform::Warning(this, QStringLiteral("Warning"), text, buttons, defaultButton);
    return *answer != QMessageBox::Cancel;
}

void NimboConfig::ResetCurrentCells()
{
    for (QTableWidget* table :
         {ui->tablepinX, ui->tablepinY, ui->tableXMethod, ui->tableYMethod, ui->tableXWater, ui->tableYWater,
          ui->tableWidgetEEPRom, ui->tableWidgetPattern, ui->tableWidgetButtonConnection,
          ui->tableWidgetButtonOption, ui->tableWidgetButtonEeprom}) {
        // Moving the current cell closes an open editor and writes its text into the item.
        QTableWidgetItem* current = table->currentItem();
        if (table->rowCount() == 0 || table->columnCount() == 0)
            continue;
        table->setCurrentCell(0, 0);
        table->setCurrentItem(current);
    }
}

void NimboConfig::RemoveInvalidButtonSettings()
{
    bool ok = false;
    int count = ui->labelButtonNumber->text().toInt(&ok, 10);
    if (!ok)
        count = 0;
    if (unavailableButtonPins.isEmpty())
        return;
    ui->listWidget->setCurrentRow(7);
    const QMessageBox::StandardButton answer = platform::Warning(
        this, QStringLiteral("Warning"),
        QStringLiteral("Invalid button setting will be removed automatically. Do you want to proceed?"),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    QTableWidget* table = ui->tableWidgetButtonConnection;
    for (const QString& name : unavailableButtonPins) {
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem* header = table->horizontalHeaderItem(column);
            if (!header || header->text() != name)
                continue;
            if (!morvel_gui::IsCoverId(morvel_gui::CellText(table, 0, column)))
                --count;
            table->removeColumn(column);
            MarkModified();
            break;
        }
    }
    ui->labelButtonNumber->setText(QString::number(count));
}

bool NimboConfig::SaveTreeAs(const QString& path)
{
    StampRevisionDate();
    CollectPages();
    QString problem;
    if (tree->Save(path, &problem))
        return true;
    SaveFailed(QStringLiteral("Save the xml file failed!"), problem);
    return false;
}

bool NimboConfig::CopyFileOver(const QString& from, const QString& to)
{
    const QFileInfo source(from);
    const QFileInfo target(to);
    // Onto itself: the file is already there; the reload that follows is all that is left.
    if (target.exists() && source.exists() && source.canonicalFilePath() == target.canonicalFilePath())
        return true;
    // The document may have been replaced by anything since it was loaded.
    QString problem;
    if (platform::CopyFileAtomically(from, to, ButtonTemplateMerger::MaxFileSize, &problem))
        return true;
    SaveFailed(QStringLiteral("Save the xml file failed!"), problem);
    return false;
}

bool NimboConfig::SaveFile()
{
    ResetCurrentCells();
    const QString last = LastFile();
    RemoveInvalidButtonSettings();
    if (!modified_ || last.isEmpty() || !tree)
        return true;
    StampRevisionDate();
    CollectPages();
    QString problem;
    if (tree->Save(last, &problem))
        return true;
    SaveFailed(QStringLiteral("Save fail..."), problem);
    return false;
}

void NimboConfig::SaveFailed(const QString& text, const QString& problem)
{
    // The box's first line stays plain text, so a name in the reason never reads as markup.
    platform::Warning(this, QStringLiteral("Error"),
                      problem.isEmpty() ? text : text + QLatin1Char('\n') + problem);
}

void NimboConfig::CollectPages()
{
    // The pin tables' slots stay connected: emptying the hidden pin columns recounts the axes,
    // so the saved counts are those of the pins the document keeps.
    tree->Collect(ui.get());
}

void NimboConfig::Save()
{
    ResetCurrentCells();
    const QString last = LastFile();
    RemoveInvalidButtonSettings();
    if (!modified_) {
        OpenFile(last);
        return;
    }
    if (!last.isEmpty() && tree && SaveTreeAs(last))
        OpenFile(last);
}

void NimboConfig::SaveAs()
{
    ResetCurrentCells();
    const QString last = LastFile();
    RemoveInvalidButtonSettings();
    const QString name = platform::Prompt::Current().SaveFileName(this, tr("Save As Document"), last,
                                                                  tr("Document files(*.xml);;"));
    if (name.isEmpty())
        return;
    if (!modified_) {
        if (CopyFileOver(last, name))
            OpenFile(name);
        return;
    }
    if (tree && SaveTreeAs(name))
        OpenFile(name);
}

void NimboConfig::Reload()
{
    const QString last = LastFile();
    ResetCurrentCells();
    if (!modified_) {
        OpenFile(last);
        return;
    }
    QMessageBox::StandardButton answer;
    if (!AskSaveFirst(save_questions::SaveItFirst(last),
                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Discard,
                      &answer))
        return;
    if (answer == QMessageBox::Save) {
        if (tree && SaveTreeAs(last))
            OpenFile(last);
    } else {
        OpenFile(last);
    }
}

void NimboConfig::Open()
{
    const QString last = LastFile();
    ResetCurrentCells();
    if (modified_) {
        QMessageBox::StandardButton answer;
        if (!AskSaveFirst(save_questions::SaveItFirst(last),
                          QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                          QMessageBox::Discard, &answer))
            return;
        // The edits are not given up for another document when they could not be written.
        if (answer == QMessageBox::Save && !SaveFile())
            return;
    }
    OpenFile(platform::Prompt::Current().OpenFileName(this, tr("Open Document"), last,
                                                      tr("Document files(*.xml);;")));
}

bool NimboConfig::OpenExternally(const QString& program)
{
    ResetCurrentCells();
    if (modified_) {
        QMessageBox::StandardButton answer;
        if (!AskSaveFirst(save_questions::SaveFirst(LastFile()),
                          QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                          QMessageBox::Discard, &answer))
            return false;
        if (answer == QMessageBox::Save)
            Save();
        else if (!OpenFile(LastFile()))
            return false;
    }
    const QString last = LastFile();
    if (last.isEmpty())
        return false;
    // The desktop picks the program for the file; the editor does not wait for it.
    const QString path = QFileInfo(last).absoluteFilePath();
    if (url_opener::Open(QUrl::fromLocalFile(path)))
        return true;
    platform::Warning(
        this, QStringLiteral("Error"),
        QStringLiteral("The %1 for %2 could not be started: the desktop has no program to open it.")
            .arg(program, QDir::toNativeSeparators(path)));
    return false;
}

void NimboConfig::OpenFileWithEdit()
{
    OpenExternally(QStringLiteral("text editor"));
}

void NimboConfig::OpenFileWithBrowser()
{
    OpenExternally(QStringLiteral("browser"));
}

void NimboConfig::Generate()
{
    ResetCurrentCells();
    // Without a document the dialog still builds an image from any document its Browse picks.
    if (modified_) {
        QMessageBox::StandardButton answer;
        if (!AskSaveFirst(save_questions::SaveFirst(LastFile()), QMessageBox::Save | QMessageBox::Cancel,
                          QMessageBox::Cancel, &answer))
            return;
        // A failed save or reload has been reported already; the dialog opens all the same and
        // shows the file it would build from.
        Save();
    }
    morvel_gui::GenerateMrv dialog(ui->labelxmlFileName->text(), settings.get());
    dialog.exec();
}
