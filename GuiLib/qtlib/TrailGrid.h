#pragma once

#include <QRect>

#include <vector>

class QRegion;

namespace morvel_gui_qtlib {

// Which numbered rectangles lie where: the area cut into square cells, each listing the
// numbers whose rectangle reaches into it, so that a small change finds the few that lie
// there without testing every one.
class TrailGrid
{
public:
    // An empty grid over area; forgets every number.
    void Reset(const QRect& area, int count);
    // Number index now covers rect (empty for nothing) instead of before.
    void Move(int index, const QRect& before, const QRect& rect);
    // The numbers whose rectangle reaches into a cell that region touches, ascending; each
    // once. A number listed may still miss region itself.
    void Collect(const QRegion& region, std::vector<int>& out);
    // The same for one rectangle, in no particular order.
    void Collect(const QRect& rect, std::vector<int>& out);

private:
    void NextPass();
    void Gather(const QRect& rect, std::vector<int>& out);

    // The cells rect reaches into, as a range of columns and rows; false when none.
    bool Cells(const QRect& rect, int& x0, int& y0, int& x1, int& y1) const;

    QRect area_;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::vector<int>> cells_;
    // The pass that last collected each number, so a number is collected once per pass.
    std::vector<unsigned> seen_;
    unsigned pass_ = 0;
};

} // namespace morvel_gui_qtlib
