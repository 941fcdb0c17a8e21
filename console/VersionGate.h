#pragma once

#include <string>

// The console works with bridge firmware 8.2 or newer. A version text that is not a
// plain number (which includes the "0" of a missing version) does not pass.
bool MasterVersionAccepted(const std::string& version);
