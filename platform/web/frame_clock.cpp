#include "platform/web/frame_clock.h"

#include <cmath>

namespace sixshot::web {

int FrameClock::FramesDue(double now_ms) {
  // The schedule counts whole microseconds; an animation frame's time is finer.
  const int64_t now_us = std::llround(now_ms * 1000.0);
  if (!started_ || now_us - schedule_.due_us() > kMostBehindUs) {
    started_ = true;
    schedule_.StartAt(now_us);
  }
  int due = 0;
  while (now_us >= schedule_.due_us() - kEarlyUs) {
    ++due;
    schedule_.Advance();
  }
  return due;
}

}  // namespace sixshot::web
