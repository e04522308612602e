/*
 * Turns bytes into a printable form for messages; Quoted wraps a shortened copy in single quotes.
 */
#include "replay/escaped.h"

namespace sixshot::replay {

std::string Escaped(std::string_view bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(bytes.size());
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    // The backslash is doubled so that a literal "\x1b" in the input reads differently from an
    // escaped byte.
    if (c == '\\') {
      shown += "\\\\";
    } else if (u >= 0x20 && u < 0x7f) {
      shown += c;
    } else {
      shown += "\\x";
      shown += kHex[u >> 4];
      shown += kHex[u & 15];
    }
  }
  return shown;
}

std::string Quoted(std::string_view bytes) {
  std::string quoted(1, '\'');
  // The cut comes before escaping, so the limit counts input bytes: a 50-byte input keeps 40, then
  // "..." follows.
  quoted.append(Escaped(bytes.substr(0, kQuotedBytes)));
  quoted.push_back('\'');
  if (bytes.size() > kQuotedBytes) quoted.append("...");
  return quoted;
}

}  // namespace sixshot::replay
