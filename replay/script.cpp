/*
 * Parses the replay script grammar, one line at a time: COUNT, blanks, the held keys or '-', and
 * optionally blanks, '/', and presses or '-'. Blank lines and '#' comments are skipped but still
 * numbered. Each parsed line goes to a callback, on which both the collecting and the counting
 * forms are built. Helpers return an empty string on success or the message for the first fault,
 * and ParseScript stops at the first one with its line number.
 */
#include "replay/script.h"

#include "replay/escaped.h"

namespace sixshot::replay {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The bit index of a script letter, or -1.
int KeyIndexOf(char c) {
  for (int i = 0; i < kScriptKeys; ++i) {
    if (kKeyLetters[i] == c) return i;
  }
  return -1;
}

std::string Quoted(char c) {
  return replay::Quoted(std::string_view(&c, 1));
}

// The text in a line, read left to right.
class Cursor {
 public:
  // The cursor holds a view of the line and an index, so the line's text must outlive it.
  explicit Cursor(std::string_view line) : line_(line) {}
  bool AtEnd() const { return i_ == line_.size(); }
  // At the end, Peek gives '\0', so a fault message names the end as a quoted NUL. Lines never
  // hold a real NUL, since ParseScript refuses them.
  char Peek() const { return AtEnd() ? '\0' : line_[i_]; }
  void Advance() { ++i_; }
  // Skips blanks; returns whether there were any.
  bool SkipBlanks() {
    const std::size_t from = i_;
    while (!AtEnd() && IsBlank(line_[i_])) ++i_;
    return i_ != from;
  }
  bool AtWordEnd() const { return AtEnd() || IsBlank(line_[i_]); }

 private:
  std::string_view line_;
  std::size_t i_ = 0;
};

// For "123" the count goes 1, 12, 123. A count of many digits stays pinned one above the limit, so
// every digit is still consumed and the message is the range fault.
std::string ParseCount(Cursor& c, uint32_t& frames) {
  if (!IsDigit(c.Peek())) return "expected a frame count, found " + Quoted(c.Peek());
  uint64_t count = 0;
  while (IsDigit(c.Peek())) {
    count = count * 10 + static_cast<uint64_t>(c.Peek() - '0');
    if (count > kMaxCount) count = kMaxCount + 1;  // stays out of range, never overflows
    c.Advance();
  }
  // "000" is accepted as digits and then refused as 0.
  if (count == 0) return "frame count 0: counts run from 1 to 100000000";
  if (count > kMaxCount) return "frame count above 100000000";
  frames = static_cast<uint32_t>(count);
  return {};
}

// `keys` is OR-ed into, so the caller passes it as 0. A '-' must stand alone: "-R" ends with the
// "unexpected" fault.
std::string ParseHeld(Cursor& c, uint8_t& keys) {
  if (c.Peek() == '-') {
    c.Advance();
  } else {
    while (!c.AtWordEnd()) {
      const char letter = c.Peek();
      // "R/" has the slash inside the key word, which this reports more plainly than an unknown
      // key would.
      if (letter == '/') return "expected a blank before '/'";
      const int i = KeyIndexOf(letter);
      if (i < 0) return "unknown key " + Quoted(letter) + " (keys are L R U D F E X or -)";
      // Held keys form a set, so a repeated letter is refused, unlike in the presses.
      if (keys & (1 << i)) return "key " + Quoted(letter) + " given twice";
      keys = static_cast<uint8_t>(keys | (1 << i));
      c.Advance();
    }
  }
  if (!c.AtWordEnd()) return "unexpected " + Quoted(c.Peek()) + " after the keys";
  return {};
}

// Presses are counts per key, and a letter may repeat: "FFF" gives three presses of F, at most
// kMaxPresses each.
std::string ParsePresses(Cursor& c, std::array<uint8_t, kScriptKeys>& presses) {
  // A line ending right after '/' has no presses and is refused, not taken as none.
  if (c.AtEnd()) return "missing presses after '/' (use '-' for none)";
  if (c.Peek() == '-') {
    c.Advance();
  } else {
    while (!c.AtWordEnd()) {
      const char letter = c.Peek();
      const int i = KeyIndexOf(letter);
      if (i < 0)
        return "unknown key " + Quoted(letter) + " in the presses (keys are L R U D F E X or -)";
      if (presses[i] == kMaxPresses) return "more than 99 presses of " + Quoted(letter);
      ++presses[i];
      c.Advance();
    }
  }
  if (!c.AtWordEnd()) return "unexpected " + Quoted(c.Peek()) + " after the presses";
  return {};
}

// Parses one line that is neither blank nor a comment. Returns an empty string
// on success, else what is wrong.
std::string ParseLine(std::string_view line, Segment& out) {
  // Leading blanks are allowed before the count.
  Cursor c(line);
  c.SkipBlanks();
  std::string what = ParseCount(c, out.frames);
  if (!what.empty()) return what;
  // "5" alone is caught here, and "5  " after the blanks below.
  if (c.AtEnd()) return "missing keys after the frame count (use '-' for none)";
  // "5R" is refused here, since the count must be followed by a blank.
  if (!c.SkipBlanks()) return "expected a blank after the frame count, found " + Quoted(c.Peek());
  if (c.AtEnd()) return "missing keys after the frame count (use '-' for none)";
  what = ParseHeld(c, out.keys);
  if (!what.empty()) return what;
  c.SkipBlanks();
  // With no '/', `has_presses` stays false, so every frame of the line gets automatic presses.
  if (c.AtEnd()) return {};
  if (c.Peek() != '/') return "unexpected text after the keys";
  c.Advance();
  out.has_presses = true;
  // After '/', either the line ends, which ParsePresses then refuses, or a blank must follow. "/F"
  // is refused.
  if (!c.AtEnd() && !c.SkipBlanks()) return "expected a blank after '/'";
  what = ParsePresses(c, out.presses);
  if (!what.empty()) return what;
  c.SkipBlanks();
  if (!c.AtEnd()) return "unexpected text after the presses";
  return {};
}

}  // namespace

// `error.line` is set before each line, so on any failure it names the line at fault, counting
// blank and comment lines.
bool ParseScript(std::string_view text,
                 const std::function<void(const Segment&, std::string_view)>& each,
                 ScriptError& error) {
  uint64_t line_number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    ++line_number;
    error.line = line_number;
    // The limit is checked at the start of each line. A text past 64 MiB fails on the first line
    // that begins beyond the limit.
    if (pos >= kMaxScriptBytes) {
      error.what = "script longer than 64 MiB";
      return false;
    }
    const std::size_t end = text.find('\n', pos);
    // The last line may have no newline. npos as the length takes the rest of the text.
    std::string_view line = text.substr(pos, end == std::string_view::npos ? end : end - pos);
    pos = end == std::string_view::npos ? text.size() : end + 1;
    // A CRLF ending is taken as LF, so the same script parses on either system.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    // The length is measured after the CR is removed.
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
    // Any line starting with '#' after blanks is a comment.
    if (first == line.size() || line[first] == '#') continue;

    Segment segment;
    std::string what = ParseLine(line, segment);
    if (!what.empty()) {
      error.what = std::move(what);
      return false;
    }
    // The callback also gets the line's text without its CR, for callers that need the line
    // itself.
    each(segment, line);
  }
  // On success the error is cleared, so `line` is 0 and `what` is empty.
  error = {};
  return true;
}

// Segments are appended, so existing ones are kept.
bool ParseScript(std::string_view text, std::vector<Segment>& segments, ScriptError& error) {
  return ParseScript(
      text, [&segments](const Segment& segment, std::string_view) { segments.push_back(segment); },
      error);
}

bool CountScriptFrames(std::string_view text, uint64_t& frames, ScriptError& error) {
  // `frames` is zeroed first. After a failure it holds the sum up to the faulty line.
  frames = 0;
  return ParseScript(
      text, [&frames](const Segment& segment, std::string_view) { frames += segment.frames; },
      error);
}

}  // namespace sixshot::replay
