#include "session/session_platform.h"

#include <algorithm>

#include "actors/assets.h"

namespace sixshot::session {

using replay::FrameKeys;
using replay::kKeyCodes;
using replay::kKeyFire;
using replay::kMaxPresses;
using replay::kScriptKeys;

FrameKeys SessionPlatform::ReadRealKeys(bool invert_fire) {
  FrameKeys frame;
  for (int i = 0; i < kScriptKeys; ++i) {
    // Held first: a key pressed and let go between the two questions reads as
    // a tap, which is what the game would have seen.
    if (real_.KeyHeld(kKeyCodes[i]) != 0) frame.held = static_cast<uint8_t>(frame.held | (1 << i));
    const int hits = std::clamp(real_.KeyHitCount(kKeyCodes[i]), 0, kMaxPresses);
    frame.presses[i] = static_cast<uint8_t>(hits);
  }
  const int fire = replay::ScriptKeyIndex(keys::kSpace);
  const bool real_held = (frame.held & kKeyFire) != 0;
  const int real_presses = frame.presses[fire];
  if (invert_fire) {
    frame.held = static_cast<uint8_t>(frame.held ^ kKeyFire);
    // Inverted fire goes down each time the real key comes up: every press
    // ended by a release, and the key held at the last read let go.
    int presses = real_presses + (real_fire_held_ ? 1 : 0) - (real_held ? 1 : 0);
    // Just inverted, fire held now is one press if it was not held before.
    if (!fire_inverted_) presses = real_fire_held_ || real_held ? 0 : 1;
    frame.presses[fire] = static_cast<uint8_t>(std::clamp(presses, 0, kMaxPresses));
  } else if (fire_inverted_ && real_fire_held_ && real_held && real_presses == 0) {
    // Just back to the real key, held through: fire, up while inverted, is
    // down now.
    frame.presses[fire] = 1;
  }
  real_fire_held_ = real_held;
  fire_inverted_ = invert_fire;
  return frame;
}

void SessionPlatform::DrawImageFrame(Image image, float x, float y, int frame) {
  tally_.CountImage();
  if (!shown_) return;
  const bool dimmed =
      image == backdrop_ && frame == backdrop::kBackground && backdrop_percent_ < 100;
  if (!dimmed) {
    real_.DrawImageFrame(image, x, y, frame);
    return;
  }
  const auto dim = [this](int c) { return c * backdrop_percent_ / 100; };
  real_.SetDrawColour(dim(colour_[0]), dim(colour_[1]), dim(colour_[2]));
  real_.DrawImageFrame(image, x, y, frame);
  real_.SetDrawColour(colour_[0], colour_[1], colour_[2]);
}

void SessionPlatform::BeginFrame(const FrameKeys& keys) {
  framing_ = true;
  keys_.Apply(keys);
  tally_.Reset();
  sounds_.BeginGameFrame();
}

void SessionPlatform::EndProgram() {
  if (before_end) {
    // Once only, even if the real EndProgram returns and is called again.
    auto hook = std::move(before_end);
    before_end = nullptr;
    hook();
  }
  real_.EndProgram();
}

}  // namespace sixshot::session
