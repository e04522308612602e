// Decides, from the times at which buffer swaps with vertical sync return,
// whether a full-screen display paces at 60 Hz. The probe gives up after one
// second, and a display refreshing at 75, 120 or 144 Hz (or not waiting at all)
// is refused, so the game then keeps its own millisecond schedule.
#pragma once

#include <cstdint>

namespace sixshot::desktop {

inline constexpr int64_t kVsyncProbeBudgetUs = 1'000'000;

class VsyncProbe {
 public:
  enum class Verdict { kMeasuring, kPacesAt60, kDoesNot };

  explicit VsyncProbe(int64_t start_us) : start_us_(start_us) {}

  // A swap returned at now_us.
  Verdict AddSwap(int64_t now_us);

 private:
  int64_t start_us_;
  int64_t first_timed_us_ = 0;
  int swaps_ = 0;
};

}  // namespace sixshot::desktop
