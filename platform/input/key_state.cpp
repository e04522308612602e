/*
 * Keeps hit counts and hold flags for each key code, per device, and counts a press only when the
 * other device is not already holding that key.
 */
#include "platform/input/key_state.h"

#include <climits>

namespace sixshot::input {

void KeyState::CountHit(int key) {
  // The count saturates at INT_MAX instead of wrapping.
  if (hits_[key] < INT_MAX) ++hits_[key];
}

void KeyState::Press(int key) {
  if (!Valid(key)) return;
  if (!pad_held_[key]) CountHit(key);
  keyboard_held_[key] = true;
}

void KeyState::Release(int key) {
  if (Valid(key)) keyboard_held_[key] = false;
}

void KeyState::SetPadHeld(int key, bool held) {
  if (!Valid(key)) return;
  // A hit counts only when a pad goes from up to down while the keyboard is up.
  if (held && !pad_held_[key] && !keyboard_held_[key]) CountHit(key);
  pad_held_[key] = held;
}

void KeyState::Flush() {
  hits_.fill(0);
  keyboard_held_.fill(false);
  pad_held_.fill(false);
}

int KeyState::TakeHits(int key) {
  if (!Valid(key)) return 0;
  const int hits = hits_[key];
  hits_[key] = 0;
  return hits;
}

bool KeyState::Held(int key) const {
  return Valid(key) && (keyboard_held_[key] || pad_held_[key]);
}

}  // namespace sixshot::input
