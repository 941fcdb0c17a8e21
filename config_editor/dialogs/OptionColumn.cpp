/*
 * Moves one option between a column of the option table and the editor widgets. LoadColumn reads
 * the four value rows and the pin pairs from FirstPinRow on into check boxes, spin boxes and
 * free-pin rows. TargetColumn or AppendColumn picks the column that OK writes to. WriteColumn and
 * WriteFreePins write the widgets back, growing the table by pin-pair rows when needed. Tidy then
 * greys empty pin cells and hides unused pin rows. Whether a cell counts as given lives only in
 * its colour, through the morvel_gui marking helpers.
 */
#include "config_editor/dialogs/OptionColumn.h"

#include "config_editor/dialogs/BtnCells.h"
#include "config_editor/model/FormCells.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QTableWidget>

namespace option_column {

namespace {
const QStringList PinLetters = {QStringLiteral("T"), QStringLiteral("I")};
const QStringList PinFunctions = {QStringLiteral("Lift"), QStringLiteral("Reference"),
                                  QStringLiteral("Sense"), QStringLiteral("Unused")};

// Selects text; a text the list does not know is added, so an untouched pin is written back
// as the document had it.
void SelectOrKeep(QComboBox* box, const QString& text)
{
    // The match is exact and case-sensitive, so a text that differs only in case is appended as
    // its own entry.
    int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An empty text leaves the box where it was, which for a fresh row is the first entry.
    if (index < 0 && !text.isEmpty()) {
        box->addItem(text);
        index = box->count() - 1;
    }
    if (index >= 0)
        box->setCurrentIndex(index);
}

// Creates and installs an empty item first, so callers can write into cells the table never
// filled.
QTableWidgetItem* ItemAt(QTableWidget* table, int row, int column)
{
    QTableWidgetItem* item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem();
        table->setItem(row, column, item);
    }
    return item;
}

// Free-pin values live in the cell widgets that AppendFreePinRow installs, not in items; any other
// cell gives an empty string.
QString WidgetText(const QTableWidget* table, int row, int column)
{
    if (const auto* box = qobject_cast<const QComboBox*>(table->cellWidget(row, column)))
        return box->currentText();
    if (const auto* spin = qobject_cast<const QSpinBox*>(table->cellWidget(row, column)))
        return SpinText(spin);
    return QString();
}
} // namespace

QString SpinText(const QSpinBox* spin)
{
    return QString::number(spin->value());
}

bool IsSet(const QTableWidgetItem* item)
{
    return item && !morvel_gui::IsAbsentMarked(item);
}

void PaintSet(QTableWidgetItem* item)
{
    morvel_gui::MarkSet(item);
}

void PaintNotSet(QTableWidgetItem* item)
{
    morvel_gui::MarkAbsent(item);
}

void AddRow(QTableWidget* freePins)
{
    // The cap holds only for "+": LoadColumn calls AppendFreePinRow directly and may add more
    // rows.
    if (freePins->rowCount() >= MaxFreePins)
        return;
    AppendFreePinRow(freePins);
}

void RemoveRow(QTableWidget* freePins)
{
    const int row = freePins->currentRow();
    if (row >= 0 && row < freePins->rowCount())
        freePins->removeRow(row);
}

int AppendFreePinRow(QTableWidget* freePins)
{
    const int row = freePins->rowCount();
    freePins->insertRow(row);
    // Making the new row current lets "-" remove it right away.
    freePins->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    auto* letter = new BtnComboBox(row, freePins);
    letter->addItems(PinLetters);
    freePins->setCellWidget(row, 0, letter);
    auto* number = new BtnSpinBox(row, freePins);
    number->setRange(0, 47);
    freePins->setCellWidget(row, 1, number);
    auto* function = new BtnComboBox(row, freePins);
    function->addItems(PinFunctions);
    freePins->setCellWidget(row, 2, function);
    return row;
}

void LoadColumn(const QTableWidget* table, int column, const OptionFields& fields, QSpinBox* index,
                QTableWidget* freePins)
{
    if (column < 0 || column >= table->columnCount())
        return;
    // Field i maps to table row 1 + i, below the index row. A field whose cell is not set is left
    // untouched, so the caller must start from cleared fields.
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        const QTableWidgetItem* item = table->item(1 + i, column);
        if (!IsSet(item))
            continue;
        fields[i].check->setChecked(true);
        fields[i].spin->setValue(item->text().toInt(nullptr, 10));
    }
    // Every set pair is kept, also beyond the five that "+" allows.
    for (int row = FirstPinRow; row < table->rowCount();) {
        // Pairs sit at even offsets with the function in the next row. An unset cell advances by
        // one row only, so a later pair is read from wherever its pin cell lies.
        const QTableWidgetItem* pin = table->item(row, column);
        if (!IsSet(pin)) {
            ++row;
            continue;
        }
        const int k = AppendFreePinRow(freePins);
        const QString text = pin->text();
        // The first character is the letter and the rest the number: "T12" gives "T" and 12. A
        // letter outside the list is added by SelectOrKeep.
        SelectOrKeep(static_cast<QComboBox*>(freePins->cellWidget(k, 0)), text.left(1));
        static_cast<QSpinBox*>(freePins->cellWidget(k, 1))->setValue(text.mid(1).toInt(nullptr, 10));
        const QTableWidgetItem* function = table->item(row + 1, column);
        SelectOrKeep(static_cast<QComboBox*>(freePins->cellWidget(k, 2)),
                     function ? function->text() : QString());
        row += 2;
    }
    const QTableWidgetItem* number = table->item(0, column);
    // Row 0 holds the option's index_number; a missing item or non-numeric text gives 0.
    index->setValue(number ? number->text().toInt(nullptr, 10) : 0);
}

int TargetColumn(const QTableWidget* table, const QString& index, bool isNew, int editedColumn, bool* refused)
{
    *refused = false;
    int other = -1;
    // The edited column wins as soon as it is met; otherwise the first other holder is remembered.
    // Example: editing column 2 with "3" while columns 0 and 2 hold "3" returns 2. A new option
    // with "3" gives -1 and refused, and an unused index gives -1 and not refused, meaning append.
    for (int column = 0; column < table->columnCount(); ++column) {
        if (morvel_gui::CellText(table, 0, column) != index)
            continue;
        if (!isNew && column == editedColumn)
            return column;
        if (other < 0)
            other = column;
    }
    // Writing there would overwrite another option.
    *refused = other >= 0;
    return -1;
}

int AppendColumn(QTableWidget* table, const QString& index)
{
    // Every row gets an item, but only row 0 gets text; a table with no rows leaves the column
    // bare.
    const int column = table->columnCount();
    table->insertColumn(column);
    for (int row = 0; row < table->rowCount(); ++row)
        table->setItem(row, column, new QTableWidgetItem(QString()));
    if (table->rowCount() > 0)
        table->item(0, column)->setText(index);
    return column;
}

void WriteColumn(QTableWidget* table, int column, const OptionFields& fields, const QTableWidget* freePins)
{
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        QTableWidgetItem* item = ItemAt(table, 1 + i, column);
        // The spin's number is written even when unchecked; the check box only decides the colour.
        item->setText(SpinText(fields[i].spin));
        if (fields[i].check->isChecked())
            PaintSet(item);
        else
            PaintNotSet(item);
    }
    WriteFreePins(table, column, freePins);
}

void WriteFreePins(QTableWidget* table, int column, const QTableWidget* freePins)
{
    const int count = freePins->rowCount();
    // Two rows per free pin: three pins need FirstPinRow + 6 = 11 rows.
    const int needed = FirstPinRow + 2 * count;
    const int have = table->rowCount();
    if (needed > have) {
        table->setRowCount(needed);
        for (int row = have; row < needed; ++row) {
            const bool pinRow = (row - have) % 2 == 0;
            table->setVerticalHeaderItem(row, new QTableWidgetItem(pinRow ? QStringLiteral("nimbo_pin")
                                                                          : QStringLiteral("pin_function")));
            for (int c = 0; c < table->columnCount(); ++c) {
                auto* item = new QTableWidgetItem(QString());
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                // Other columns get grey, read-only empty cells in the new rows, so their options
                // read them as not set.
                PaintNotSet(item);
                table->setItem(row, c, item);
            }
        }
    } else {
        // Surplus pin rows are emptied for this column only, not removed, since other columns may
        // still use them; Tidy greys them later.
        for (int row = needed; row < have; ++row) {
            if (QTableWidgetItem* item = table->item(row, column))
                item->setText(QString());
        }
    }
    for (int i = 0; i < count; ++i) {
        QTableWidgetItem* pin = ItemAt(table, FirstPinRow + 2 * i, column);
        // Letter and number are joined, "T" and 12 giving "T12", the form LoadColumn splits again.
        pin->setText(WidgetText(freePins, i, 0) + WidgetText(freePins, i, 1));
        PaintSet(pin);
        QTableWidgetItem* function = ItemAt(table, FirstPinRow + 2 * i + 1, column);
        function->setText(WidgetText(freePins, i, 2));
        PaintSet(function);
    }
}

void Tidy(QTableWidget* table)
{
    for (int row = FirstPinRow; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            QTableWidgetItem* item = table->item(row, column);
            if (item && item->text().isEmpty())
                PaintNotSet(item);
        }
    }
    // Rows are hidden rather than removed, so row count and pin/function pairing stay intact.
    for (int row = table->rowCount() - 1; row >= FirstPinRow; --row) {
        bool used = false;
        for (int column = 0; column < table->columnCount() && !used; ++column)
            used = !morvel_gui::CellText(table, row, column).isEmpty();
        table->setRowHidden(row, !used);
    }
}

} // namespace option_column
