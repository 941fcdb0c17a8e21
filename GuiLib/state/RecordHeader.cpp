/*
 * Builds the record header: the start line with the class name, then x_res, y_res and both
 * electrode counts as "key:value" lines; a missing setting is written as 0.
 */
#include "state/RecordHeader.h"

#include "state/SettingsKeys.h"

namespace record_header {

std::string Build(const char* className, const Settings& settings)
{
    std::string header = std::string(kStart) + kClassPrefix + className + kLineEnd;
    for (const char* key : {keys::kXRes, keys::kYRes, keys::kXElectrodes, keys::kYElectrodes})
        header += std::string(key) + ":" + settings.Value(key) + kLineEnd;
    return header;
}

} // namespace record_header
