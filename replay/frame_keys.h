// What the keyboard holds and presses on one frame, for the seven keys a
// replay can hold, and the key state the game asks during a frame.
//
// DO NOT REORDER the key bits: a recording's letters and every saved
// KeyBit mask depend on this order.
#pragma once

#include <array>
#include <cstdint>

#include "platform/platform.h"

namespace sixshot::replay {

constexpr int kScriptKeys = 7;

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
constexpr uint8_t kAllKeys = 0x7f;

// The virtual-key code and the script letter of each bit, in bit order.
inline constexpr int kKeyCodes[kScriptKeys] = {
    keys::kLeft, keys::kRight, keys::kUp, keys::kDown, keys::kSpace, keys::kEnter, keys::kEscape};
inline constexpr char kKeyLetters[kScriptKeys + 1] = "LRUDFEX";

// Presses of one key just before one frame: a recording clamps at this many,
// which is more than a hand makes in a frame.
constexpr int kMaxPresses = 99;

// The key input of one frame: the keys held during it, and how often each key
// was pressed since the frame before (presses[i] for bit i).
struct FrameKeys {
  uint8_t held = 0;
  std::array<uint8_t, kScriptKeys> presses{};
  friend bool operator==(const FrameKeys&, const FrameKeys&) = default;
};

// The presses the old script rule gives: one for each key held now that was
// not held on the frame before.
FrameKeys AutomaticPresses(uint8_t held, uint8_t previous_held);

// The bit index of a virtual-key code, or -1 for a key no script holds.
constexpr int ScriptKeyIndex(int key) {
  for (int i = 0; i < kScriptKeys; ++i) {
    if (kKeyCodes[i] == key) return i;
  }
  return -1;
}
// Escape's bit index: a viewer's Escape joins a played-back frame's presses.
inline constexpr int kEscapeIndex = ScriptKeyIndex(keys::kEscape);
static_assert(kKeyEscape == 1 << kEscapeIndex);

// The key state a platform answers the game from: held keys as the frame
// says, presses adding up until the game asks for them.
class FrameKeyState {
 public:
  void Apply(const FrameKeys& frame);
  // The presses since the key was last asked, reset to none.
  int HitCount(int key);
  int Held(int key) const;
  uint8_t held() const { return held_; }

 private:
  uint8_t held_ = 0;
  std::array<int, kScriptKeys> hits_{};
};

}  // namespace sixshot::replay
