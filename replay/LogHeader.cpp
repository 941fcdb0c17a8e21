/*
 * Parses the head of a replay record. A line either names a ReplayState, found by StateNamedIn, or
 * carries one of four geometry keys, whose value is kept as a setting. ReadLogHeader takes up to
 * record_header::kLineCount lines from an open UserFile through ReadRecordLine, and
 * ReadLogHeaderFile first opens the path with OpenRecord.
 */
#include "LogHeader.h"

#include "RecordLines.h"
#include "ReplayStates.h"
#include "state/RecordHeader.h"
#include "state/SettingsKeys.h"

namespace replay {

namespace {
const char* const kGeometryKeys[] = {keys::kXRes, keys::kYRes, keys::kXElectrodes, keys::kYElectrodes};
}

LogHeader ParseLogHeader(const std::vector<std::string>& lines)
{
    LogHeader header;
    for (const std::string& line : lines) {
        // The state check comes first, so a line that names a state is never taken as a geometry
        // line.
        if (const ReplayState* state = StateNamedIn(line)) {
            header.state = state;
            continue;
        }
        for (const char* key : kGeometryKeys) {
            const std::string label = std::string(key) + ":";
            // The label may appear anywhere in the line, but the value always starts label.size()
            // bytes from the line's start: "x_res:640" gives "640".
            if (line.find(label) == std::string::npos)
                continue;
            // Whatever follows the label's length, as the header was always read.
            header.settings.emplace_back(key, line.substr(label.size()));
            // Only the first key found in a line is used.
            break;
        }
    }
    return header;
}

LogHeader ReadLogHeader(platform::UserFile& file)
{
    std::vector<std::string> lines;
    std::string line;
    // Stops early at the end of the file or when a line cannot be read.
    while (int(lines.size()) < record_header::kLineCount && ReadRecordLine(file, line))
        lines.push_back(line);
    return ParseLogHeader(lines);
}

LogHeader ReadLogHeaderFile(const QString& path)
{
    platform::UserFile file;
    // Any status other than Ok gives an empty header: no state and no settings.
    if (OpenRecord(file, path) != platform::UserFile::Status::Ok)
        return LogHeader();
    return ReadLogHeader(file);
}

} // namespace replay
