#include "replay/shown_frame_sounds.h"

namespace sixshot::replay {

void ShownFrameSounds::BeginGameFrame() {
  for (Counts& counts : sounds_) counts.this_frame = 0;
}

void ShownFrameSounds::EndShownFrame() {
  sounds_.clear();
}

bool ShownFrameSounds::Heard(Sound sound) {
  Counts* counts = nullptr;
  for (Counts& c : sounds_) {
    if (c.handle == sound.handle) counts = &c;
  }
  if (counts == nullptr) counts = &sounds_.emplace_back(Counts{sound.handle, 0, 0});
  ++counts->this_frame;
  // The n-th start of a game frame is heard unless an earlier frame shown
  // with it already sounded n.
  if (counts->this_frame <= counts->heard) return false;
  counts->heard = counts->this_frame;
  return true;
}

}  // namespace sixshot::replay
