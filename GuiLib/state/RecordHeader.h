#pragma once

#include "state/Settings.h"

#include <string>

// The head of a record file: which state wrote the lines and the panel geometry. The
// replay viewer reads the class name back, so these words never change.
namespace record_header {
inline constexpr char kStart[] = "Start ";
inline constexpr char kClassPrefix[] = "class morvel_gui::";
inline constexpr char kLineEnd[] = "\r\n";
inline constexpr int kLineCount = 5;
// The classes whose records the replay viewer plays back.
inline constexpr char kCoreNormalFlag[] = "CoreNormalFlag";
inline constexpr char kCoreDebug[] = "CoreDebug";
inline constexpr char kCoreRaster[] = "CoreRaster";

// "Start class morvel_gui::<className>" and the four geometry lines, each ending in CR LF.
std::string Build(const char* className, const Settings& settings);
} // namespace record_header
