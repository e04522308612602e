/*
 * Turns a script of run-length segments into one FrameKeys per call, keeping the position within
 * the current segment.
 */
#include "replay/key_schedule.h"

namespace sixshot::replay {

bool KeySchedule::Next(FrameKeys& frame) {
  // This also skips any segment whose frame count is 0.
  while (index_ < script_.size() && used_ == script_[index_].frames) {
    ++index_;
    used_ = 0;
  }
  if (index_ == script_.size()) return false;
  const Segment& line = script_[index_];
  if (used_ == 0 && line.has_presses) {
    frame.held = line.keys;
    frame.presses = line.presses;
  } else {
    // This covers every frame after a line's first, and the first frame of a line without a press
    // section. For example, held R then RF gives a press of F only.
    frame = AutomaticPresses(line.keys, previous_held_);
  }
  ++used_;
  previous_held_ = line.keys;
  return true;
}

}  // namespace sixshot::replay
