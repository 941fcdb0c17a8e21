#pragma once

#include <QString>
#include <array>

class QCheckBox;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;

// The work the two M0 option editors share on an option table (one column per option:
// row 0 index_number, rows 1 to 4 the option's values, then nimbo_pin and pin_function
// rows for each free pin) and on their own free-pin table.
namespace option_column {

constexpr int FirstPinRow = 5;
constexpr int MaxFreePins = 5;

// A check box and the spin box it switches: one of the value rows 1 to 4.
struct OptionField
{
    QCheckBox* check;
    QSpinBox* spin;
};
using OptionFields = std::array<OptionField, 4>;

// The number a spin box shows, also before it was ever shown (its text is empty until then).
QString SpinText(const QSpinBox* spin);

// Set means given by the document (any background but dark grey).
bool IsSet(const QTableWidgetItem* item);
void PaintSet(QTableWidgetItem* item);
void PaintNotSet(QTableWidgetItem* item);

// "+": a free-pin row at the end, unless there are five already.
void AddRow(QTableWidget* freePins);
// "-": removes the current free-pin row; nothing without one.
void RemoveRow(QTableWidget* freePins);
// Appends a free-pin row with its three cell widgets and makes it current; returns the row.
int AppendFreePinRow(QTableWidget* freePins);

// Shows column of table in the editor: set value cells check their field and take the cell's
// number, every set free-pin pair becomes a row, the index goes into index.
void LoadColumn(const QTableWidget* table, int column, const OptionFields& fields, QSpinBox* index,
                QTableWidget* freePins);

// Where OK writes: the column holding index (-1: a new column is appended). In edit mode the
// edited column may keep its own index; an index that another column holds is refused.
int TargetColumn(const QTableWidget* table, const QString& index, bool isNew, int editedColumn,
                 bool* refused);
// Appends a column of empty items with index in row 0; returns it.
int AppendColumn(QTableWidget* table, const QString& index);
// Writes the fields into rows 1 to 4 of column and the free-pin rows below.
void WriteColumn(QTableWidget* table, int column, const OptionFields& fields, const QTableWidget* freePins);
void WriteFreePins(QTableWidget* table, int column, const QTableWidget* freePins);
// Empty free-pin cells turn not set; free-pin rows empty in every column are hidden.
void Tidy(QTableWidget* table);

} // namespace option_column
