#pragma once

#include <QString>

// conf.ini in the program folder: owned by the configuration editor, read by the console for
// the tool chain. Its keys are named once here.
namespace conf_keys {
inline constexpr char kSettingsFile[] = "conf.ini";
// Tool-chain folder holding MORVEL_eeprom.c.
inline constexpr char kMorvelEnvironment[] = "Morvel_Environment";
// "NimboC" or "NimboD".
inline constexpr char kNimboSolution[] = "Nimbo_Solution";
// The shell that runs the tool-chain scripts.
inline constexpr char kMorvelShell[] = "Morvel_Shell";
inline constexpr char kDefaultMorvelShell[] = "/bin/bash";
// Path of the current document.
inline constexpr char kLastFile[] = "LastFile";
} // namespace conf_keys

namespace morvel_gui {
// A value of conf.ini; empty when the key is missing.
QString ConfValue(const char* key);
// Full path of conf.ini.
QString ConfFilePath();
} // namespace morvel_gui
