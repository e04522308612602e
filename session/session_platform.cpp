#include "session/session_platform.h"

#include <algorithm>

namespace sixshot::session {

using replay::FrameKeys;
using replay::kKeyCodes;
using replay::kMaxPresses;
using replay::kScriptKeys;

FrameKeys SessionPlatform::ReadRealKeys() {
  FrameKeys frame;
  for (int i = 0; i < kScriptKeys; ++i) {
    // Held first: a key pressed and let go between the two questions reads as
    // a tap, which is what the game would have seen.
    if (real_.KeyHeld(kKeyCodes[i]) != 0) frame.held = static_cast<uint8_t>(frame.held | (1 << i));
    const int hits = std::clamp(real_.KeyHitCount(kKeyCodes[i]), 0, kMaxPresses);
    frame.presses[i] = static_cast<uint8_t>(hits);
  }
  return frame;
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
