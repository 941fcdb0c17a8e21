#pragma once

#include <string>

namespace platform {

// A hidden name beside name on a file system whose names take at most nameMax bytes: "." + name
// + "." + six random letters or digits, the name part shortened at a character's start to fit.
std::string TemporaryName(const std::string& name, long nameMax);

} // namespace platform
