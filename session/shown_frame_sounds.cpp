/*
 * Keeps one counter entry per sound. BeginGameFrame opens each game frame, Heard counts every
 * start within it, and EndShownFrame turns the shown frame's starting frames into earned credit,
 * then clears the per-shown-frame counts.
 */
#include "session/shown_frame_sounds.h"

#include <algorithm>

namespace sixshot::session {

void ShownFrameSounds::BeginGameFrame() {
  ++game_frames_;
  for (Counts& counts : sounds_) counts.this_frame = 0;
}

void ShownFrameSounds::EndShownFrame() {
  for (Counts& counts : sounds_) {
    if (game_frames_ > 0) {
      // Example: at 4x, a sound started in 2 of the 4 game frames gains 2*840/4 = 420, half a
      // hearing. The cap keeps at most one whole hearing in hand.
      counts.earned =
          std::min(kWhole, counts.earned + counts.frames_started * kWhole / game_frames_);
    }
    counts.this_frame = 0;
    counts.heard = 0;
    counts.frames_started = 0;
    counts.hearing = false;
  }
  game_frames_ = 0;
}

bool ShownFrameSounds::Heard(Sound sound) {
  auto it = std::find_if(sounds_.begin(), sounds_.end(),
                         [&](const Counts& c) { return c.handle == sound.handle; });
  if (it == sounds_.end()) {
    // A new entry starts with a whole hearing earned, so a sound is heard the first time it is
    // shown.
    sounds_.push_back(Counts{});
    it = sounds_.end() - 1;
    it->handle = sound.handle;
  }
  Counts& counts = *it;
  if (++counts.this_frame == 1) ++counts.frames_started;
  if (!counts.hearing) {
    if (counts.earned < kWhole) return false;
    counts.earned -= kWhole;
    counts.hearing = true;
  }
  // The n-th start of a game frame is heard unless an earlier frame shown
  // with it already sounded n.
  if (counts.this_frame <= counts.heard) return false;
  counts.heard = counts.this_frame;
  return true;
}

}  // namespace sixshot::session
