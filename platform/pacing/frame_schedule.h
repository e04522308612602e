// The game's pace: 60 frames a second, counted as steps of 16, 17 and 17 ms in
// turn, exactly 1000 ms for sixty. The desktop's present pacer and the web's
// frame clock both keep to it. Times are microseconds on any clock.
#pragma once

#include <cstdint>

namespace sixshot::pacing {

// A 60th of a second, rounded.
constexpr int64_t kFrameUs = 16'667;

class FrameSchedule {
 public:
  // The next frame is due at when_us, and the steps start again from the first.
  void StartAt(int64_t when_us) {
    due_us_ = when_us;
    step_ = 0;
  }
  // When the next frame is due.
  int64_t due_us() const { return due_us_; }
  // That frame is run: the one after it is due a step later.
  void Advance() {
    due_us_ += kStepsUs[step_];
    step_ = (step_ + 1) % kStepCount;
  }

 private:
  static constexpr int kStepCount = 3;
  static constexpr int64_t kStepsUs[kStepCount] = {16'000, 17'000, 17'000};

  int64_t due_us_ = 0;
  int step_ = 0;
};

}  // namespace sixshot::pacing
