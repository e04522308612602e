// The keyboard as the game polls it, by virtual-key code: presses counted
// until the key is asked about, and whether each key is down. Auto-repeat is
// the caller's to filter out; a flush forgets both.
//
// Game controllers hold keys too. A key is down while the keyboard or a pad
// holds it, and a press counts when it finds the key up on the other device:
// a pad button held is one press, like a key, and pressing the same key on
// both devices at once counts once.
#pragma once

#include <array>

#include "platform/platform.h"

namespace sixshot::input {

class KeyState {
 public:
  // The keyboard's presses and releases.
  void Press(int key);
  void Release(int key);
  // Whether the pads hold a key, given when that changes.
  void SetPadHeld(int key, bool held);
  void Flush();

  // Presses since the key was last asked (or since the last flush); resets them.
  int TakeHits(int key);
  bool Held(int key) const;

 private:
  static constexpr int kKeyCodes = keys::kCodeCount;
  static bool Valid(int key) { return key > 0 && key < kKeyCodes; }
  void CountHit(int key);

  std::array<int, kKeyCodes> hits_{};
  std::array<bool, kKeyCodes> keyboard_held_{};
  std::array<bool, kKeyCodes> pad_held_{};
};

}  // namespace sixshot::input
