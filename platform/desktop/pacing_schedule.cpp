#include "platform/desktop/pacing_schedule.h"

namespace sixshot::desktop {
namespace {

// 16 + 17 + 17 = 50 ms for three presents: 1000 ms for sixty.
constexpr int64_t kStepsMs[] = {16, 17, 17};
constexpr int kStepCount = 3;

}  // namespace

void PacingSchedule::Start(int64_t now_ms) {
  due_ms_ = now_ms + kStepsMs[0];
  next_step_ = 1;
}

int64_t PacingSchedule::NextShowTime(int64_t now_ms) {
  if (now_ms > due_ms_) {
    // Late: show now and start the schedule over from this moment.
    Start(now_ms);
    return now_ms;
  }
  const int64_t show_ms = due_ms_;
  due_ms_ += kStepsMs[next_step_];
  next_step_ = (next_step_ + 1) % kStepCount;
  return show_ms;
}

}  // namespace sixshot::desktop
