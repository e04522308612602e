// Where the settings file is kept. One form per system
// (settings_path_posix.cpp, settings_path_windows.cpp).
#pragma once

#include <string>

namespace sixshot::settings {

// The file's path (neither it nor its folder need exist yet), or empty with a
// one-line reason in `why_not` when the system names no place for it.
std::string SettingsPath(std::string& why_not);

}  // namespace sixshot::settings
