/*
 * Keeps one token bucket per address under one mutex: Take refills it from the time elapsed,
 * capped at burst, then spends a token; full buckets, equal to new ones, are swept out.
 */
#include "board/rate_limit.h"

#include <algorithm>
#include <cmath>

namespace sixshot::board {
namespace {

constexpr std::size_t kSweepAbove = 10000;

}  // namespace

int64_t RateLimiter::Take(const std::string& address, double now) {
  std::lock_guard lock(mutex_);
  if (buckets_.size() > kSweepAbove && now - last_sweep_ > 1.0) Forget(now);
  auto [it, added] = buckets_.try_emplace(address, Bucket{burst_, now});
  Bucket& b = it->second;
  b.tokens = std::min(burst_, b.tokens + (now - b.at) * rate_);
  b.at = now;
  if (b.tokens >= 1.0) {
    b.tokens -= 1.0;
    return 0;
  }
  // With rate 20 and 0.5 tokens left, (1 - 0.5) / 20 is 0.025 s, rounded up to 1.
  return std::max<int64_t>(1, static_cast<int64_t>(std::ceil((1.0 - b.tokens) / rate_)));
}

void RateLimiter::Forget(double now) {
  last_sweep_ = now;
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    if (it->second.tokens + (now - it->second.at) * rate_ >= burst_) {
      it = buckets_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sixshot::board
