/*
 * Makes a table row current when the user presses one of its combo or spin box cell widgets. On
 * each press the widget scans every cell for the row that now holds it, selects that row at column
 * 0, and only then lets the base class handle the press.
 */
#include "config_editor/dialogs/BtnCells.h"

#include <QTableWidget>

namespace btn_cells {

int CurrentRowOf(const QWidget* widget, const QTableWidget* table)
{
    if (!table)
        return -1;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            if (table->cellWidget(row, column) == widget)
                return row;
        }
    }
    // Reached when widget sits in no cell, for example after its row was removed.
    return -1;
}

void MakeRowCurrent(const QWidget* widget, QTableWidget* table)
{
    const int row = CurrentRowOf(widget, table);
    // A null table also ends here, because CurrentRowOf returns -1 for it before the table is
    // used.
    if (row >= 0)
        table->setCurrentCell(row, 0);
}

} // namespace btn_cells

BtnComboBox::BtnComboBox(int row, QTableWidget* table) : QComboBox(table), row_(row), table_(table) {}

void BtnComboBox::mousePressEvent(QMouseEvent* event)
{
    btn_cells::MakeRowCurrent(this, table_);
    QComboBox::mousePressEvent(event);
}

BtnSpinBox::BtnSpinBox(int row, QTableWidget* table) : QSpinBox(table), row_(row), table_(table) {}

void BtnSpinBox::mousePressEvent(QMouseEvent* event)
{
    btn_cells::MakeRowCurrent(this, table_);
    QSpinBox::mousePressEvent(event);
}
