#pragma once

#include <utility>
#include <vector>

namespace morvel_gui {

// What the open/short overview scene draws: the grid size and the failed cells (column, row).
struct OpenShortGrid
{
    std::vector<std::pair<int, int>> FailedCells;
    int columnCount = 0;
    int rowCount = 0;
};

} // namespace morvel_gui
