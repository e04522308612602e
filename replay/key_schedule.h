// Walks a parsed replay script frame by frame, giving each frame's held keys
// and presses.
#pragma once

#include <cstdint>
#include <vector>

#include "replay/frame_keys.h"
#include "replay/script.h"

namespace sixshot::replay {

class KeySchedule {
 public:
  explicit KeySchedule(const std::vector<Segment>& script) : script_(script) {}

  // The next frame's keys; false once the script has ended. A line's press
  // section gives its first frame's presses; every other frame gets the
  // automatic ones (a press for each key held now and not on the frame before).
  bool Next(FrameKeys& frame);

 private:
  const std::vector<Segment>& script_;
  std::size_t index_ = 0;
  uint32_t used_ = 0;
  uint8_t previous_held_ = 0;
};

}  // namespace sixshot::replay
