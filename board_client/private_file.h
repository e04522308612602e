// Files only the player may read (the key that holds their name on the
// board), and the random bytes such a key is made of. One form per system
// (private_file_posix.cpp, private_file_windows.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sixshot::board_client {

// Writes `text` whole to a file beside `path` that only its owner may read
// and write (mode 0600 from its creation), then renames it over `path`: the
// file read is never half written. Makes the folder when it is missing.
// False with one line naming the file and the fault.
bool WritePrivateFile(const std::string& path, const std::string& text, std::string& error);

// Fills `bytes` from the system's source of secure random numbers. False with
// one line when it cannot.
bool SecureRandom(uint8_t* bytes, size_t count, std::string& error);

}  // namespace sixshot::board_client
