/*
 * Trims the version text, parses it as a number and compares it with 8.2.
 */
#include "console/VersionGate.h"

#include <QString>

#include <cmath>

namespace {
constexpr double kOldestMasterVersion = 8.2;
}

bool MasterVersionAccepted(const std::string& version)
{
    bool ok = false;
    const double value = QString::fromStdString(version).trimmed().toDouble(&ok);
    // "8.10" parses as 8.1 and fails; " 8.2 " passes; an infinite value fails as well.
    return ok && std::isfinite(value) && value >= kOldestMasterVersion;
}
