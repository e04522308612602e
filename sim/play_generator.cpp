#include "sim/play_generator.h"

#include "replay/frame_keys.h"

namespace sixshot::sim {

using namespace replay;  // the key bits

uint32_t PlayGenerator::Draw(uint32_t bound) {
  // xorshift64*: plenty for choosing keys.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return static_cast<uint32_t>((state_ * 2685821657736338717ull) >> 33) % bound;
}

void PlayGenerator::NewSegment() {
  const uint32_t roll = Draw(100);
  if (roll < 8) {
    keys_ = kKeyEnter;  // a press that starts a game when the title shows
    left_ = 1 + Draw(3);
  } else if (roll < 14) {
    keys_ = 0;  // a long idle: the ship drifts into trouble and games are lost
    left_ = 200 + Draw(800);
  } else {
    keys_ = 0;
    const uint32_t horizontal = Draw(3);
    if (horizontal == 1) keys_ |= kKeyLeft;
    if (horizontal == 2) keys_ |= kKeyRight;
    const uint32_t vertical = Draw(4);
    if (vertical == 1) keys_ |= kKeyUp;
    if (vertical == 2) keys_ |= kKeyDown;
    if (Draw(4) != 0) keys_ |= kKeyFire;
    left_ = Draw(4) == 0 ? 1 + Draw(3) : 5 + Draw(90);
  }
}

uint8_t PlayGenerator::Next() {
  if (left_ == 0) NewSegment();
  --left_;
  return keys_;
}

bool PlayGenerator::NextSegment(uint32_t& frames, uint8_t& keys) {
  if (left_ == 0) NewSegment();
  frames = left_;
  keys = keys_;
  left_ = 0;
  return true;
}

}  // namespace sixshot::sim
