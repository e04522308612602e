// Linux keeps a program's data under $XDG_DATA_HOME, or ~/.local/share when
// that is unset; a relative XDG_DATA_HOME is ignored, as the XDG base
// directory rules say.
#include <cstdlib>
#include <string>

#include "program/data_folder.h"

namespace sixshot::program {

std::string PlayerDataFolder(std::string& why_not) {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home != nullptr && data_home[0] == '/') return std::string(data_home) + "/sixshot";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/sixshot";
  why_not = "neither XDG_DATA_HOME nor HOME names a folder";
  return {};
}

}  // namespace sixshot::program
