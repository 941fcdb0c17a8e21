#pragma once

// Names of the vex_conf.ini settings, named once here.
namespace vex_keys {
inline constexpr char kSettingsFile[] = "vex_conf.ini";
inline constexpr char kLastFile[] = "LastFile";
} // namespace vex_keys
