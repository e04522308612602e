// The per-frame counts a trace reports: StartSound calls per sound,
// DrawImageFrame and DrawTextAt calls.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace sixshot::replay {

class FrameTally {
 public:
  // A new frame: every count back to zero.
  void Reset();
  void CountImage() { ++images_; }
  void CountText() { ++texts_; }
  void CountSound(Sound sound);

  int images() const { return images_; }
  int texts() const { return texts_; }
  int sound_starts(Sound sound) const;

 private:
  int images_ = 0;
  int texts_ = 0;
  // (handle, starts) for each sound started this frame; a game has a handful.
  std::vector<std::pair<int32_t, int>> sounds_;
};

}  // namespace sixshot::replay
