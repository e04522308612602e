// Linux keeps a program's settings under $XDG_CONFIG_HOME, or ~/.config when
// that is unset; a relative XDG_CONFIG_HOME is ignored, as the XDG base
// directory rules say.
#include <cstdlib>
#include <string>

#include "settings/settings_path.h"

namespace sixshot::settings {

std::string SettingsPath(std::string& why_not) {
  const char* config_home = std::getenv("XDG_CONFIG_HOME");
  if (config_home != nullptr && config_home[0] == '/') {
    return std::string(config_home) + "/sixshot/settings.conf";
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/')
    return std::string(home) + "/.config/sixshot/settings.conf";
  why_not = "neither XDG_CONFIG_HOME nor HOME names a folder";
  return {};
}

}  // namespace sixshot::settings
