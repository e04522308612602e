/*
 * Keeps, for key codes 1 to 255, presses not yet taken and whether each is down; other codes are
 * ignored, reading as 0 and not held.
 */
#include "platform/desktop/key_state.h"

#include <climits>

namespace sixshot::desktop {

void KeyState::Press(int key) {
  if (!Valid(key)) return;
  // The count stops at INT_MAX rather than wrapping.
  if (hits_[key] < INT_MAX) ++hits_[key];
  held_[key] = true;
}

void KeyState::Release(int key) {
  if (Valid(key)) held_[key] = false;
}

void KeyState::Flush() {
  hits_.fill(0);
  held_.fill(false);
}

int KeyState::TakeHits(int key) {
  if (!Valid(key)) return 0;
  const int hits = hits_[key];
  hits_[key] = 0;
  return hits;
}

bool KeyState::Held(int key) const {
  return Valid(key) && held_[key];
}

}  // namespace sixshot::desktop
