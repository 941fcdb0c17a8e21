/*
 * A spatial index of numbered rectangles. Reset cuts the area into kCell-square cells and must
 * come first, with a count above every index later used. Move takes a number out of the cells its
 * old rectangle reached and lists it in those its new one reaches. Each Collect starts a new pass
 * and gathers the numbers listed in every cell the query touches, using seen_ so that a number is
 * returned once per pass however many cells list it.
 */
#include "qtlib/TrailGrid.h"

#include <QRegion>

#include <algorithm>

namespace morvel_gui_qtlib {

namespace {
// About a dot and its neighbours: small enough that a change finds few items, large enough
// that a segment lies in few cells.
constexpr int kCell = 32;
} // namespace

void TrailGrid::Reset(const QRect& area, int count)
{
    area_ = area;
    // Rounds up, so a partial cell at the edge still gets a column: a width of 100 gives (100 +
    // 31) / 32 = 4 columns, the last covering 96 to 127.
    columns_ = area.isEmpty() ? 0 : (area.width() + kCell - 1) / kCell;
    rows_ = area.isEmpty() ? 0 : (area.height() + kCell - 1) / kCell;
    // Emptied in place: a grid filled afresh for every redraw keeps its cells' room.
    cells_.resize(size_t(columns_) * size_t(rows_));
    for (std::vector<int>& cell : cells_)
        cell.clear();
    seen_.assign(size_t(count), 0);
    pass_ = 0;
}

bool TrailGrid::Cells(const QRect& rect, int& x0, int& y0, int& x1, int& y1) const
{
    const QRect inside = rect & area_;
    if (inside.isEmpty())
        return false;
    // QRect's right() and bottom() are inclusive, so a rectangle from 32 to 63 relative to the
    // area lies in column 1 alone.
    x0 = (inside.left() - area_.left()) / kCell;
    x1 = (inside.right() - area_.left()) / kCell;
    y0 = (inside.top() - area_.top()) / kCell;
    y1 = (inside.bottom() - area_.top()) / kCell;
    return true;
}

void TrailGrid::Move(int index, const QRect& before, const QRect& rect)
{
    int x0, y0, x1, y1;
    if (Cells(before, x0, y0, x1, y1))
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                std::vector<int>& cell = cells_[size_t(y) * size_t(columns_) + size_t(x)];
                // Only the first match is removed, which is enough because Move lists a number at
                // most once per cell. The last element fills the gap, so order within a cell is
                // not kept.
                const auto found = std::find(cell.begin(), cell.end(), index);
                if (found != cell.end()) {
                    *found = cell.back();
                    cell.pop_back();
                }
            }
    if (Cells(rect, x0, y0, x1, y1))
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                cells_[size_t(y) * size_t(columns_) + size_t(x)].push_back(index);
}

void TrailGrid::NextPass()
{
    if (++pass_ == 0) {
        // Wrapped after four thousand million passes: start the marks afresh.
        std::fill(seen_.begin(), seen_.end(), 0);
        pass_ = 1;
    }
}

void TrailGrid::Gather(const QRect& rect, std::vector<int>& out)
{
    int x0, y0, x1, y1;
    if (!Cells(rect, x0, y0, x1, y1))
        return;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            for (int index : cells_[size_t(y) * size_t(columns_) + size_t(x)]) {
                unsigned& seen = seen_[size_t(index)];
                // Reset sets the marks and pass_ to 0, and NextPass raises pass_ to at least 1
                // before any gather, so a fresh mark never matches.
                if (seen != pass_) {
                    seen = pass_;
                    out.push_back(index);
                }
            }
}

void TrailGrid::Collect(const QRegion& region, std::vector<int>& out)
{
    out.clear();
    NextPass();
    for (const QRect& rect : region)
        Gather(rect, out);
    // The rectangles of a region gather in no useful order, so sorting makes the result ascending.
    std::sort(out.begin(), out.end());
}

void TrailGrid::Collect(const QRect& rect, std::vector<int>& out)
{
    out.clear();
    NextPass();
    Gather(rect, out);
}

} // namespace morvel_gui_qtlib
