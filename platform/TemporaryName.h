#pragma once

#include <string>

namespace platform {

// A hidden name beside name on a file system whose names take at most nameMax bytes: "." + name
// + "." + six random letters or digits, the name part shortened at a character's start to fit.
// A limit above NAME_MAX (vfat and exFAT report 1530, six bytes for each of 255 characters, yet
// take no more than 255 bytes), or none (0 or less), counts as NAME_MAX.
std::string TemporaryName(const std::string& name, long nameMax);

} // namespace platform
