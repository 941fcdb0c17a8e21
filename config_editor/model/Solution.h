#pragma once

#include <QString>

namespace morvel_gui {

// Only the exact text "NimboD" of the Nimbo_Solution setting selects the second chip family;
// anything else is NimboC.
bool IsNimboD(const QString& solution);

} // namespace morvel_gui
