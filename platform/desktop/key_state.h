// The keyboard as the game polls it, by virtual-key code: presses counted
// until the key is asked about, and whether each key is down. Auto-repeat is
// the caller's to filter out; a flush forgets both.
#pragma once

#include <array>

namespace sixshot::desktop {

class KeyState {
 public:
  void Press(int key);
  void Release(int key);
  void Flush();

  // Presses since the key was last asked (or since the last flush); resets them.
  int TakeHits(int key);
  bool Held(int key) const;

 private:
  static constexpr int kKeyCodes = 256;
  static bool Valid(int key) { return key > 0 && key < kKeyCodes; }

  std::array<int, kKeyCodes> hits_{};
  std::array<bool, kKeyCodes> held_{};
};

}  // namespace sixshot::desktop
