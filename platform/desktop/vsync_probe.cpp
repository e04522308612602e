#include "platform/desktop/vsync_probe.h"

namespace sixshot::desktop {
namespace {

// The first swaps may return at once while the driver fills its queue.
constexpr int kWarmUpSwaps = 3;
constexpr int kTimedIntervals = 24;
// 57 to 63 Hz: a 59.94 Hz mode passes, 50 and 75 Hz do not.
constexpr int64_t kShortestPeriodUs = 15'870;
constexpr int64_t kLongestPeriodUs = 17'550;

}  // namespace

VsyncProbe::Verdict VsyncProbe::AddSwap(int64_t now_us) {
  ++swaps_;
  if (swaps_ == kWarmUpSwaps) first_timed_us_ = now_us;
  if (swaps_ == kWarmUpSwaps + kTimedIntervals) {
    const int64_t elapsed = now_us - first_timed_us_;
    const bool at_60 = elapsed >= kShortestPeriodUs * kTimedIntervals &&
                       elapsed <= kLongestPeriodUs * kTimedIntervals;
    return at_60 ? Verdict::kPacesAt60 : Verdict::kDoesNot;
  }
  if (now_us - start_us_ >= kVsyncProbeBudgetUs) return Verdict::kDoesNot;
  return Verdict::kMeasuring;
}

}  // namespace sixshot::desktop
