// Windows keeps a program's settings in the user's roaming application data
// folder, %APPDATA%, beside the best runs.
#include <cstdlib>
#include <string>

#include "settings/settings_path.h"

namespace sixshot::settings {

std::string SettingsPath(std::string& why_not) {
  const char* app_data = std::getenv("APPDATA");
  if (app_data != nullptr && app_data[0] != '\0') {
    return std::string(app_data) + "\\Sixshot\\settings.conf";
  }
  why_not = "APPDATA names no folder";
  return {};
}

}  // namespace sixshot::settings
