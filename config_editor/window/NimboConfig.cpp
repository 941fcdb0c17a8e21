/*
 * Builds the main window, opens the remembered document or asks for one, and guards unsaved edits
 * on each way out. The constructor resets all pages and takes the title from the IC solution in
 * conf.ini. It runs the preferences dialog when no environment is set and schedules the first load
 * through a timer. Every change slot leads to MarkModified, which keeps its own flag and appends
 * '*' to the stored plain title; SetTitle clears that flag. Exit, closeEvent and Settings ask to
 * save while the flag is set. conf.ini is deleted when the editor closes with no last file
 * recorded.
 */
#include "config_editor/window/NimboConfig.h"
#include "config_editor/window/SaveQuestions.h"

#include "config_editor/dialogs/AboutDialog.h"
#include "config_editor/dialogs/EpromMakePath.h"
#include "config_editor/form/NimboConfigForm.h"
#include "config_editor/form/NimboConfigResources.h"
#include "config_editor/window/TypeCodes.h"
#include "images/ConfSettings.h"
#include "platform/Prompt.h"

#include <QCloseEvent>
#include <QDate>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTimer>

namespace {
// conf_keys names are plain Latin-1 C strings.
QString Key(const char* name)
{
    return QString::fromLatin1(name);
}
} // namespace

NimboConfig::NimboConfig(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), ui(new Ui::NimboConfigClass), documentFactory_(MakeConfigurationDocument)
{
    InitNimboConfigResources();
    ui->setupUi(this);
    loading = true;
    documentLoaded = false;
    waterCommandShown = false;
    // settings is opened here, before anything below reads conf.ini.
    settings.reset(new QSettings(morvel_gui::ConfFilePath(), QSettings::IniFormat));

    ResetAllPages();

    // Any solution that IsNimboD rejects gets the NimboC title.
    const bool nimboD = type_codes::IsNimboD(settings->value(Key(conf_keys::kNimboSolution)).toString());
    baseTitle =
        nimboD ? QStringLiteral("Nimbo Config for NimboD") : QStringLiteral("Nimbo Config for NimboC");
    SetTitle(baseTitle);

    // An empty environment value means preferences were never set, so the dialog runs modally
    // inside the constructor.
    if (settings->value(Key(conf_keys::kMorvelEnvironment)).toString().isEmpty()) {
        EpromMakePath preferences(settings.get());
        preferences.exec();
        // Shown from the next reset or load on.
        baseTitle =
            QStringLiteral("Nimbo Config for ") + settings->value(Key(conf_keys::kNimboSolution)).toString();
    }

    // Deferring the first load by 300 ms lets construction finish before InitReadFile's dialogs,
    // or its close(), run from the event loop.
    QTimer::singleShot(300, this, &NimboConfig::InitReadFile);

    ui->tableXWater->setRowHidden(4, true);
    ui->tableYWater->setRowHidden(4, true);
    // Routes the EEPROM table's events through eventFilter.
    ui->tableWidgetEEPRom->installEventFilter(this);

    // A hidden action is hidden in every widget it belongs to, including the toolbar it is added
    // to below.
    for (QAction* action :
         {ui->actionRecent_Files, ui->actionUndo, ui->actionRedo, ui->actionCut, ui->actionCopy,
          ui->actionPaste, ui->actionLanguage, ui->actionLoad_Updater, ui->actionNimbo_Tune,
          ui->actionContents, ui->actionIndex, ui->actionContext_Help, ui->actionFont_Size})
        action->setVisible(false);
    ui->listWidget->setRowHidden(1, true);
    for (QWidget* widget :
         {static_cast<QWidget*>(ui->label_51), static_cast<QWidget*>(ui->label_52),
          static_cast<QWidget*>(ui->label_53), static_cast<QWidget*>(ui->label_55),
          static_cast<QWidget*>(ui->label_56), static_cast<QWidget*>(ui->label_57),
          static_cast<QWidget*>(ui->lineEditTPSupplierName), static_cast<QWidget*>(ui->comboBoxFingerNumber),
          static_cast<QWidget*>(ui->comboBoxFWVersion), static_cast<QWidget*>(ui->lineEditSensorMaker),
          static_cast<QWidget*>(ui->comboBoxProductProperty),
          static_cast<QWidget*>(ui->lineEditProjectNickname)})
        widget->setVisible(false);

    MakeConnections();

    for (QAction* action : {ui->actionOpen, ui->actionReload, ui->actionSave, ui->actionUndo, ui->actionRedo,
                            ui->actionCut, ui->actionCopy, ui->actionGenerate_MRV})
        ui->mainToolBar->addAction(action);
    // Keeps the Toolbar action's check mark in step when the toolbar is shown or hidden by other
    // means; ToolbarShow handles the other direction.
    connect(ui->mainToolBar, &QToolBar::visibilityChanged, this, &NimboConfig::ToolBarChanged);
    ConnectPages();
}

NimboConfig::~NimboConfig()
{
    // The document's nodes go before the tree they were read from.
    tree.reset();
    xml_.reset();
}

void NimboConfig::MakeConnections()
{
    connect(ui->actionOpen, &QAction::triggered, this, &NimboConfig::Open);
    connect(ui->actionSave, &QAction::triggered, this, &NimboConfig::Save);
    connect(ui->actionSave_As, &QAction::triggered, this, &NimboConfig::SaveAs);
    connect(ui->actionExit, &QAction::triggered, this, &NimboConfig::Exit);
    connect(ui->actionGenerate_MRV, &QAction::triggered, this, &NimboConfig::Generate);
    connect(ui->actionNew_XML, &QAction::triggered, this, &NimboConfig::CreateXml);
    connect(ui->actionLoad_Temp_XML, &QAction::triggered, this, &NimboConfig::LoadTempXML);
    connect(ui->actionToolbar, &QAction::toggled, this, &NimboConfig::ToolbarShow);
    connect(ui->actionReload, &QAction::triggered, this, &NimboConfig::Reload);
    connect(ui->actionButtonSupport, &QAction::toggled, this, &NimboConfig::ButtonSupport);
    connect(ui->actionAbout, &QAction::triggered, this, &NimboConfig::About);
    connect(ui->actionSettings, &QAction::triggered, this, &NimboConfig::Settings);
    connect(ui->actionEdit, &QAction::triggered, this, &NimboConfig::OpenFileWithEdit);
    connect(ui->actionBrowser_In_Internet_Explorer, &QAction::triggered, this,
            &NimboConfig::OpenFileWithBrowser);
    // The page list drives the stacked widget directly: list row n shows page n.
    connect(ui->listWidget, &QListWidget::currentRowChanged, ui->stackedWidget,
            &QStackedWidget::setCurrentIndex);
    // The type combos and the IC solution are connected by the page reset already.
    QComboBox* buttonTypes = ui->comboBoxButtonTypes;
    // The lambda hands SelectTypeB the chosen item's text rather than its index.
    connect(buttonTypes, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this, buttonTypes](int index) { SelectTypeB(buttonTypes->itemText(index)); });
    ConnectTables();
}

QString NimboConfig::LastFile() const
{
    // Read through settings on each call; an empty result means no document path is recorded.
    return settings->value(Key(conf_keys::kLastFile)).toString();
}

void NimboConfig::SetTitle(const QString& title)
{
    // A new title always starts unmodified, so it belongs only where the pages match the file.
    plainTitle_ = title;
    modified_ = false;
    UpdateTitle();
}

void NimboConfig::UpdateTitle()
{
    setWindowTitle(modified_ ? plainTitle_ + QLatin1Char('*') : plainTitle_);
}

void NimboConfig::MarkModified()
{
    // The early return keeps repeated edits from rewriting the window title every time.
    if (modified_)
        return;
    modified_ = true;
    UpdateTitle();
}

// The change slots ignore their arguments; any edit only sets the mark.
void NimboConfig::TextEditChange()
{
    MarkModified();
}

void NimboConfig::TextChange(const QString&)
{
    MarkModified();
}

void NimboConfig::CheckBoxChange(int)
{
    MarkModified();
}

void NimboConfig::ItemChange(QTableWidgetItem*)
{
    MarkModified();
}

void NimboConfig::TableCellChange(int, int)
{
    MarkModified();
}

// Loops until a document is opened, a new one is created or the user declines. A recorded last
// file is opened without asking; otherwise a file dialog is offered.
void NimboConfig::InitReadFile()
{
    for (;;) {
        const QString last = LastFile();
        if (!last.isEmpty()) {
            OpenFile(last);
            return;
        }
        const QString choice = platform::Prompt::Current().OpenFileName(this, tr("Open Document"), QString(),
                                                                        tr("Document files(*.xml);;"));
        if (!choice.isEmpty()) {
            OpenFile(choice);
            return;
        }
        // The title is reset before the question, so no stale name shows while nothing is loaded.
        SetTitle(baseTitle);
        const platform::Prompt::Choice answer = platform::Prompt::Current().MessageWithButtons(
            platform::Prompt::Kind::Warning, this, QStringLiteral("Warning"),
            QStringLiteral("XML file must be selected! Do you want to select a xml file?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, {QStringLiteral("New XML File")});
        // extra == 0 means the added "New XML File" button was chosen, which starts the wizard for
        // a fresh document.
        if (answer.extra == 0) {
            CreateFromWizard(true);
            return;
        }
        if (answer.button == QMessageBox::No) {
            // No closes the window first, then drops conf.ini if no document was ever recorded.
            close();
            RemoveSettingsFileIfNoDocument();
            return;
        }
        // Yes: ask again.
    }
}

// conf.ini is deleted only while it stores no last file, so a session that never opened a document
// leaves no settings file behind.
void NimboConfig::RemoveSettingsFileIfNoDocument()
{
    if (!LastFile().isEmpty())
        return;
    // Flush first, so nothing pending writes the file again later.
    settings->sync();
    QFile::remove(morvel_gui::ConfFilePath());
}

void NimboConfig::Exit()
{
    ResetCurrentCells();
    bool closed = true;
    // Here Discard is the default answer, whereas closeEvent defaults to Save.
    if (modified_) {
        const QMessageBox::StandardButton answer = platform::Warning(
            this, QStringLiteral("Warning"), save_questions::SaveFirst(LastFile()),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Discard);
        if (answer == QMessageBox::Save) {
            Save();
            closed = close();
        } else if (answer == QMessageBox::Discard) {
            closed = close();
        } else {
            closed = false;
        }
    } else {
        closed = close();
    }
    // close() returns false when closeEvent ignored the event; conf.ini is then kept.
    if (closed)
        RemoveSettingsFileIfNoDocument();
}

void NimboConfig::closeEvent(QCloseEvent* event)
{
    ResetCurrentCells();
    if (modified_) {
        const QMessageBox::StandardButton answer = platform::Warning(
            this, QStringLiteral("Warning"), save_questions::SaveFirst(LastFile()),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        if (answer == QMessageBox::Save) {
            Save();
            // A save that failed keeps the mark: stay open rather than lose the edits.
            if (modified_) {
                event->ignore();
                return;
            }
        } else if (answer != QMessageBox::Discard) {
            event->ignore();
            return;
        }
    }
    event->accept();
    // Every accepted close ends here, whether it came through Exit or the window's close button.
    RemoveSettingsFileIfNoDocument();
}

void NimboConfig::Settings()
{
    const QString last = LastFile();
    // The dialog is built before the question but runs only after the edits have been saved or
    // discarded.
    EpromMakePath preferences(settings.get());
    ResetCurrentCells();
    if (modified_) {
        const QMessageBox::StandardButton answer = platform::Warning(
            this, QStringLiteral("Warning"), save_questions::SaveFirst(last),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Discard);
        if (answer == QMessageBox::Save) {
            // Without a recorded path or a document there is nothing to save to, and Settings
            // stops without showing the dialog.
            if (last.isEmpty() || !tree)
                return;
            // This save stamps today's date and collects the pages into the document before
            // writing.
            StampRevisionDate();
            CollectPages();
            QString problem;
            // On failure the old file stays on disk and the preferences dialog is not shown.
            if (!tree->Save(last, &problem)) {
                SaveFailed(QStringLiteral("Save fail..."), problem);
                return;
            }
        } else if (answer != QMessageBox::Discard) {
            return;
        }
        // After a save or a discard, accepting the dialog reloads the last file and returns to the
        // first page.
        if (preferences.exec() == QDialog::Accepted && OpenFile(last))
            ui->listWidget->setCurrentRow(0);
        return;
    }
    // With nothing modified, an accepted dialog rebuilds the title base from the chosen IC
    // solution and then reloads the last file.
    if (preferences.exec() == QDialog::Accepted) {
        baseTitle =
            QStringLiteral("Nimbo Config for ") + settings->value(Key(conf_keys::kNimboSolution)).toString();
        if (OpenFile(last))
            ui->listWidget->setCurrentRow(0);
    }
}

void NimboConfig::About()
{
    AboutDialog about;
    about.exec();
}

// Toggling button support counts as an edit. Rows 7 to 10 of the page list are shown only while it
// is on, and the list moves to row 7, or back to row 0.
void NimboConfig::ButtonSupport(bool on)
{
    MarkModified();
    for (int row = 7; row <= 10; ++row)
        ui->listWidget->setRowHidden(row, !on);
    ui->listWidget->setCurrentRow(on ? 7 : 0);
}

void NimboConfig::ToolbarShow(bool visible)
{
    ui->mainToolBar->setVisible(visible);
}

void NimboConfig::ToolBarChanged(bool visible)
{
    ui->actionToolbar->setChecked(visible);
}

void NimboConfig::StampRevisionDate()
{
    // The day, month and year are written as plain unpadded numbers into three separate labels.
    const QDate today = QDate::currentDate();
    ui->labelday->setText(QString::number(today.day()));
    ui->labelmonth->setText(QString::number(today.month()));
    ui->labelyear->setText(QString::number(today.year()));
}

void NimboConfig::SetupCommandContextMenu(const QPoint&)
{
    // Column 4 is ColumnWater; whether it is visible decides which of the two entries is enabled.
    const bool shown = !ui->tableSetupCommand->isColumnHidden(4);
    QMenu menu(this);
    QAction* add = menu.addAction(tr("Add m0_water_cmd"));
    QAction* remove = menu.addAction(tr("Remove m0_water_cmd"));
    add->setEnabled(!shown);
    remove->setEnabled(shown);
    connect(add, &QAction::triggered, this, &NimboConfig::OpenWaterAdd);
    connect(remove, &QAction::triggered, this, &NimboConfig::OpenWaterRemove);
    // RunMenu returns only after the chosen action's slot has run, so the local menu and its
    // connections may end with this scope.
    RunMenu(&menu);
}

void NimboConfig::OpenWaterAdd()
{
    ui->tableSetupCommand->setColumnHidden(4, false);
    MarkModified();
    // Removing the column through OpenWaterRemove leaves this flag set.
    waterCommandShown = true;
}

void NimboConfig::OpenWaterRemove()
{
    ui->tableSetupCommand->setColumnHidden(4, true);
    MarkModified();
}
