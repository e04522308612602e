/*
 * Wraps OpenSSL's SHA-256 and random generator as hexadecimal strings, and builds key hashing,
 * secret comparison and key checks on them.
 */
#include "board/secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace sixshot::board {
namespace {

constexpr std::size_t kMinKey = 16;
constexpr std::size_t kMaxKey = 128;

std::string Hex(const unsigned char* bytes, std::size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    // High nibble first: the byte 0xa5 becomes "a5".
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

void Digest(std::string_view bytes, unsigned char (&out)[32]) {
  unsigned int size = 0;
  // Throws if OpenSSL fails or writes anything but 32 bytes.
  if (EVP_Digest(bytes.data(), bytes.size(), out, &size, EVP_sha256(), nullptr) != 1 ||
      size != 32) {
    throw std::runtime_error("SHA-256 failed");
  }
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[32];
  Digest(bytes, digest);
  return Hex(digest, sizeof digest);
}

std::string RandomHex(std::size_t bytes) {
  std::string raw(bytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1) {
    throw std::runtime_error("the system's random generator failed");
  }
  // Each random byte becomes two digits, so 16 bytes give 32 characters.
  return Hex(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
}

std::string KeyHash(std::string_view salt, std::string_view key) {
  std::string salted(salt);
  salted += ':';
  salted += key;
  return Sha256Hex(salted);
}

bool SameSecret(std::string_view a, std::string_view b) {
  unsigned char x[32];
  unsigned char y[32];
  Digest(a, x);
  Digest(b, y);
  return CRYPTO_memcmp(x, y, sizeof x) == 0;
}

std::string CheckKey(std::string_view key) {
  if (key.size() < kMinKey || key.size() > kMaxKey) {
    return "a key has 16 to 128 characters";
  }
  for (const char c : key) {
    // With a signed char, the bytes of multi-byte UTF-8 are negative and fail the lower bound;
    // with an unsigned one, they fail the upper, so non-ASCII keys are refused either way.
    if (c < 0x21 || c > 0x7e) return "a key holds only printable ASCII characters, no spaces";
  }
  return {};
}

}  // namespace sixshot::board
