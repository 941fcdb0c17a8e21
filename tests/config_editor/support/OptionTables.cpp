/*
 * Test helpers that append an option column to an option table the way a loaded document shows it,
 * and read cells back through the editor's own cell helpers. PutOption writes the index into row 0
 * and the four values into rows 1 to 4. It writes free-pin pairs from row 5 on, marks empty cells
 * absent and hides free-pin rows that are empty in every column.
 */
#include "config_editor/support/OptionTables.h"

#include "config_editor/model/FormCells.h"

#include <QTableWidget>

namespace option_tables {

void PutOption(QTableWidget* table, const QString& index, const QStringList& values, const FreePins& pins)
{
    // The new column goes at the end, and every row gets an item first so the setText calls below
    // never meet a null item; rows from 5 on are made read-only.
    const int column = table->columnCount();
    table->insertColumn(column);
    for (int row = 0; row < table->rowCount(); ++row) {
        auto* item = new QTableWidgetItem();
        if (row >= 5)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        table->setItem(row, column, item);
    }
    table->item(0, column)->setText(index);
    // values.value(i) gives an empty string past the end of the list, so values {"3"} puts "3" in
    // row 1 and shows "0", marked absent, in rows 2 to 4.
    for (int i = 0; i < 4; ++i) {
        QTableWidgetItem* item = table->item(1 + i, column);
        item->setText(values.value(i).isEmpty() ? QStringLiteral("0") : values.value(i));
        if (values.value(i).isEmpty())
            morvel_gui::MarkAbsent(item);
    }
    // Pair k fills rows 5+2k and 6+2k; for example, pair 1 goes into rows 7 and 8.
    for (int k = 0; k < pins.size(); ++k) {
        table->item(5 + 2 * k, column)->setText(pins[k].first);
        table->item(6 + 2 * k, column)->setText(pins[k].second);
    }
    for (int row = 5; row < table->rowCount(); ++row) {
        if (table->item(row, column)->text().isEmpty())
            morvel_gui::MarkAbsent(table->item(row, column));
        // A row stays visible while any column, not only the new one, has text in it.
        bool used = false;
        for (int c = 0; c < table->columnCount(); ++c)
            used = used || !Text(table, row, c).isEmpty();
        table->setRowHidden(row, !used);
    }
}

bool IsNotSet(const QTableWidget* table, int row, int column)
{
    return morvel_gui::IsAbsentMarked(table->item(row, column));
}

QString Text(const QTableWidget* table, int row, int column)
{
    return morvel_gui::CellText(table, row, column);
}

} // namespace option_tables
