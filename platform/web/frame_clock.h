// How many game frames are due at each of the browser's animation frames, so
// that the game runs 60 frames a second whatever the display's refresh, by the
// game's 16/17/17 ms schedule: each animation frame runs every game frame whose
// time has come. A page that was not drawn for a while (a tab in the
// background) starts the schedule again from its return instead of racing
// through the frames it missed. A pure unit, tested under node.
#pragma once

#include <cstdint>

#include "platform/pacing/frame_schedule.h"

namespace sixshot::web {

class FrameClock {
 public:
  // A game frame is run this much before its time, so that animation frames
  // that come a little early (their times jitter) do not leave it to the next.
  static constexpr int64_t kEarlyUs = 2'000;
  // Further behind than this, the frames missed are dropped. A busy machine
  // may leave a quarter of a second between animation frames and still be
  // caught up; a tab in the background gets none for seconds.
  static constexpr int64_t kMostBehindUs = 250'000;

  // now_ms is the animation frame's time. The first call runs one frame.
  int FramesDue(double now_ms);

 private:
  bool started_ = false;
  pacing::FrameSchedule schedule_;  // when the next game frame is due
};

}  // namespace sixshot::web
