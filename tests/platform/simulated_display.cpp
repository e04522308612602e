/*
 * Runs the present pacer against a fake display on a simulated nanosecond clock and records one
 * Frame per game frame in a Timeline. In Simulate, the caller's work advances the clock and the
 * pacer decides whether to swap and with vsync. FakeDisplay then decides when the swap returns and
 * which blank showed it, and the pacer's next frame time plus a per-frame oversleep sets the next
 * start. The pacer works in microseconds, so every time passed to it is divided by 1000.
 */
#include "tests/platform/simulated_display.h"

#include <algorithm>
#include <cmath>

#include "platform/pacing/present_pacer.h"

namespace sixshot::pacing::simulated {
namespace {

// Blanks fall at first_blank_ns_ plus whole periods, and the window is hidden in [hidden_from_ns_,
// hidden_to_ns_), both counted from kStartNs.
class FakeDisplay {
 public:
  FakeDisplay(const Display& d, int64_t first_blank_ns)
      : d_(d),
        first_blank_ns_(first_blank_ns),
        period_ns_(PeriodNs(d.hz)),
        hidden_from_ns_(kStartNs + Seconds(d.hidden_from_s)),
        hidden_to_ns_(kStartNs + Seconds(d.hidden_to_s)) {}

  Hidden HiddenAt(int64_t t) const {
    return t >= hidden_from_ns_ && t < hidden_to_ns_ ? d_.hidden : Hidden::kNever;
  }
  int64_t hidden_to_ns() const { return hidden_to_ns_; }

  // Returns when the swap returns; blank: the blank that showed the frame, or
  // -1 when the swap did not wait for one.
  int64_t Swap(int64_t t, bool vsync, int64_t& blank) {
    blank = -1;
    const Hidden hidden = HiddenAt(t);
    // An occluded window's vsync swap blocks for kOccludedSwapNs, but returns no later than the
    // moment the window stops being hidden.
    if (hidden == Hidden::kOccluded && vsync) return std::min(t + kOccludedSwapNs, hidden_to_ns_);
    if (hidden != Hidden::kNever || !d_.vsync_offered || !vsync || period_ns_ == 0) {
      return t + kInstantSwapNs;
    }
    // This is the first blank strictly after t. With the first blank at 1000, a period of 100 and
    // t at 1250, it is blank 3 at 1300; a swap at exactly 1300 waits for 1400.
    blank = t < first_blank_ns_ ? 0 : (t - first_blank_ns_) / period_ns_ + 1;
    // Two swaps never share a blank, so a second swap within one period waits for the following
    // blank.
    blank = std::max(blank, last_blank_ + 1);
    last_blank_ = blank;
    return first_blank_ns_ + blank * period_ns_ + kInstantSwapNs;
  }

 private:
  // This holds a reference to the caller's Display, which must outlive the FakeDisplay; in
  // Simulate it does.
  const Display& d_;
  int64_t first_blank_ns_;
  int64_t period_ns_;
  int64_t hidden_from_ns_;
  int64_t hidden_to_ns_;
  int64_t last_blank_ = -1;
};

}  // namespace

int64_t Seconds(double s) {
  return static_cast<int64_t>(std::llround(s * static_cast<double>(kSecondNs)));
}

int64_t PeriodNs(double hz) {
  return hz > 0 ? std::llround(static_cast<double>(kSecondNs) / hz) : 0;
}

// The oversleep is 50 to just under 1000 us and fixed per frame number, so a run repeats exactly.
int64_t WakeLateNs(int frame) {
  const uint32_t hash = static_cast<uint32_t>(frame) * 2'654'435'761u;
  return 50'000 + static_cast<int64_t>(hash >> 12) % 950'000;
}

Timeline Simulate(const Display& d, const Work& work, int64_t run_ns, int64_t first_blank_ns) {
  FakeDisplay display(d, first_blank_ns);
  PresentPacer pacer;
  Timeline run;
  int64_t now = kStartNs;
  pacer.Start(now / 1000, d.vsync_offered);
  bool told_shown = false;
  for (int frame = 0;; ++frame) {
    Frame f{};
    f.began_ns = now;
    f.lead_us = pacer.lead_us();
    now += work(frame, now);
    // The frame whose work crosses the end of the run is not recorded.
    if (now >= kStartNs + run_ns) break;
    f.drawn_ns = now;

    if (d.told_shown && !told_shown && now >= display.hidden_to_ns()) {
      pacer.WindowShown(now / 1000);
      told_shown = true;
    }
    const PresentDecision decision = pacer.BeforeSwap(now / 1000);
    f.vsync = decision.vsync;
    f.shown = decision.swap;
    f.blank = -1;
    if (decision.swap) {
      const int64_t started = now;
      now = display.Swap(now, decision.vsync, f.blank);
      pacer.AfterSwap(started / 1000, now / 1000);
      f.swapped_ns = now;
    }
    const int64_t next = pacer.NextFrameAt(now / 1000) * 1000;
    // When the pacer asks for no wait, now is left as it is, and the next frame begins with no
    // sleep.
    if (next > now) now = next + WakeLateNs(frame);
    run.frames.push_back(f);
  }
  run.blank_paces = pacer.blank_paces();
  return run;
}

}  // namespace sixshot::pacing::simulated
