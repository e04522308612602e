/*
 * Counts one frame's image, text and sound calls; Reset clears them between frames.
 */
#include "replay/frame_tally.h"

namespace sixshot::replay {

void FrameTally::Reset() {
  images_ = 0;
  texts_ = 0;
  sounds_.clear();
}

void FrameTally::CountSound(Sound sound) {
  // A linear search over the sounds started so far; a sound's first start adds its pair with a
  // count of 1.
  for (auto& [handle, starts] : sounds_) {
    if (handle == sound.handle) {
      ++starts;
      return;
    }
  }
  sounds_.emplace_back(sound.handle, 1);
}

int FrameTally::sound_starts(Sound sound) const {
  for (const auto& [handle, starts] : sounds_) {
    if (handle == sound.handle) return starts;
  }
  // A sound not started this frame counts 0.
  return 0;
}

}  // namespace sixshot::replay
