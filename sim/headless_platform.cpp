/*
 * Starts each headless frame by applying its keys and zeroing the per-frame counts, and counts
 * every sound started.
 */
#include "sim/headless_platform.h"

namespace sixshot::sim {

void HeadlessPlatform::BeginFrame(const replay::FrameKeys& keys) {
  keys_.Apply(keys);
  tally_.Reset();
}

void HeadlessPlatform::BeginFrame(uint8_t held_keys) {
  BeginFrame(replay::AutomaticPresses(held_keys, keys_.held()));
}

Channel HeadlessPlatform::StartSound(Sound sound, Channel channel) {
  tally_.CountSound(sound);
  // A channel that tests true is reused; otherwise a new handle comes from the same counter
  // AllocateChannel uses.
  return channel ? channel : Channel{++channels_};
}

}  // namespace sixshot::sim
