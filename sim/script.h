// Replay scripts: which keys are held on which frame, as lines of
// "COUNT KEYS" ("120 RF" holds right and fire for 120 frames, "30 -" holds
// nothing). Blank lines and lines starting with '#' are ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace sixshot::sim {

// One bit per key a script can hold.
enum KeyBit : uint8_t {
  kKeyLeft = 1 << 0,
  kKeyRight = 1 << 1,
  kKeyUp = 1 << 2,
  kKeyDown = 1 << 3,
  kKeyFire = 1 << 4,
  kKeyEnter = 1 << 5,
  kKeyEscape = 1 << 6,
};

// The key of each bit, in bit order.
inline constexpr int kKeyCodes[7] = {keys::kLeft,  keys::kRight, keys::kUp,    keys::kDown,
                                     keys::kSpace, keys::kEnter, keys::kEscape};

struct Segment {
  uint32_t frames = 0;  // 1 to 100000000
  uint8_t keys = 0;     // KeyBit mask
};

struct ScriptError {
  uint64_t line = 0;  // from 1
  std::string what;
};

constexpr uint32_t kMaxCount = 100000000;
constexpr std::size_t kMaxLineLength = 4096;

// Parses the whole script. On a fault returns false and fills `error` with the
// first faulty line; `segments` then holds what came before it.
bool ParseScript(std::string_view text, std::vector<Segment>& segments, ScriptError& error);

}  // namespace sixshot::sim
