/*
 * Dialog that creates or edits one M0 option column in one of four axis option tables, chosen by
 * tableIndex. The constructor disables and unchecks the four option pairs, seeds cr, cs and g from
 * the setup command grid, wires the slots and loads the column. OptionTable and CountLabel map
 * tableIndex to the main form's widgets. StoreOption routes through option_column to pick, append,
 * write and tidy the column, and updates the count label for a new column.
 */
#include "config_editor/dialogs/EditMetion.h"

#include "config_editor/dialogs/OptionColumn.h"
#include "config_editor/form/NimboConfigForm.h"
#include "platform/Prompt.h"
#include "ui_EditMetion.h"

namespace {
// The default setup command of each option table (the grid rows of cr, cs and g).
constexpr int SetupRowCr = 0;
constexpr int SetupRowCs = 4;
constexpr int SetupRowG = 6;

// Table indices 3 and 4 are the water tables.
bool IsWater(int tableIndex)
{
    return tableIndex == 3 || tableIndex == 4;
}

// The setup grid column read for defaults: 1 gives 0, 2 gives 1, and anything else, including the
// water tables, gives 4.
int SetupColumn(int tableIndex)
{
    switch (tableIndex) {
    case 1:
        return 0;
    case 2:
        return 1;
    default:
        return 4;
    }
}

// isChecked is false for a partial check as well, so that state also disables the spin box and
// zeroes it.
void Follow(QCheckBox* box, QSpinBox* spin)
{
    spin->setEnabled(box->isChecked());
    if (!box->isChecked())
        spin->setValue(0);
}
} // namespace

EditMetion::EditMetion(Ui::NimboConfigClass* window, int column, int tableIndex, bool isNew, QWidget* parent)
    : QDialog(parent), ui_(new Ui::EditMetion), window_(window), column_(column), tableIndex_(tableIndex),
      isNew_(isNew)
{
    ui_->setupUi(this);
    // The sw_gain spin box starts disabled and gets no setup default.
    for (QSpinBox* spin : {ui_->spincr, ui_->spincs, ui_->sping, ui_->spinsw_gain})
        spin->setEnabled(false);
    for (QCheckBox* box : {ui_->checkBoxcr, ui_->checkBoxcs, ui_->checkBoxg, ui_->checkBoxsw_gain})
        box->setChecked(false);
    ui_->tableWidgetFreePin->resizeColumnsToContents();
    ui_->spinindexNumber->setMinimum(1);
    ui_->spinindexNumber->setValue(1);

    // Runs before the slots are connected, so seeding the spin boxes triggers none of them.
    ReadDefaults();

    connect(ui_->checkBoxcr, &QCheckBox::stateChanged, this, &EditMetion::crChecked);
    connect(ui_->checkBoxcs, &QCheckBox::stateChanged, this, &EditMetion::csChecked);
    connect(ui_->checkBoxg, &QCheckBox::stateChanged, this, &EditMetion::gChecked);
    connect(ui_->checkBoxsw_gain, &QCheckBox::stateChanged, this, &EditMetion::swChecked);
    connect(ui_->buttonOK, &QPushButton::clicked, this, &EditMetion::OK);
    connect(ui_->buttonCancel, &QPushButton::clicked, this, &EditMetion::Cancel);
    connect(ui_->pushButtonAddRow, &QPushButton::clicked, this, &EditMetion::AddRow);
    connect(ui_->pushButtonRemoveRow, &QPushButton::clicked, this, &EditMetion::RemoveRow);

    LoadColumn();
}

EditMetion::~EditMetion() = default;

// Indices outside 1 to 4 give no table.
QTableWidget* EditMetion::OptionTable() const
{
    switch (tableIndex_) {
    case 1:
        return window_->tableXMethod;
    case 2:
        return window_->tableYMethod;
    case 3:
        return window_->tableXWater;
    case 4:
        return window_->tableYWater;
    default:
        return nullptr;
    }
}

// Covers exactly the indices OptionTable covers, so it is non-null wherever a table exists.
QLabel* EditMetion::CountLabel() const
{
    switch (tableIndex_) {
    case 1:
        return window_->labelXaxis;
    case 2:
        return window_->labelYaxis;
    case 3:
        return window_->labelXwater;
    case 4:
        return window_->labelYwater;
    default:
        return nullptr;
    }
}

// Options that do not set a value use the default setup command's.
void EditMetion::ReadDefaults()
{
    const int column = SetupColumn(tableIndex_);
    const std::pair<int, QSpinBox*> rows[] = {
        {SetupRowCr, ui_->spincr}, {SetupRowCs, ui_->spincs}, {SetupRowG, ui_->sping}};
    for (const auto& row : rows) {
        // Only a combo box cell gives a default; any other cell leaves the spin box as it was.
        const auto* box = qobject_cast<QComboBox*>(window_->tableSetupCommand->cellWidget(row.first, column));
        // Text that does not parse as a number gives 0.
        if (box)
            row.second->setValue(box->currentText().toInt(nullptr, 10));
    }
}

option_column::OptionFields EditMetion::Fields() const
{
    return {{{ui_->checkBoxcr, ui_->spincr},
             {ui_->checkBoxcs, ui_->spincs},
             {ui_->checkBoxg, ui_->sping},
             {ui_->checkBoxsw_gain, ui_->spinsw_gain}}};
}

void EditMetion::LoadColumn()
{
    const bool water = IsWater(tableIndex_);
    const QString suffix = water ? QStringLiteral(" Water") : QString();
    setWindowTitle((isNew_ ? QStringLiteral("New M0 Option") : QStringLiteral("Edit M0 Option")) + suffix);
    // Water tables have no sw_gain, so that pair is hidden.
    ui_->checkBoxsw_gain->setVisible(!water);
    ui_->spinsw_gain->setVisible(!water);
    if (isNew_) {
        // A new option starts at the lowest index with no free-pin rows.
        ui_->spinindexNumber->setValue(ui_->spinindexNumber->minimum());
        ui_->tableWidgetFreePin->setRowCount(0);
        return;
    }
    // With no table for tableIndex the dialog shows its starting values.
    if (QTableWidget* table = OptionTable()) {
        option_column::LoadColumn(table, column_, Fields(), ui_->spinindexNumber, ui_->tableWidgetFreePin);
    }
}

void EditMetion::crChecked(int)
{
    Follow(ui_->checkBoxcr, ui_->spincr);
}

void EditMetion::csChecked(int)
{
    Follow(ui_->checkBoxcs, ui_->spincs);
}

void EditMetion::gChecked(int)
{
    Follow(ui_->checkBoxg, ui_->sping);
}

void EditMetion::swChecked(int)
{
    Follow(ui_->checkBoxsw_gain, ui_->spinsw_gain);
}

void EditMetion::OK()
{
    StoreOption();
}

void EditMetion::StoreOption()
{
    QTableWidget* table = OptionTable();
    // Without a table nothing is written and the dialog stays open.
    if (!table)
        return;
    const QString index = option_column::SpinText(ui_->spinindexNumber);
    bool refused = false;
    // refused comes back true when a new option's index already has a column; a negative column
    // means no column holds the index.
    int column = option_column::TargetColumn(table, index, isNew_, column_, &refused);
    if (refused) {
        platform::Warning(
            this, QStringLiteral("Error"),
            QStringLiteral("New option setting cannot overwrite the existing one. Use 'Edit' instead"));
        ui_->spinindexNumber->setFocus();
        ui_->spinindexNumber->selectAll();
    } else {
        const bool append = column < 0;
        if (append)
            column = option_column::AppendColumn(table, index);
        option_column::WriteColumn(table, column, Fields(), ui_->tableWidgetFreePin);
        // Only an appended column changes the count; CountLabel is non-null here because the table
        // exists.
        if (append)
            CountLabel()->setText(QString::number(table->columnCount()));
    }
    // Runs on a refusal too, so the table is tidied whichever branch was taken.
    option_column::Tidy(table);
    if (!refused)
        accept();
}

void EditMetion::Cancel()
{
    reject();
}

void EditMetion::AddRow()
{
    option_column::AddRow(ui_->tableWidgetFreePin);
}

void EditMetion::RemoveRow()
{
    option_column::RemoveRow(ui_->tableWidgetFreePin);
}
