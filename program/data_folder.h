// The player's data folder, where the best runs are kept. One form per
// system (data_folder_posix.cpp, data_folder_windows.cpp).
#pragma once

#include <string>

namespace sixshot::program {

// The folder's path (it may not exist yet), or empty with a one-line reason
// in `why_not` when the system names none.
std::string PlayerDataFolder(std::string& why_not);

}  // namespace sixshot::program
