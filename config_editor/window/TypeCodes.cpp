/*
 * Maps the controller type codes and IC solution items of the two chip families to pin ranges, X/Y
 * type pairs and EEP_IC_SOLUTION values. The item lists and the tables are kept in step:
 * IcSolutionTypes reads by the index of an IcSolutionItems entry, and ExpectedTypes reads by its
 * text.
 */
#include "config_editor/window/TypeCodes.h"

namespace type_codes {

int TypeNumber(const QString& type)
{
    bool ok = false;
    // "R44" gives 44; "W" or "X1a" gives 0.
    const int number = type.mid(1).toInt(&ok, 10);
    return ok ? number : 0;
}

bool PinRange(int number, int* first, int* last)
{
    switch (number) {
    case 32:
        *first = 0;
        *last = 31;
        return true;
    case 44:
        *first = 2;
        *last = 45;
        return true;
    case 48:
        *first = 0;
        *last = 47;
        return true;
    default:
        return false;
    }
}

QStringList TypeItems(bool nimboD)
{
    return nimboD ? QStringList{"S32", "S48"} : QStringList{"R32", "R44", "R48", "W32", "W48"};
}

QStringList IcSolutionItems(bool nimboD)
{
    return nimboD ? QStringList{"S32", "S48"} : QStringList{"R32", "R44", "R48", "RW32", "RW48"};
}

QString DefaultType(bool nimboD)
{
    return nimboD ? QStringLiteral("S48") : QStringLiteral("R48");
}

bool IcSolutionTypes(bool nimboD, int index, TypePair* pair)
{
    static const TypePair nimboC[] = {
        {"R32", "R32", 0, 0}, {"R44", "R44", 0, 0}, {"R48", "R48", 0, 0},
        {"R44", "W32", 0, 1}, {"R44", "W48", 0, 1},
    };
    static const TypePair nimboDPairs[] = {{"S32", "S32", 0, 0}, {"S48", "S48", 0, 0}};
    // The counts 2 and 5 match the sizes of the two pair tables and of the IcSolutionItems lists.
    const int count = nimboD ? 2 : 5;
    if (index < 0 || index >= count)
        return false;
    *pair = nimboD ? nimboDPairs[index] : nimboC[index];
    return true;
}

bool ExpectedTypes(const QString& icSolution, QString* x, QString* y)
{
    static const char* const table[][3] = {
        {"R32", "R32", "R32"},  {"R44", "R44", "R44"}, {"R48", "R48", "R48"}, {"RW32", "R44", "W32"},
        {"RW48", "R44", "W48"}, {"S32", "S32", "S32"}, {"S48", "S48", "S48"},
    };
    for (const auto& row : table) {
        if (icSolution == QLatin1String(row[0])) {
            *x = QString::fromLatin1(row[1]);
            *y = QString::fromLatin1(row[2]);
            return true;
        }
    }
    return false;
}

QString EepromValue(const QString& itemText, int index)
{
    if (index < 0 || itemText.isEmpty())
        return QString();
    // 'S' is checked first: "S48" at index 1 gives "0x12", and "RW32" at index 3 gives "0x04".
    if (itemText.contains(QLatin1Char('S')))
        return QStringLiteral("0x%1").arg(index + 11);
    if (itemText.contains(QLatin1Char('R')))
        return QStringLiteral("0x0%1").arg(index + 1);
    return QString();
}

} // namespace type_codes
