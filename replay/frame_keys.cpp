/*
 * Turns held-key masks into one frame's key input and keeps the key state the game reads. Apply
 * adds each frame's presses to per-key counters, and HitCount empties a counter when it is asked.
 */
#include "replay/frame_keys.h"

#include <limits>

namespace sixshot::replay {

FrameKeys AutomaticPresses(uint8_t held, uint8_t previous_held) {
  FrameKeys frame;
  frame.held = held;
  // Example: held 0b0011 after 0b0001 leaves 0b0010, one press of the bit-1 key.
  const uint8_t pressed = static_cast<uint8_t>(held & ~previous_held);
  for (int i = 0; i < kScriptKeys; ++i) frame.presses[i] = (pressed >> i) & 1;
  return frame;
}

void FrameKeyState::Apply(const FrameKeys& frame) {
  held_ = frame.held;
  for (int i = 0; i < kScriptKeys; ++i) {
    // A key nobody asks about for a very long time stops counting, not wraps.
    if (hits_[i] <= std::numeric_limits<int>::max() - kMaxPresses) hits_[i] += frame.presses[i];
  }
}

int FrameKeyState::HitCount(int key) {
  const int i = ScriptKeyIndex(key);
  // A key outside the seven gives 0 and changes no counter.
  if (i < 0) return 0;
  const int hits = hits_[i];
  hits_[i] = 0;
  return hits;
}

int FrameKeyState::Held(int key) const {
  const int i = ScriptKeyIndex(key);
  return i < 0 ? 0 : (held_ >> i) & 1;
}

}  // namespace sixshot::replay
