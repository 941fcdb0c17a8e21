#pragma once

#include <QString>

// The editor's settings file conf.ini in the program folder; its keys are named once here.
namespace conf_keys {
inline constexpr char kSettingsFile[] = "conf.ini";
// Tool-chain folder holding MORVEL_eeprom.c.
inline constexpr char kMorvelEnvironment[] = "Morvel_Environment";
// "NimboC" or "NimboD".
inline constexpr char kNimboSolution[] = "Nimbo_Solution";
// Path of the current document.
inline constexpr char kLastFile[] = "LastFile";
} // namespace conf_keys

namespace morvel_gui {
// A value of conf.ini; empty when the key is missing.
QString ConfValue(const char* key);
// Full path of conf.ini.
QString ConfFilePath();
} // namespace morvel_gui
