// A display and a game loop on a fake clock, for the present pacer's tests.
// The display has blanks at a fixed period; with vsync a swap shows its frame
// at the first blank after it that has no frame yet and returns then.
// Minimised, swaps return at once; occluded, a swap with vsync waits long. The
// loop runs each frame's work, asks the pacer, swaps, then sleeps until the
// pacer says the next frame begins, waking a little late as a real sleep does.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace sixshot::pacing::simulated {

constexpr int64_t kMsNs = 1'000'000;
constexpr int64_t kSecondNs = 1'000'000'000;
// The clock does not start at zero, nor on a blank.
constexpr int64_t kStartNs = 7 * kSecondNs + 123'456;
// A swap that does not wait still takes a moment.
constexpr int64_t kInstantSwapNs = 40'000;
// A hidden window's swap with vsync waits this long, or until it is shown.
constexpr int64_t kOccludedSwapNs = 400 * kMsNs;

enum class Hidden { kNever, kMinimised, kOccluded };

struct Display {
  double hz = 60;  // the vertical blank; 0: swaps never wait for one
  bool vsync_offered = true;
  Hidden hidden = Hidden::kNever;
  double hidden_from_s = 0;  // seconds after the start
  double hidden_to_s = 0;
  bool told_shown = false;  // the platform hears when the window is back
};

// A frame's own time before it asks to present, from when it began (now).
using Work = std::function<int64_t(int frame, int64_t now_ns)>;

// What happened to one frame.
struct Frame {
  int64_t began_ns;    // its logic began (and read the keys)
  int64_t drawn_ns;    // it asked to present
  bool shown;          // it was swapped
  int64_t swapped_ns;  // the swap returned (shown only)
  int64_t blank;       // the blank that showed it (-1: none waited for)
  int64_t lead_us;     // the pacer's lead when it began
  bool vsync;          // vsync was in effect for its swap
};

struct Timeline {
  std::vector<Frame> frames;
  bool blank_paces = false;  // at the end
};

int64_t Seconds(double s);
int64_t PeriodNs(double hz);

// Sleeping overshoots by 50 us to a millisecond, differently each time.
int64_t WakeLateNs(int frame);

// Runs frames until `run_ns` has passed, the display's blanks beginning at
// first_blank_ns.
Timeline Simulate(const Display& display, const Work& work, int64_t run_ns, int64_t first_blank_ns);

}  // namespace sixshot::pacing::simulated
