#include "platform/web/frame_clock.h"

namespace sixshot::web {
namespace {

constexpr double kSteps[3] = {16.0, 17.0, 17.0};

}  // namespace

int FrameClock::FramesDue(double now_ms) {
  if (!started_ || now_ms - next_ms_ > kMostBehindMs) {
    started_ = true;
    next_ms_ = now_ms;
  }
  int due = 0;
  while (now_ms >= next_ms_ - kEarlyMs) {
    ++due;
    next_ms_ += kSteps[step_];
    step_ = (step_ + 1) % 3;
  }
  return due;
}

}  // namespace sixshot::web
