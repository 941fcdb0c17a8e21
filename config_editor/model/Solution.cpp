/*
 * Tells whether a solution setting selects the NimboD chip family.
 */
#include "config_editor/model/Solution.h"

namespace morvel_gui {

bool IsNimboD(const QString& solution)
{
    return solution == QLatin1String("NimboD");
}

} // namespace morvel_gui
