#include "RecordProgress.h"

#include <climits>

namespace replay {

namespace {

qint64 LinesPerStep(qint64 lines)
{
    return lines <= INT_MAX ? 1 : lines / INT_MAX + 1;
}

} // namespace

int ProgressMaximum(qint64 lines)
{
    const qint64 step = LinesPerStep(lines);
    return int((lines + step - 1) / step);
}

int ProgressValue(qint64 position, qint64 lines)
{
    // Rounded down, so a step short of the last line stays below the maximum.
    return position >= lines ? ProgressMaximum(lines) : int(position / LinesPerStep(lines));
}

} // namespace replay
