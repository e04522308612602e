// Windows: the player's data folder (under their own profile) is theirs
// alone already; random bytes from rand_s, the system's secure source.
#define _CRT_RAND_S
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "board_client/private_file.h"

namespace sixshot::board_client {

bool WritePrivateFile(const std::string& path, const std::string& text, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code fault;
  fs::create_directories(fs::path(path).parent_path(), fault);
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    out.flush();
    if (!out) {
      error = temporary + ": cannot be written";
      fs::remove(temporary, fault);
      return false;
    }
  }
  fs::rename(temporary, path, fault);
  if (fault) {
    error = path + ": " + fault.message();
    fs::remove(temporary, fault);
    return false;
  }
  return true;
}

bool SecureRandom(uint8_t* bytes, size_t count, std::string& error) {
  for (size_t i = 0; i < count; ++i) {
    unsigned int value = 0;
    if (rand_s(&value) != 0) {
      error = "no random numbers from the system";
      return false;
    }
    bytes[i] = static_cast<uint8_t>(value & 0xFF);
  }
  return true;
}

}  // namespace sixshot::board_client
