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

inline int64_t NowMs() {
  return NowUs() / 1000;
}

// Sleeps, never spins; a wake-up that comes early sleeps again.
inline void SleepUntilMs(int64_t when_ms) {
  for (int64_t now = NowUs(); now < when_ms * 1000; now = NowUs()) {
    std::this_thread::sleep_for(std::chrono::microseconds(when_ms * 1000 - now));
  }
}

}  // namespace sixshot::desktop
