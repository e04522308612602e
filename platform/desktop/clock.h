// The monotonic clock the pacing works on, and sleeping until a time on it.
#pragma once

#include <chrono>
#include <cstdint>
#include <thread>

namespace sixshot::desktop {

inline int64_t NowUs() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Sleeps, never spins; a wake-up that comes early sleeps again. A time already
// past returns at once.
inline void SleepUntilUs(int64_t when_us) {
  for (int64_t now = NowUs(); now < when_us; now = NowUs()) {
    std::this_thread::sleep_for(std::chrono::microseconds(when_us - now));
  }
}

}  // namespace sixshot::desktop
