#include "replay/script_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sixshot::replay {
namespace {

// Reads at most `limit` bytes, enough for the parser to see that a file
// longer than its limit goes on past it.
bool ReadUpTo(const std::string& path, std::size_t limit, std::string& text, std::string& error) {
  std::FILE* f = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  char buffer[1 << 16];
  while (text.size() < limit) {
    const std::size_t want = std::min(sizeof buffer, limit - text.size());
    const std::size_t n = std::fread(buffer, 1, want, f);
    if (n == 0) break;
    text.append(buffer, n);
  }
  const bool failed = std::ferror(f) != 0;
  if (failed) error = std::strerror(errno);
  if (f != stdin) std::fclose(f);
  return !failed;
}

}  // namespace

bool ReadScriptFile(const std::string& path, std::string& text, std::string& message) {
  std::string error;
  if (!ReadUpTo(path, kMaxScriptBytes + 2 * kMaxLineLength, text, error)) {
    message = path + ": cannot read: " + error;
    return false;
  }
  return true;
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
