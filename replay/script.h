// Replay scripts: which keys are held on which frame, as lines of
// "COUNT KEYS" ("120 RF" holds right and fire for 120 frames, "30 -" holds
// nothing), optionally with the presses made just before the line's first
// frame ("1 F / FF": fire held, pressed twice). Blank lines and lines starting
// with '#' are ignored. replay/FORMAT.md describes the format in full.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "replay/frame_keys.h"

namespace sixshot::replay {

struct Segment {
  uint32_t frames = 0;  // 1 to 100000000
  uint8_t keys = 0;     // KeyBit mask held on each frame
  // With a press section: exactly these presses (per key bit) just before the
  // first frame, in place of the automatic rule; none on the later frames.
  bool has_presses = false;
  std::array<uint8_t, kScriptKeys> presses{};
};

struct ScriptError {
  uint64_t line = 0;  // from 1
  std::string what;
};

constexpr uint32_t kMaxCount = 100000000;
constexpr std::size_t kMaxLineLength = 4096;
constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;

// Parses the whole script. On a fault returns false and fills `error` with the
// first faulty line; `segments` then holds what came before it. A script is
// refused at its first line that begins past kMaxScriptBytes.
bool ParseScript(std::string_view text, std::vector<Segment>& segments, ScriptError& error);
// The same, handing each line's segment to `each` as it is read, in order,
// with the line itself (a view into `text`, without its line end).
bool ParseScript(std::string_view text,
                 const std::function<void(const Segment&, std::string_view)>& each,
                 ScriptError& error);
// The frames a script holds, without holding its lines (a 64 MiB script has
// millions). Faults as ParseScript. Its lines' counts add up to 64 MiB of
// lines of at most 100000000 frames each: no overflow.
bool CountScriptFrames(std::string_view text, uint64_t& frames, ScriptError& error);

}  // namespace sixshot::replay
