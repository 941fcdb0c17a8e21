#pragma once

#include "config_editor/model/NimboNode.h"

#include <QString>
#include <string>

class QComboBox;
class QTableWidget;
class QTableWidgetItem;

namespace morvel_gui {

// A table cell that stands for an element the document does not have: dark grey background.
bool IsAbsentMarked(const QTableWidgetItem* item);
// Dark grey with the dense-6 pattern.
void MarkAbsent(QTableWidgetItem* item);

// A button connection whose id is "Lift" or "Unused": no button, its option cells covered.
bool IsCoverId(const QString& id);

// The set brush: white, solid.
void MarkSet(QTableWidgetItem* item);

// The table's current column; -1 when it has none.
int CurrentColumnOf(const QTableWidget* table);
// The column an Edit entry works on: the current one, else column 0; -1 without columns.
int EditColumnOf(const QTableWidget* table);

// Text of a table cell; empty when the cell has no item.
QString CellText(const QTableWidget* table, int row, int column);

// Selects the item whose text equals value exactly; no such item leaves no selection.
void SelectComboText(QComboBox* box, const std::string& value);
// The current text in document form; false (out untouched) when the box has no current item,
// so the caller keeps what the document holds.
bool CurrentComboText(const QComboBox* box, std::string* out);

// A decimal number as a spin box takes it; 0 when the text is no number or out of range.
int DecimalOrZero(const std::string& text);
// A pin or column number: an optional sign and digits only; false when the text is not one.
bool ParseColumnNumber(const std::string& text, int* number);

// The value of a content node; empty for any other node.
std::string ContentValue(const NodePtr& node);
void SetContentValue(const NodePtr& node, const std::string& value);

} // namespace morvel_gui
