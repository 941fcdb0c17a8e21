#pragma once

#include "config_editor/model/Solution.h"

#include <QString>
#include <QStringList>

// The controller type codes, the IC solutions of the two chip families and the
// EEP_IC_SOLUTION values that stand for them.
namespace type_codes {

using morvel_gui::IsNimboD;

// The number of a type code: its text without the first character; 0 when that is no number.
int TypeNumber(const QString& type);
// The pins a type number offers (32: T0-T31, 44: T2-T45, 48: T0-T47); false for any other.
bool PinRange(int number, int* first, int* last);

QStringList TypeItems(bool nimboD);
QStringList IcSolutionItems(bool nimboD);
// The type shown after the combos are filled: the 48-pin one.
QString DefaultType(bool nimboD);

struct TypePair
{
    QString x;
    QString y;
    int xSpi = 0;
    int ySpi = 0;
};
// What choosing the IC solution item of this index selects; false for no item.
bool IcSolutionTypes(bool nimboD, int index, TypePair* pair);
// The X and Y types a document of this IC solution must have; false for an unknown one.
bool ExpectedTypes(const QString& icSolution, QString* x, QString* y);

// The EEP_IC_SOLUTION value of an IC solution item; empty when the text names none.
QString EepromValue(const QString& itemText, int index);

} // namespace type_codes
