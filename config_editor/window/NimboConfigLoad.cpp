// Opening a document: the load into the pages, the type check and the signal sets.
#include "config_editor/form/NimboConfigForm.h"
#include "config_editor/model/ButtonTemplateMerger.h"
#include "config_editor/model/FormCells.h"
#include "config_editor/model/PathRegistry.h"
#include "config_editor/window/FormReset.h"
#include "config_editor/window/NimboConfig.h"
#include "config_editor/window/TypeCodes.h"
#include "images/ConfSettings.h"
#include "platform/Prompt.h"
#include "platform/UserFile.h"

#include <QFile>
#include <QSettings>

// Loads a document into the pages, or does nothing when the path is empty, as from a cancelled
// open dialog. In that case the current document stays, the signals are connected again and the
// result is false. The editor and cell slots are detached and loading is set for the whole reset
// and read, so filling the tables never runs the slots that react to user edits.
bool NimboConfig::OpenFile(const QString& path)
{
    DisconnectEditors();
    DisconnectCellSignals();
    loading = true;
    bool ok = false;
    if (!path.isEmpty()) {
        // documentLoaded is cleared before the reset and set again only on success. After a failed
        // load the window has no document, and the EEPROM menu then passes no node.
        documentLoaded = false;
        ui->textEditStatus->clear();
        ResetAllPages();
        ok = LoadXml(path);
        if (ok) {
            documentLoaded = true;
            // Picks the first pin tab unless only Y has pins. For example, X with 0 columns and Y
            // with 5 columns opens tab 1. Both empty, or X with any columns, opens tab 0. The
            // method tabs below follow the same rule.
            const bool onlyY = ui->tablepinX->columnCount() == 0 && ui->tablepinY->columnCount() > 0;
            ui->tabPin->setCurrentIndex(onlyY ? 1 : 0);
            const bool onlyYMethod =
                ui->tableXMethod->columnCount() == 0 && ui->tableYMethod->columnCount() > 0;
            ui->tabMethod->setCurrentIndex(onlyYMethod ? 1 : 0);
            ui->tabLocalPattern->setCurrentIndex(0);
            // An unhidden fifth column sets waterCommandShown. The flag is only ever set here,
            // never cleared.
            if (!ui->tableSetupCommand->isColumnHidden(4))
                waterCommandShown = true;
            form_reset::SyncPatternDefaults(ui.get());
            ShowInheritedDefaults();
            ui->labelxmlFileName->setText(path);
            SetTitle(baseTitle + QLatin1Char('-') + path);
            // The last-file key is written only after a successful load, and sync stores it at
            // once, so the next start and the open dialogs begin from a document that did load.
            settings->setValue(QString::fromLatin1(conf_keys::kLastFile), path);
            settings->sync();
            ui->listWidget->setCurrentRow(0);
            SelectTypeB(ui->comboBoxButtonTypes->currentText());
        } else {
            SetTitle(baseTitle);
            // A failed load leaves the last entry of the page list selected.
            ui->listWidget->setCurrentRow(ui->listWidget->count() - 1);
        }
        // The file actions follow the result, so after a failed load they are disabled even if an
        // earlier document had been open.
        ui->listWidget->setEnabled(ok);
        for (QAction* action : {ui->actionSave, ui->actionSave_As, ui->actionButtonSupport,
                                ui->actionBrowser_In_Internet_Explorer, ui->actionEdit, ui->actionReload})
            action->setEnabled(ok);
    }
    // Reconnection comes after the load so that filling the pages is never taken as an edit.
    // ConnectEditors and ConnectCellSignals skip the work if their set is already connected.
    ConnectEditors();
    ConnectCellSignals();
    loading = false;
    return ok;
}

// Runs the steps in this order: a file check, a validating parse, a merge of the button template
// into a work copy, and a read of that copy into a fresh tree, followed by the type check. Each
// failure appends a line to the status pane and returns false without running the later steps.
bool NimboConfig::LoadXml(const QString& path)
{
    {
        // Only a regular file is a document: a FIFO would block the window, a device never end.
        // A huge file is refused before any parse, so it costs nothing.
        platform::UserFile file;
        // The UserFile lives only in this block, so it is gone before the parse opens the path
        // again.
        const platform::UserFile::Status status = file.Open(path, ButtonTemplateMerger::MaxFileSize);
        if (status == platform::UserFile::Status::TooLarge) {
            ui->textEditStatus->append(QStringLiteral("The file is too big!"));
            return false;
        }
        if (status == platform::UserFile::Status::Missing) {
            ui->textEditStatus->append(QStringLiteral("The file doesn't exist!"));
            return false;
        }
        // A file that is there but is no document says what it is instead.
        if (status != platform::UserFile::Status::Ok) {
            // The name is the user's: shown as written, never as markup.
            ui->textEditStatus->append(
                QStringLiteral("<span>The file %1 %2!</span>").arg(path.toHtmlEscaped(), file.Problem()));
            return false;
        }
    }
    std::string refusal;
    bool refused = false;
    // refused separates a failure that has a stated reason from one without. Both end with the
    // same general line.
    if (!morvel_gui::LoadXmlFile(path, &refusal, &refused)) {
        // The reason went to the validation log; the pane shows it as a read would.
        if (refused)
            ui->textEditStatus->append(QStringLiteral("<FONT COLOR=red>Error: %1</FONT>")
                                           .arg(QString::fromStdString(refusal).toHtmlEscaped()));
        ui->textEditStatus->append(QStringLiteral("The selected file is not an available xml file!"));
        return false;
    }

    // A work copy left by the previous document must never be read under this one's name.
    QFile::remove(ButtonTemplateMerger::WorkCopyPath());
    ButtonTemplateMerger merger;
    bool hasButtons = false;
    // The merger takes the path as a local 8-bit string and reports through hasButtons whether the
    // document has buttons. That decides whether button support is checked, and CheckTypeSettings
    // reads it.
    if (!merger.MergeButtonTemplate(path.toLocal8Bit().toStdString(), &hasButtons)) {
        if (merger.LastFailure() == ButtonTemplateMerger::TooBig)
            ui->textEditStatus->append(QStringLiteral("The file is too big!"));
        else
            ui->textEditStatus->append(QStringLiteral("Read xml file failed!"));
        return false;
    }
    ui->actionButtonSupport->setChecked(hasButtons);

    // The tree is read from the merged work copy, not from the file the user chose.
    morvel_gui::XmlTree workCopy = morvel_gui::LoadXmlFile(ButtonTemplateMerger::WorkCopyPath());
    if (!workCopy) {
        ui->textEditStatus->append(QStringLiteral("Read xml file failed!"));
        return false;
    }

    // The old document's nodes go before the tree they were read from.
    tree.reset();
    // Without a factory the tree stays null, and the read below fails.
    tree = documentFactory_ ? documentFactory_() : nullptr;
    // The registries are emptied before the new document is read into the tree.
    ClearRegistries();
    xml_ = std::move(workCopy);
    // The IC-solution links are cut during the read, so filling the EEPROM table and the solution
    // combo runs neither IcSolutionChange nor SelectType. Only a load that passes every check
    // connects them again.
    DisconnectIcSolution();

    // A failed read drops both the tree and the work copy. A failed type check below keeps them.
    if (!tree || !tree->Read(xml_.get(), ui.get())) {
        ui->textEditStatus->append(QStringLiteral("Read xml file failed!"));
        tree.reset();
        xml_.reset();
        return false;
    }
    if (!CheckTypeSettings()) {
        ui->textEditStatus->append(QStringLiteral("Read xml file failed!"));
        return false;
    }
    ui->textEditStatus->append(QStringLiteral("Open xml file successfully!"));
    ConnectIcSolution();
    return true;
}

// Disconnects first, so calling this twice never doubles a slot.
void NimboConfig::ConnectIcSolution()
{
    DisconnectIcSolution();
    QComboBox* solution = ui->comboBoxICSolution;
    // The EEPROM cell link is kept as a handle of its own, so swichRows can drop and restore it
    // without touching the rest.
    icSolutionCell_ =
        connect(ui->tableWidgetEEPRom, &QTableWidget::cellChanged, this, &NimboConfig::IcSolutionChange);
    icSolutionSignals_.Add(connect(solution, qOverload<int>(&QComboBox::currentIndexChanged), this,
                                   &NimboConfig::EpromValueChange));
    // After the EEPROM value link, so the value follows before the types do.
    selectTypeConnection_ =
        connect(solution, qOverload<int>(&QComboBox::currentIndexChanged), this, &NimboConfig::SelectType);
}

// Resetting the handles to empty connections makes a later test such as the one in swichRows read
// as not connected.
void NimboConfig::DisconnectIcSolution()
{
    icSolutionSignals_.Clear();
    disconnect(icSolutionCell_);
    icSolutionCell_ = QMetaObject::Connection();
    disconnect(selectTypeConnection_);
    selectTypeConnection_ = QMetaObject::Connection();
}

void NimboConfig::ClearRegistries()
{
    morvel_gui::ClearRegistries();
}

// If the solution combo is enabled and has a selection, ExpectedTypes maps its text to X and Y
// types, and MatchTypeCombos applies them. Then one message is chosen from the state of the
// combos. For example, with the solution enabled and selected, button support checked, both axes
// set but no button type, the message names the buttons node. When the solution is disabled, the
// messages leave out the xml-file prefix. No message means the check passes.
bool NimboConfig::CheckTypeSettings()
{
    QComboBox* solution = ui->comboBoxICSolution;
    const bool solutionEnabled = solution->isEnabled();
    const bool hasSolution = solution->currentIndex() != -1;
    if (solutionEnabled && hasSolution) {
        QString x;
        QString y;
        if (type_codes::ExpectedTypes(solution->currentText(), &x, &y))
            MatchTypeCombos(x, y);
    }

    // Button support was set by LoadXml from the template merge.
    const bool buttons = ui->actionButtonSupport->isChecked();
    const bool axes = ui->comboBoxXtype->currentIndex() != -1 && ui->comboBoxYtype->currentIndex() != -1;
    const bool all = axes && ui->comboBoxButtonTypes->currentIndex() != -1;
    QString message;
    if (solutionEnabled && !hasSolution) {
        message =
            QStringLiteral("In the xml file, the type of 'IC Solution' doesn't match the current enviroment. "
                           "Please click 'Preferences' to set it.");
    } else if (solutionEnabled && buttons && !all) {
        message = QStringLiteral("In the xml file, the value of the <type> of <Nimbo> node or the <type> of "
                                 "<buttons> node is not correct.");
    } else if (solutionEnabled && !buttons && !axes) {
        message = QStringLiteral("In the xml file, the <type> of <Nimbo> node's value is not correct.");
    } else if (!solutionEnabled && buttons && !all) {
        message = QStringLiteral(
            "The value of the <type> of <Nimbo> node or the <type> of <buttons> node is not correct.");
    } else if (!solutionEnabled && !buttons && !axes) {
        message = QStringLiteral("The <type> of <Nimbo> node's value is not correct.");
    }
    if (message.isEmpty())
        return true;
    platform::Warning(this, QStringLiteral("Error"), message);
    return false;
}

// Every connection made here goes into editorSignals_, so DisconnectEditors drops them all with
// one Clear.
void NimboConfig::ConnectEditors()
{
    if (editorSignals_.IsConnected())
        return;
    for (QLineEdit* edit :
         {ui->lineEditproject, ui->lineEditcustomer, ui->lineEditauthor, ui->lineEditedited_by,
          ui->lineEdit0LS, ui->lineEdit1LS, ui->lineEdit2LS, ui->lineEditLL0, ui->lineEditLL1,
          ui->lineEditLL2, ui->lineEditLL3, ui->lineEditLL4, ui->lineEditm1_lift, ui->lineEditm1_sense,
          ui->lineEditS0, ui->lineEditSS, ui->lineEditTPSupplierName, ui->lineEditSensorMaker,
          ui->lineEditProjectNickname})
        editorSignals_.Add(connect(edit, &QLineEdit::textChanged, this, &NimboConfig::TextChange));
    for (QAbstractSpinBox* box : std::initializer_list<QAbstractSpinBox*>{
             ui->spinBoxmajor, ui->spinBoxminor, ui->spinBoxStep, ui->spinBoxLength, ui->spinBoxcr,
             ui->spinBoxoeb, ui->spinBoxgf, ui->spinBoxpl, ui->spinBoxcs, ui->spinBoxnt, ui->spinBoxg,
             ui->spinBoxthresh_press, ui->spinBoxthresh_release, ui->spinBoxsw_gain,
             ui->doubleSpinBoxPitchSizeX, ui->doubleSpinBoxPitchSizeY, ui->doubleSpinBoxThickness,
             ui->doubleSpinBoxSubstrateThickness, ui->doubleSpinBoxTPSize}) {
        // The list holds the common base class, so qobject_cast picks the textChanged signal of
        // the real class. A box of either type gets exactly one link.
        if (auto* spin = qobject_cast<QSpinBox*>(box))
            editorSignals_.Add(connect(spin, &QSpinBox::textChanged, this, &NimboConfig::TextChange));
        else if (auto* real = qobject_cast<QDoubleSpinBox*>(box))
            editorSignals_.Add(connect(real, &QDoubleSpinBox::textChanged, this, &NimboConfig::TextChange));
    }
    for (QComboBox* box :
         {ui->comboBoxXtype, ui->comboBoxYtype, ui->comboBoxICSolution, ui->comboBoxXspi_bus,
          ui->comboBoxYspi_bus, ui->comboBoxButtonTypes, ui->comboBoxButtonSpi, ui->comboBoxFingerNumber,
          ui->comboBoxFWVersion, ui->comboBoxProductProperty, ui->comboBoxOSName, ui->comboBoxInterface,
          ui->comboBoxPen, ui->comboBoxChipLocation, ui->comboBoxITOType, ui->comboBoxPatternType,
          ui->comboBoxMaterial, ui->comboBoxSubstrateMaterial})
        editorSignals_.Add(
            connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, box](int index) {
                // A change taken back while its own signal ran (a refused type) is no edit.
                if (box->currentIndex() == index)
                    TextChange(box->itemText(index));
            }));
    for (QTableWidget* table :
         {ui->tablepinX, ui->tablepinY, ui->tableXMethod, ui->tableYMethod, ui->tableXWater, ui->tableYWater,
          ui->tableWidgetEEPRom, ui->tableWidgetPattern, ui->tableWidgetButtonConnection,
          ui->tableWidgetButtonOption, ui->tableWidgetButtonEeprom})
        editorSignals_.Add(connect(table, &QTableWidget::cellChanged, this, &NimboConfig::TableCellChange));
    // The button connection table also reports whole-item changes, through ItemChange, beside its
    // cellChanged link above.
    editorSignals_.Add(
        connect(ui->tableWidgetButtonConnection, &QTableWidget::itemChanged, this, &NimboConfig::ItemChange));
    editorSignals_.Add(
        connect(ui->textBrowserOffset, &QTextEdit::textChanged, this, &NimboConfig::TextEditChange));
}

void NimboConfig::DisconnectEditors()
{
    editorSignals_.Clear();
}

// Maps eight tables to their own cellChanged slot. The returned handle is what cellSignals_
// stores, so it can be dropped one table at a time.
QMetaObject::Connection NimboConfig::ConnectCellSlot(QTableWidget* table)
{
    using Slot = void (NimboConfig::*)(int, int);
    const QHash<QTableWidget*, Slot> cellSlots{
        {ui->tablepinX, &NimboConfig::XCellChange},
        {ui->tablepinY, &NimboConfig::YCellChange},
        {ui->tableWidgetButtonConnection, &NimboConfig::ButtonConnectionChanged},
        {ui->tableXMethod, &NimboConfig::MethodXCellChange},
        {ui->tableYMethod, &NimboConfig::MethodYCellChange},
        {ui->tableXWater, &NimboConfig::MethodXWaterCellChange},
        {ui->tableYWater, &NimboConfig::MethodYWaterCellChange},
        {ui->tableWidgetButtonOption, &NimboConfig::ButtonOptionCellChange},
    };
    return connect(table, &QTableWidget::cellChanged, this, cellSlots.value(table));
}

// A non-empty map means the links are live. DisconnectCellSignals empties it, so the next call
// builds them all again.
void NimboConfig::ConnectCellSignals()
{
    if (!cellSignals_.isEmpty())
        return;
    for (QTableWidget* table :
         {ui->tablepinX, ui->tablepinY, ui->tableWidgetButtonConnection, ui->tableXMethod, ui->tableYMethod,
          ui->tableXWater, ui->tableYWater, ui->tableWidgetButtonOption})
        cellSignals_.insert(table, ConnectCellSlot(table));
}

void NimboConfig::DisconnectCellSignals()
{
    for (const QMetaObject::Connection& connection : std::as_const(cellSignals_))
        disconnect(connection);
    cellSignals_.clear();
}

// Runs change with only this table's cell slot off, then connects a fresh one and stores its
// handle. While the map is empty, as during a load, change just runs and nothing is connected
// afterwards. For example, a double-click on an option column opens its dialog without
// ButtonOptionCellChange marking the cells it writes.
void NimboConfig::WithCellSlotSuspended(QTableWidget* table, const std::function<void()>& change)
{
    const auto found = cellSignals_.find(table);
    if (found == cellSignals_.end()) {
        change();
        return;
    }
    disconnect(found.value());
    change();
    cellSignals_[table] = ConnectCellSlot(table);
}

// The per-table cell slots below all forward here, and the item at the changed cell is passed to
// MarkSet.
void NimboConfig::MarkCellSet(QTableWidget* table, int row, int column)
{
    morvel_gui::MarkSet(table->item(row, column));
}

void NimboConfig::MethodXCellChange(int row, int column)
{
    MarkCellSet(ui->tableXMethod, row, column);
}

void NimboConfig::MethodYCellChange(int row, int column)
{
    MarkCellSet(ui->tableYMethod, row, column);
}

void NimboConfig::MethodXWaterCellChange(int row, int column)
{
    MarkCellSet(ui->tableXWater, row, column);
}

void NimboConfig::MethodYWaterCellChange(int row, int column)
{
    MarkCellSet(ui->tableYWater, row, column);
}

void NimboConfig::ButtonOptionCellChange(int row, int column)
{
    MarkCellSet(ui->tableWidgetButtonOption, row, column);
}

void NimboConfig::ButtonConnectionChanged(int row, int column)
{
    MarkCellSet(ui->tableWidgetButtonConnection, row, column);
}
