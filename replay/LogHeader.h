#pragma once

#include "platform/UserFile.h"
#include "state/ConfigParameter.h"

#include <QString>

#include <string>
#include <vector>

namespace replay {

struct ReplayState;

// What the head of a record file says: the state that recorded it (null when no line names
// a known one) and the settings its geometry lines carry, in file order.
struct LogHeader
{
    const ReplayState* state = nullptr;
    std::vector<ConfigParameter> settings;
};

// Reads the header lines (CRs already dropped). Each line is acted on for the first of
// these it contains: a state's class name, "x_res:", "y_res:", "x_electrodes:",
// "y_electrodes:". A later state line wins over an earlier one.
LogHeader ParseLogHeader(const std::vector<std::string>& lines);

// The next header lines of the open record (at most as many as a header has), parsed.
LogHeader ReadLogHeader(platform::UserFile& file);
// The first header lines of the file at path, parsed; an unreadable or refused file says nothing.
LogHeader ReadLogHeaderFile(const QString& path);

} // namespace replay
