// The lines that close a finished recording and state what its session
// reached: one "#game" line for each game (its first and last frame, final
// score and level), then the "#end" line (the program's version, the frames,
// the number of games and a digest of the final state). They are comments, so
// every reader of scripts skips them; replaying the keys must reach exactly
// what they state. replay/FORMAT.md gives their grammar.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sixshot::replay {

// The most frames an end line may state (18 digits).
constexpr uint64_t kMaxStatedFrames = 999'999'999'999'999'999;

// The version of the program that writes recordings.
extern const char kProgramVersion[];

// One game of a session, by the frames' numbers (from 1): `first` is the title
// frame on which Enter started it, `last` the frame on which its last life was
// lost, or the session's last frame for a game still running at the end.
// Score and level as the status line shows them on `last`.
struct GameResult {
  uint64_t first = 0;
  uint64_t last = 0;
  int32_t score = 0;
  int32_t level = 0;
  friend bool operator==(const GameResult&, const GameResult&) = default;
};

struct SessionResult {
  std::string version;
  uint64_t frames = 0;
  std::vector<GameResult> games;
  uint64_t digest = 0;  // StateDigest after the last frame
  friend bool operator==(const SessionResult&, const SessionResult&) = default;

  // The game with the highest score (the earliest of equals), or null.
  const GameResult* Best() const;
};

// What ranking a session needs of it: its frames, how many games it holds
// and the best of them, however many there are.
struct SessionSummary {
  uint64_t frames = 0;
  uint64_t games = 0;
  GameResult best;  // when games > 0: as SessionResult::Best
  friend bool operator==(const SessionSummary&, const SessionSummary&) = default;

  const GameResult* Best() const { return games > 0 ? &best : nullptr; }
  // Adds the session's next game.
  void Add(const GameResult& game);
  static SessionSummary Of(const SessionResult& result);
};

// The game lines and the end line, each with its line end.
std::string FormatEndLines(const SessionResult& result);

struct EndLinesRead {
  enum Kind { kNone, kFound, kBad } kind = kNone;
  SessionResult result;        // kFound (its games only when kept)
  SessionSummary summary;      // kFound
  std::size_t keys_bytes = 0;  // where the end lines begin (the whole text for kNone)
  uint64_t line = 0;           // kBad: the faulty line, from 1
  std::string what;            // kBad: the fault
};

// Finds and checks the end lines of a recording's text. They must close it:
// every line from the first "#game " or "#end " line on is one of them, the
// game lines first, as many as the end line counts, and the end line last,
// with its line end. A recording without them is kNone; anything else that
// breaks the grammar is kBad, naming the first faulty line. Without
// `keep_games`, result.games stays empty and only the summary counts them.
EndLinesRead ReadEndLines(std::string_view text, bool keep_games = true);

}  // namespace sixshot::replay
