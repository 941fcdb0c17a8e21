// The page reset before every load and the setup-command grid it rebuilds.
#include "config_editor/form/NimboConfigForm.h"
#include "config_editor/model/FormCells.h"
#include "config_editor/window/FormReset.h"
#include "config_editor/window/NimboConfig.h"
#include "config_editor/window/TypeCodes.h"
#include "images/ConfSettings.h"

#include <QSettings>

using namespace form_reset;

void NimboConfig::ResetAllPages()
{
    // Read once from settings; with the NimboD solution the two water tables stay disabled after
    // the reset.
    const bool nimboD =
        type_codes::IsNimboD(settings->value(QString::fromLatin1(conf_keys::kNimboSolution)).toString());
    ui->listWidget->setEnabled(true);
    InitInformationDefaults(ui.get());
    SetupTypeCombos(ui->tablepinX, ui->comboBoxXtype, ui->comboBoxXspi_bus, ui->labelXnumber_of_electrode);
    SetupTypeCombos(ui->tablepinY, ui->comboBoxYtype, ui->comboBoxYspi_bus, ui->labelYnumber_of_electrode);
    // The four option tables are reset the same way. Whether the water tables are enabled is set
    // just after, because it depends on the solution.
    for (QTableWidget* table : {ui->tableXMethod, ui->tableYMethod, ui->tableXWater, ui->tableYWater})
        ResetOptionTable(ui.get(), table);
    ui->tableXWater->setEnabled(!nimboD);
    ui->tableYWater->setEnabled(!nimboD);
    ui->tableWidgetEEPRom->clearContents();
    // The setup-command grid is rebuilt with new combos. The callback wires each new cell to
    // SetupDefaultChange with the row and column it was placed in.
    BuildSetupCommandCells(
        ui.get(), this, [this](QComboBox* box, int row, int column) { ConnectSetupCell(box, row, column); });
    ResetSetupCommand(ui.get());
    ResetPatternPage(ui.get(), ui->tabLocalLift);
    ResetPatternPage(ui.get(), ui->tabLocalSense);
    SetupButtonTypes();
    ResetButtonOptions(ui.get());
    ResetButtonDefaults(ui.get());
    ui->tableWidgetButtonEeprom->clearContents();
    ui->textBrowserOffset->setText(QString());
    SetTitle(baseTitle);
    // This runs last so that the context-menu link matches the solution read from settings.
    UpdateSetupCommandMenu();
}

void NimboConfig::UpdateSetupCommandMenu()
{
    const bool nimboD =
        type_codes::IsNimboD(settings->value(QString::fromLatin1(conf_keys::kNimboSolution)).toString());
    // NimboD gets no context menu on the setup-command grid. The handle is reset so that a later
    // non-NimboD call finds it empty and connects again.
    if (nimboD) {
        disconnect(setupMenuConnection_);
        setupMenuConnection_ = QMetaObject::Connection();
    } else if (!setupMenuConnection_) {
        setupMenuConnection_ = connect(ui->tableSetupCommand, &QWidget::customContextMenuRequested, this,
                                       &NimboConfig::SetupCommandContextMenu);
    }
}

void NimboConfig::ConnectSetupCell(QComboBox* box, int row, int column)
{
    // Row and column are captured at connect time, so they name the grid cell the combo sits in.
    // The slot passes on the item text at the new index, not the index.
    connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this, box, row, column](int index) { SetupDefaultChange(row, column, box->itemText(index)); });
}

// The default setup command changed: options that do not set the field show the new value.
void NimboConfig::SetupDefaultChange(int row, int column, const QString& value)
{
    MarkModified();
    ShowInheritedValue(row, column, value);
    // Until the document shows its own water command, it follows the X command.
    if (column == ColumnM0X && !waterCommandShown) {
        // Rows with no water combo, or whose water combo lacks the new text, are left as they are,
        // because findText gives -1.
        auto* water = qobject_cast<QComboBox*>(ui->tableSetupCommand->cellWidget(row, ColumnWater));
        const int index = water ? water->findText(value) : -1;
        if (index >= 0)
            water->setCurrentIndex(index);
    }
}

void NimboConfig::ShowInheritedValue(int row, int column, const QString& value)
{
    // Any column other than the three setup columns leaves the list empty, so nothing is written.
    QList<QTableWidget*> targets;
    if (column == ColumnM0X)
        targets = {ui->tableXMethod};
    else if (column == ColumnM0Y)
        targets = {ui->tableYMethod};
    else if (column == ColumnWater)
        targets = {ui->tableXWater, ui->tableYWater};
    // A setup row that has no option row maps to a negative value and is ignored.
    const int optionRow = OptionRowOf(row);
    if (optionRow < 0)
        return;
    for (QTableWidget* table : targets) {
        for (int c = 0; c < table->columnCount(); ++c) {
            QTableWidgetItem* item = table->item(optionRow, c);
            // The inherited value is written with the cell slot off, so the cell stays not set.
            if (morvel_gui::IsAbsentMarked(item))
                WithCellSlotSuspended(table, [item, &value] { item->setText(value); });
        }
    }
}

void NimboConfig::ShowInheritedDefaults()
{
    // This refreshes every inherited cell at once from the combos' current texts. Grid cells that
    // hold no combo are skipped.
    for (int row = 0; row < ui->tableSetupCommand->rowCount(); ++row) {
        for (int column : {ColumnM0X, ColumnM0Y, ColumnWater}) {
            if (const auto* box =
                    qobject_cast<const QComboBox*>(ui->tableSetupCommand->cellWidget(row, column)))
                ShowInheritedValue(row, column, box->currentText());
        }
    }
}
