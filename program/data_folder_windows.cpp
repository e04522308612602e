// Windows keeps a program's data in the user's roaming application data
// folder, %APPDATA%.
#include <cstdlib>
#include <string>

#include "program/data_folder.h"

namespace sixshot::program {

std::string PlayerDataFolder(std::string& why_not) {
  const char* app_data = std::getenv("APPDATA");
  if (app_data != nullptr && app_data[0] != '\0') return std::string(app_data) + "\\Sixshot";
  why_not = "APPDATA names no folder";
  return {};
}

}  // namespace sixshot::program
