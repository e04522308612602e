#include "platform/pacing/frame_cost.h"

#include <algorithm>
#include <functional>

#include "platform/pacing/frame_schedule.h"

namespace sixshot::pacing {

void FrameCost::Note(int64_t cost_us, bool late) {
  recent_[size_t(next_)] = cost_us;
  next_ = (next_ + 1) % kRecent;
  count_ = std::min(count_ + 1, kRecent);
  if (late_hold_ > 0) --late_hold_;
  if (!late) {
    margin_us_ = std::max(margin_us_ - kMarginDecayUs, kLeastMarginUs);
    return;
  }
  // A frame longer than a whole frame is late however early it begins (a
  // hitch of the game or the machine): no lead would have helped.
  if (cost_us >= kFrameUs) return;
  late_cost_us_ = late_hold_ > 0 ? std::max(late_cost_us_, cost_us) : cost_us;
  late_hold_ = kLateHold;
  margin_us_ = std::min(margin_us_ + kMarginGrowthUs, kMostMarginUs);
}

int64_t FrameCost::lead_us() const {
  if (count_ == 0) return kFrameUs;
  std::array<int64_t, kRecent> sorted = recent_;
  const auto end = sorted.begin() + count_;
  // The 90th percentile: one in ten frames, at the least the longest.
  const auto at = sorted.begin() + (count_ - 1) / 10;
  std::nth_element(sorted.begin(), at, end, std::greater<int64_t>());
  int64_t cost = *at;
  if (late_hold_ > 0) cost = std::max(cost, late_cost_us_);
  return std::min(cost + margin_us_, kFrameUs);
}

}  // namespace sixshot::pacing
