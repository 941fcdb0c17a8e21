#pragma once

#include <QtGlobal>

namespace replay {

// A progress bar's range is an int. A record of more lines is shown in steps of several lines,
// and the bar still reaches its maximum exactly when the last line has been played; up to
// INT_MAX lines the bar counts lines.
int ProgressMaximum(qint64 lines);
int ProgressValue(qint64 position, qint64 lines);

} // namespace replay
