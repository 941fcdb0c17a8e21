#pragma once

#include <QString>

class QTableWidget;

namespace morvel_gui {

// Puts the value box of a distortion parameter into cell (row, 1) of an EEPROM table, showing
// value. A word the box does not list becomes an extra item, so the document keeps it as it is.
// Every choice made in the box is reported as a change of its cell, as an edited item would be.
// Returns false when value is none of the known words.
bool PutDistortionBox(QTableWidget* table, int row, const QString& value);

} // namespace morvel_gui
