#pragma once

#include <QList>
#include <QPair>
#include <QStringList>

class QTableWidget;

// Option-table columns as a loaded document shows them, for the option editors' tests.
namespace option_tables {

using FreePins = QList<QPair<QString, QString>>;

// Appends an option: rows 1 to 4 from values (an empty value: not set, shown as "0" on dark
// grey), then the free-pin pairs; the other free-pin cells are empty, not set, read-only.
// Free-pin rows that no column uses are hidden.
void PutOption(QTableWidget* table, const QString& index, const QStringList& values,
               const FreePins& pins = {});

bool IsNotSet(const QTableWidget* table, int row, int column);
QString Text(const QTableWidget* table, int row, int column);

} // namespace option_tables
