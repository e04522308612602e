/*
 * Parses a replay script into segments of a frame count and the keys held for that many frames.
 * ParseScript splits the text into lines, strips CR, rejects over-long lines and lines holding
 * NUL, and skips blank lines and `#` comments. It hands each remaining line to ParseLine and stops
 * at the first bad line, recording that line's number and the fault.
 */
#include "sim/script.h"

namespace sixshot::sim {
namespace {

// Only space and tab count as blanks; the carriage return is already stripped by ParseScript.
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A result of 0 marks an unknown letter. Letters are upper case only, so `l` is unknown.
int KeyBitOf(char c) {
  switch (c) {
    case 'L':
      return kKeyLeft;
    case 'R':
      return kKeyRight;
    case 'U':
      return kKeyUp;
    case 'D':
      return kKeyDown;
    case 'F':
      return kKeyFire;
    case 'E':
      return kKeyEnter;
    case 'X':
      return kKeyEscape;
    default:
      return 0;
  }
}

// Printable non-space ASCII is shown quoted; any other byte is shown as two hex digits, so a tab
// appears as `byte 0x09`.
std::string Quoted(char c) {
  if (c >= 0x21 && c <= 0x7e) return std::string("'") + c + "'";
  static const char kHex[] = "0123456789abcdef";
  const auto u = static_cast<unsigned char>(c);
  return std::string("byte 0x") + kHex[u >> 4] + kHex[u & 15];
}

// Parses one line that is neither blank nor a comment. Returns an empty string
// on success, else what is wrong.
std::string ParseLine(std::string_view line, Segment& out) {
  std::size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  // The caller passes only lines with a non-blank character, so `i` is still inside the line here.
  if (!IsDigit(line[i])) {
    return "expected a frame count, found " + Quoted(line[i]);
  }
  uint64_t count = 0;
  while (i < line.size() && IsDigit(line[i])) {
    count = count * 10 + static_cast<uint64_t>(line[i] - '0');
    // Clamping just above kMaxCount keeps a very long run of digits reported as out of range.
    if (count > kMaxCount) count = kMaxCount + 1;  // stays out of range, never overflows
    ++i;
  }
  if (count == 0) return "frame count 0: counts run from 1 to 100000000";
  if (count > kMaxCount) return "frame count above 100000000";
  // `5` alone is reported as missing keys; `5F` fails just below because it has no blank after the
  // count.
  if (i == line.size()) return "missing keys after the frame count (use '-' for none)";
  if (!IsBlank(line[i])) return "expected a blank after the frame count, found " + Quoted(line[i]);
  while (i < line.size() && IsBlank(line[i])) ++i;
  if (i == line.size()) return "missing keys after the frame count (use '-' for none)";

  uint8_t keys = 0;
  // A `-` means no keys; `3 -L` is then refused just below as an unexpected 'L'.
  if (line[i] == '-') {
    ++i;
  } else {
    while (i < line.size() && !IsBlank(line[i])) {
      const int bit = KeyBitOf(line[i]);
      if (bit == 0) return "unknown key " + Quoted(line[i]) + " (keys are L R U D F E X or -)";
      // Each letter may appear only once, so `3 FF` is refused.
      if (keys & bit) return "key " + Quoted(line[i]) + " given twice";
      keys = static_cast<uint8_t>(keys | bit);
      ++i;
    }
  }
  if (i < line.size() && !IsBlank(line[i])) {
    return "unexpected " + Quoted(line[i]) + " after the keys";
  }
  while (i < line.size() && IsBlank(line[i])) ++i;
  // Only blanks may follow the keys, so a trailing `# note` is refused; comments must stand on
  // lines of their own.
  if (i < line.size()) return "unexpected text after the keys";

  out.frames = static_cast<uint32_t>(count);
  out.keys = keys;
  return {};
}

}  // namespace

// Segments are appended, not cleared. On failure, the segments parsed before the bad line stay in
// the vector.
bool ParseScript(std::string_view text, std::vector<Segment>& segments, ScriptError& error) {
  uint64_t line_number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    ++line_number;
    const std::size_t end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? end : end - pos);
    pos = end == std::string_view::npos ? text.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    error.line = line_number;
    // The length is measured after the CR is stripped, so a CRLF line may reach the limit exactly.
    if (line.size() > kMaxLineLength) {
      error.what = "line longer than 4096 bytes";
      return false;
    }
    if (line.find('\0') != std::string_view::npos) {
      error.what = "NUL byte in the line";
      return false;
    }
    std::size_t first = 0;
    while (first < line.size() && IsBlank(line[first])) ++first;
    // A `#` marks a comment only as the first non-blank character.
    if (first == line.size() || line[first] == '#') continue;

    Segment segment;
    std::string what = ParseLine(line, segment);
    if (!what.empty()) {
      error.what = std::move(what);
      return false;
    }
    segments.push_back(segment);
  }
  error = {};
  return true;
}

}  // namespace sixshot::sim
