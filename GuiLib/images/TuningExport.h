#pragma once

#include <map>
#include <set>
#include <string>

namespace morvel_gui {

// Adds the names (without "EEP_") of the parameters that MORVEL_eeprom.c in the tool-chain
// folder of conf.ini defines. False when no folder is set or the file cannot be opened.
bool ScanEepromHeader(std::set<std::string>& names);

// Writes tuned values (parameter name without "EEP_" -> value text) into the first eprom_param
// section of the configuration document at inputPath and saves the result at outputPath, which is
// replaced whole or not at all. Options that are missing are appended. False, with nothing written,
// when the parameter source cannot be read, the input is no regular file of at most the tool
// chain's 2 MiB, cannot be read or parsed or has no eprom_param section, or the output cannot be
// written.
bool ApplyTuningToXml(const std::string& inputPath, const std::map<std::string, std::string>& values,
                      const std::string& outputPath);

} // namespace morvel_gui
