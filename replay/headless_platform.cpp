/*
 * A windowless, soundless platform that only keeps counts for each frame and hands out increasing
 * handles.
 */
#include "replay/headless_platform.h"

namespace sixshot::replay {

void HeadlessPlatform::BeginFrame(const FrameKeys& keys) {
  keys_.Apply(keys);
  // The tally is reset here, so it only ever counts the current frame's calls.
  tally_.Reset();
}

Channel HeadlessPlatform::StartSound(Sound sound, Channel channel) {
  tally_.CountSound(sound);
  // A zero channel gets a fresh handle from the same counter AllocateChannel uses, so handles from
  // the two calls never collide.
  return channel ? channel : Channel{++channels_};
}

}  // namespace sixshot::replay
