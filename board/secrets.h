// Digests and secrets, through OpenSSL: the run's id (SHA-256 of the
// recording), players' keys kept only as salted hashes, and comparisons of
// secrets that take the same time whatever the bytes.
#pragma once

#include <string>
#include <string_view>

namespace sixshot::board {

// SHA-256 of `bytes` as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

// `bytes` random bytes from the system's generator, as hexadecimal digits.
std::string RandomHex(std::size_t bytes);

// What is stored of a player's key: the hash of the salt and the key.
std::string KeyHash(std::string_view salt, std::string_view key);

// Whether two secrets are equal, in a time that does not depend on where
// they differ (both are hashed first, so not on their lengths either).
bool SameSecret(std::string_view a, std::string_view b);

// A player's key: 16 to 128 printable ASCII characters without spaces. Empty
// when it is one, else what is wrong.
std::string CheckKey(std::string_view key);

}  // namespace sixshot::board
