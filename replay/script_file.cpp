#include "replay/script_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace sixshot::replay {

bool ReadScriptText(std::FILE* file, std::string& text, std::string& error) {
  // Enough for the parser to see that a file longer than its limit goes on
  // past it.
  constexpr std::size_t kLimit = kMaxScriptBytes + 2 * kMaxLineLength;
  // A file's size, where it has one, saves growing the text again and again.
  const long at = std::ftell(file);
  if (at >= 0 && std::fseek(file, 0, SEEK_END) == 0) {
    const long end = std::ftell(file);
    if (end > at) text.reserve(std::min(kLimit, static_cast<std::size_t>(end - at)));
    std::fseek(file, at, SEEK_SET);
  }
  char buffer[1 << 16];
  while (text.size() < kLimit) {
    const std::size_t want = std::min(sizeof buffer, kLimit - text.size());
    const std::size_t n = std::fread(buffer, 1, want, file);
    if (n == 0) break;
    text.append(buffer, n);
  }
  if (std::ferror(file) == 0) return true;
  error = std::strerror(errno);
  return false;
}

bool ReadScriptFile(const std::string& path, std::string& text, std::string& message) {
  std::FILE* f = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
  std::string error;
  bool ok = f != nullptr;
  if (!ok) error = std::strerror(errno);
  ok = ok && ReadScriptText(f, text, error);
  if (f != nullptr && f != stdin) std::fclose(f);
  if (!ok) message = path + ": cannot read: " + error;
  return ok;
}

bool LoadScript(const std::string& path, std::vector<Segment>& segments, std::string& message) {
  std::string text;
  if (!ReadScriptFile(path, text, message)) return false;
  ScriptError fault;
  if (!ParseScript(text, segments, fault)) {
    message = path + ":" + std::to_string(fault.line) + ": " + fault.what;
    return false;
  }
  return true;
}

}  // namespace sixshot::replay
