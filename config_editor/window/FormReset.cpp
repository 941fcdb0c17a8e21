/*
 * Puts the editor's form into the state of a new document and builds the setup-command grid. Each
 * reset function writes fixed defaults into one page and does not depend on the others.
 * SyncPatternDefaults runs after a load instead and copies the m1 sense and lift texts into
 * pattern rows left unchecked. BuildSetupCommandCells fills the grid with combo boxes or dim
 * placeholders, and ResetSetupCommand later relies on telling the two apart. OptionRowOf maps grid
 * rows to option-table rows.
 */
#include "config_editor/window/FormReset.h"

#include "config_editor/form/NimboConfigForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>

namespace form_reset {

namespace {
constexpr int PinColumns = 48;
const QString DefaultName = QStringLiteral("Morvel");

// Number of values of each grid row and whether a column of that row holds a combo box.
int ValueCount(int row)
{
    // The cr, cs and g rows offer four values ("0" to "3"); every other row offers two ("0" and
    // "1").
    return (row == RowCr || row == RowCs || row == RowG) ? 4 : 2;
}

bool HasCombo(int row, int column)
{
    // The m1 columns get a combo box only on the oeb and g rows, while the m0 columns always get
    // one.
    if (column == ColumnM1X || column == ColumnM1Y)
        return row == RowOeb || row == RowG;
    return true;
}

void AddValues(QComboBox* box, int row)
{
    for (int value = 0; value < ValueCount(row); ++value)
        box->addItem(QString::number(value));
}
} // namespace

void PreparePinTable(QTableWidget* table)
{
    table->setColumnCount(PinColumns);
    for (int column = 0; column < PinColumns; ++column)
        table->setColumnHidden(column, false);
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    for (int column = 0; column < PinColumns; ++column) {
        table->setHorizontalHeaderItem(column, new QTableWidgetItem(QStringLiteral("T%1").arg(column)));
        // The row count is left as it is; every existing row gets a fresh empty item in each
        // column, replacing any item already there.
        for (int row = 0; row < table->rowCount(); ++row)
            table->setItem(row, column, new QTableWidgetItem());
    }
}

void InitInformationDefaults(Ui::NimboConfigClass* ui)
{
    const QDate today = QDate::currentDate();
    // The same default name fills the file-name label and the four name fields.
    ui->labelxmlFileName->setText(DefaultName);
    ui->lineEditproject->setText(DefaultName);
    ui->lineEditcustomer->setText(DefaultName);
    ui->lineEditauthor->setText(DefaultName);
    ui->labelday->setText(QString::number(today.day()));
    ui->labelmonth->setText(QString::number(today.month()));
    ui->labelyear->setText(QString::number(today.year()));
    ui->lineEditedited_by->setText(DefaultName);
    ui->spinBoxmajor->setValue(1);
    ui->spinBoxminor->setValue(0);
}

void ResetOptionTable(Ui::NimboConfigClass* ui, QTableWidget* table)
{
    // Dropping every column empties the given table, and all four count labels are reset whichever
    // table is passed.
    table->setColumnCount(0);
    for (QLabel* label : {ui->labelXaxis, ui->labelYaxis, ui->labelXwater, ui->labelYwater})
        label->setText(QStringLiteral("0"));
}

void ResetSetupCommand(Ui::NimboConfigClass* ui)
{
    QTableWidget* table = ui->tableSetupCommand;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            QWidget* cell = table->cellWidget(row, column);
            // Exactly a combo box: placeholders and empty cells are skipped.
            if (cell && cell->metaObject() == &QComboBox::staticMetaObject)
                static_cast<QComboBox*>(cell)->setCurrentIndex(0);
        }
    }
}

void ResetPatternPage(Ui::NimboConfigClass* ui, QWidget* page)
{
    ui->spinBoxStep->setValue(1);
    ui->spinBoxLength->setValue(1);
    ui->tableWidgetPattern->setRowCount(0);
    // Only children whose object names contain "checkBox" or "lineEdit" are touched. Each such
    // edit is disabled and set to "16", and afterwards the m1 lift and sense edits are enabled
    // again.
    for (QCheckBox* box : page->findChildren<QCheckBox*>()) {
        if (box->objectName().contains(QLatin1String("checkBox")))
            box->setChecked(false);
    }
    for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
        if (edit->objectName().contains(QLatin1String("lineEdit"))) {
            edit->setEnabled(false);
            edit->setText(QStringLiteral("16"));
        }
    }
    ui->lineEditm1_lift->setEnabled(true);
    ui->lineEditm1_sense->setEnabled(true);
}

void ResetButtonOptions(Ui::NimboConfigClass* ui)
{
    ui->tableWidgetButtonOption->setColumnCount(0);
    ui->labelNumberOfOption->setText(QStringLiteral("0"));
}

void ResetButtonDefaults(Ui::NimboConfigClass* ui)
{
    for (QSpinBox* box : ui->widgetButtonDefault->findChildren<QSpinBox*>()) {
        if (box->objectName().contains(QLatin1String("spinBox")))
            box->setValue(0);
    }
}

void SyncPatternDefaults(Ui::NimboConfigClass* ui)
{
    // Both texts are read once, before the loop; each Row holds a reference to one of them, so the
    // rows must not outlive this call.
    const QString sense = ui->lineEditm1_sense->text();
    const QString lift = ui->lineEditm1_lift->text();
    struct Row
    {
        QCheckBox* box;
        QLineEdit* edit;
        const QString& coefficient;
        bool onlyWhenEnabled;
    };
    // S0 and SS take the sense text, and the LS and LL rows take the lift text.
    const Row rows[] = {
        {ui->checkBoxS0, ui->lineEditS0, sense, false},  {ui->checkBoxSS, ui->lineEditSS, sense, false},
        {ui->checkBox0LS, ui->lineEdit0LS, lift, false}, {ui->checkBox1LS, ui->lineEdit1LS, lift, false},
        {ui->checkBox2LS, ui->lineEdit2LS, lift, false}, {ui->checkBoxLL0, ui->lineEditLL0, lift, true},
        {ui->checkBoxLL1, ui->lineEditLL1, lift, true},  {ui->checkBoxLL2, ui->lineEditLL2, lift, true},
        {ui->checkBoxLL3, ui->lineEditLL3, lift, true},  {ui->checkBoxLL4, ui->lineEditLL4, lift, true},
    };
    for (const Row& row : rows) {
        // A checked row keeps its own value. An unchecked LL row that is disabled is left alone,
        // while the other rows are filled whether enabled or not; every filled edit is then
        // disabled.
        if (row.box->isChecked() || (row.onlyWhenEnabled && !row.box->isEnabled()))
            continue;
        row.edit->setText(row.coefficient);
        row.edit->setEnabled(false);
    }
}

void BuildSetupCommandCells(Ui::NimboConfigClass* ui, QWidget* parent, const SetupCellHook& connectCell)
{
    QTableWidget* table = ui->tableSetupCommand;
    for (int row = 0; row < SetupRows; ++row) {
        // This pass covers the four coordinate columns, ColumnM0X to ColumnM1Y; the water column
        // gets its own pass below.
        for (int column = ColumnM0X; column <= ColumnM1Y; ++column) {
            if (HasCombo(row, column)) {
                auto* box = new QComboBox(parent);
                AddValues(box, row);
                table->setCellWidget(row, column, box);
                // connectCell may be empty, for callers that want no connections.
                if (connectCell)
                    connectCell(box, row, column);
            } else {
                // Placeholders are plain labels, which the exact-type test in ResetSetupCommand
                // passes over.
                auto* placeholder = new QLabel(parent);
                placeholder->setStyleSheet(QStringLiteral("background-color:dimgray;"));
                table->setCellWidget(row, column, placeholder);
            }
        }
    }
    for (int row = 0; row < SetupRows; ++row) {
        auto* box = new QComboBox(parent);
        // Unlike the first pass, the hook is connected before the values are added, so the first
        // addItem's index change from -1 to 0 reaches it.
        if (connectCell)
            connectCell(box, row, ColumnWater);
        AddValues(box, row);
        table->setCellWidget(row, ColumnWater, box);
    }
}

// Only cr, cs and g feed an option-table row (1, 2 and 3 respectively); every other row returns
// -1.
int OptionRowOf(int setupRow)
{
    switch (setupRow) {
    case RowCr:
        return 1;
    case RowCs:
        return 2;
    case RowG:
        return 3;
    default:
        return -1;
    }
}

} // namespace form_reset
