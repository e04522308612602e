/*
 * Writes and reads the lines that close a recording. FormatEndLines prints one game line per game
 * and then the end line. ReadEndLines walks the text line by line and skips everything before the
 * first game or end line. From that line on, every line must be one of them, each parsed by the
 * small checkers below, which split at single spaces and accept only one spelling of each number.
 * Its running summary counts games even when their list is not kept, and the first fault ends the
 * read with its line number.
 */
#include "replay/end_lines.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <limits>

#include "replay/escaped.h"

namespace sixshot::replay {

// Its value comes from the SIXSHOT_VERSION macro defined by the build.
const char kProgramVersion[] = SIXSHOT_VERSION;

namespace {

constexpr std::string_view kGameTag = "#game ";
constexpr std::string_view kEndTag = "#end ";
// The longest version word an end line may carry; a longer one is rejected as bad.
constexpr std::size_t kMaxVersionLength = 32;

bool StartsWith(std::string_view text, std::string_view prefix) {
  // substr from position 0 clamps to the text's length, so a text shorter than the prefix simply
  // compares unequal.
  return text.substr(0, prefix.size()) == prefix;
}

bool IsEndLine(std::string_view line) {
  return StartsWith(line, kGameTag) || StartsWith(line, kEndTag);
}

// The words of a line after its tag, split at single spaces (no more than an
// end line has, and nothing allocated: a recording may hold millions of game
// lines); false when two spaces meet, the line ends in one or it has more.
struct Words {
  std::array<std::string_view, 8> word;
  std::size_t count = 0;
  std::string_view operator[](std::size_t i) const { return word[i]; }
  std::size_t size() const { return count; }
};

// Each pass takes the text up to the next space; with no space left, npos - start still reaches
// the end. An empty word catches empty text, a leading space, two spaces in a row and a trailing
// space, and a ninth word fails. Example: "1 20 -5 2" gives four words.
bool SplitWords(std::string_view text, Words& words) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t space = text.find(' ', start);
    const std::string_view word = text.substr(start, space - start);
    if (word.empty() || words.count == words.word.size()) return false;
    words.word[words.count++] = word;
    if (space == std::string_view::npos) return true;
    start = space + 1;
  }
}

// Decimal digits without a leading zero (but "0" itself), at most `max`.
bool ParseUnsigned(std::string_view word, uint64_t max, uint64_t& out) {
  // Nineteen digits stay below 10^19, under 2^64, so value * 10 cannot overflow. The leading-zero
  // rule gives each number one spelling: "007" fails while "0" passes.
  if (word.empty() || word.size() > 19 || (word.size() > 1 && word[0] == '0')) return false;
  uint64_t value = 0;
  for (const char c : word) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  if (value > max) return false;
  out = value;
  return true;
}

// A 32-bit signed integer as the status line prints it: "-" before a
// negative value, no "-0".
bool ParseSigned(std::string_view word, int32_t& out) {
  const bool negative = StartsWith(word, "-");
  const std::string_view digits = negative ? word.substr(1) : word;
  // A negative may reach 2^31 in magnitude, so "-2147483648" is accepted while "2147483648" is
  // not; a lone "-" fails as empty digits.
  const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
  uint64_t magnitude = 0;
  if (!ParseUnsigned(digits, limit, magnitude) || (negative && magnitude == 0)) return false;
  // Negating in 64 bits keeps a magnitude of 2^31 representable before it narrows to the int32
  // minimum.
  out = static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude)
                                      : static_cast<int64_t>(magnitude));
  return true;
}

bool IsVersion(std::string_view word) {
  if (word.empty() || word.size() > kMaxVersionLength) return false;
  for (const char c : word) {
    const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                    c == '.' || c == '+' || c == '-' || c == '~';
    if (!ok) return false;
  }
  return true;
}

bool ParseDigest(std::string_view word, uint64_t& out) {
  // Exactly 16 lower-case hex digits, the form FormatEndLines prints with %016 PRIx64, so
  // upper-case digits fail.
  if (word.size() != 16) return false;
  uint64_t value = 0;
  for (const char c : word) {
    int nibble;
    if (c >= '0' && c <= '9') {
      nibble = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      nibble = c - 'a' + 10;
    } else {
      return false;
    }
    value = value << 4 | static_cast<uint64_t>(nibble);
  }
  out = value;
  return true;
}

std::string ParseGameLine(std::string_view line, GameResult& game) {
  Words w;
  // The tag's length is skipped without checking it again, since ReadEndLines sends only lines
  // that start with the tag.
  if (!SplitWords(line.substr(kGameTag.size()), w) || w.size() != 4) {
    return "a game line is '#game FIRST LAST SCORE LEVEL', single spaces apart";
  }
  // Frames are numbered from 1, so 0 is refused; the last frame may equal the first but not
  // precede it: first 10, last 9 fails.
  if (!ParseUnsigned(w[0], kMaxStatedFrames, game.first) || game.first == 0) {
    return "a game's first frame must be a frame number from 1, found " + Quoted(w[0]);
  }
  if (!ParseUnsigned(w[1], kMaxStatedFrames, game.last) || game.last < game.first) {
    return "a game's last frame must be a frame number from its first, found " + Quoted(w[1]);
  }
  if (!ParseSigned(w[2], game.score)) return "bad score " + Quoted(w[2]);
  if (!ParseSigned(w[3], game.level)) return "bad level " + Quoted(w[3]);
  return {};
}

std::string ParseEndLine(std::string_view line, SessionResult& result, uint64_t& games) {
  Words w;
  // Eight words, with the four fixed words at even places checked before any value is parsed.
  if (!SplitWords(line.substr(kEndTag.size()), w) || w.size() != 8 || w[0] != "sixshot" ||
      w[2] != "frames" || w[4] != "games" || w[6] != "state") {
    return "an end line is '#end sixshot VERSION frames N games N state DIGEST', single spaces "
           "apart";
  }
  if (!IsVersion(w[1])) return "bad version " + Quoted(w[1]);
  result.version = std::string(w[1]);
  if (!ParseUnsigned(w[3], kMaxStatedFrames, result.frames)) {
    return "bad frame count " + Quoted(w[3]);
  }
  // The game count goes to its own out parameter, so the caller can compare it with the game lines
  // it has counted.
  if (!ParseUnsigned(w[5], kMaxStatedFrames, games)) return "bad game count " + Quoted(w[5]);
  if (!ParseDigest(w[7], result.digest)) {
    return "the state digest must be 16 lower-case hexadecimal digits, found " + Quoted(w[7]);
  }
  return {};
}

}  // namespace

// A strict > keeps the earliest of equal scores; with no games the result stays null.
const GameResult* SessionResult::Best() const {
  const GameResult* best = nullptr;
  for (const GameResult& game : games) {
    if (best == nullptr || game.score > best->score) best = &game;
  }
  return best;
}

void SessionSummary::Add(const GameResult& game) {
  // The same strict rule as SessionResult::Best, so Of picks the same game; the first game always
  // becomes best because games is still 0.
  if (games == 0 || game.score > best.score) best = game;
  ++games;
}

SessionSummary SessionSummary::Of(const SessionResult& result) {
  SessionSummary summary;
  summary.frames = result.frames;
  for (const GameResult& game : result.games) summary.Add(game);
  return summary;
}

std::string FormatEndLines(const SessionResult& result) {
  std::string text;
  // 160 bytes hold a game line of two 20-digit numbers and two 11-character ints, and the end
  // line's printed part, which leaves out the version.
  char line[160];
  for (const GameResult& g : result.games) {
    std::snprintf(line, sizeof line, "#game %" PRIu64 " %" PRIu64 " %" PRId32 " %" PRId32 "\n",
                  g.first, g.last, g.score, g.level);
    text += line;
  }
  std::snprintf(line, sizeof line, " frames %" PRIu64 " games %zu state %016" PRIx64 "\n",
                result.frames, result.games.size(), result.digest);
  // The printed part starts with a space, so the version goes between it and the fixed words, as
  // "#end sixshot VERSION frames ...".
  return text + "#end sixshot " + result.version + line;
}

EndLinesRead ReadEndLines(std::string_view text, bool keep_games) {
  EndLinesRead read;
  // keys_bytes starts as the whole text, which is the answer for kNone, and moves back to the
  // first end line's start once one is met.
  read.keys_bytes = text.size();
  uint64_t number = 0;
  bool in_block = false;
  uint64_t stated_games = 0;
  GameResult last_game;
  // Records the fault with the current line number and returns read, so each check below can end
  // the whole function with return bad(...).
  auto bad = [&](std::string what) {
    read.kind = EndLinesRead::kBad;
    read.line = number;
    read.what = std::move(what);
    return read;
  };
  // A final line end stops the loop without an empty extra line, since start then equals the size.
  for (std::size_t start = 0; start < text.size();) {
    ++number;
    const std::size_t end = text.find('\n', start);
    const bool has_end = end != std::string_view::npos;
    std::string_view line = text.substr(start, has_end ? end - start : std::string_view::npos);
    const std::size_t line_start = start;
    start = has_end ? end + 1 : text.size();
    // A CR before the LF is dropped, so a file with CRLF line ends reads the same.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Everything before the first game or end line, the keys, passes unchecked.
    if (!in_block && !IsEndLine(line)) continue;
    if (!in_block) {
      in_block = true;
      read.keys_bytes = line_start;
    }
    // This check comes before the line-end check, so any line after the end line is refused, even
    // an empty one.
    if (read.kind == EndLinesRead::kFound) return bad("nothing may follow the end line");
    // Every line of the block, the end line included, must end with an LF; text that stops partway
    // through a line is refused.
    if (!has_end) return bad("the recording is cut short: its last line has no line end");
    if (StartsWith(line, kGameTag)) {
      GameResult game;
      if (std::string what = ParseGameLine(line, game); !what.empty()) return bad(what);
      // Games may not overlap: after a game ending on frame 500, the next must start on frame 501
      // or later.
      if (read.summary.games > 0 && game.first <= last_game.last) {
        return bad("a game must begin after the game before it has ended");
      }
      last_game = game;
      read.summary.Add(game);
      if (keep_games) read.result.games.push_back(game);
    } else if (StartsWith(line, kEndTag)) {
      std::vector<GameResult> games = std::move(read.result.games);
      if (std::string what = ParseEndLine(line, read.result, stated_games); !what.empty()) {
        return bad(what);
      }
      read.result.games = std::move(games);
      // The stated count must match the game lines read: "games 3" after two game lines is bad.
      if (stated_games != read.summary.games) {
        return bad("the end line counts " + std::to_string(stated_games) + " games, " +
                   std::to_string(read.summary.games) + " game lines come before it");
      }
      // Only the last game needs this check, since each earlier game ends before the next one
      // begins.
      if (read.summary.games > 0 && last_game.last > read.result.frames) {
        return bad("a game ends past the session's last frame");
      }
      // The summary's frames are set only once the end line has passed every check, so a kNone
      // read keeps 0.
      read.summary.frames = read.result.frames;
      read.kind = EndLinesRead::kFound;
    } else {
      return bad("only game lines and the end line may follow the first game line");
    }
  }
  // The block reached the text's end with game lines but no end line; the reported number points
  // just past the last line.
  if (in_block && read.kind != EndLinesRead::kFound) {
    ++number;
    return bad("the recording is cut short: game lines without the end line");
  }
  return read;
}

}  // namespace sixshot::replay
