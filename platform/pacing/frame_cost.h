// How long a frame takes from its start, where the game reads the keys, to its
// showing, learned from the recent frames: a frame begins this long before it
// is to be shown, so that it reads the keys as late as it can and is still on
// time. The measure is a high percentile of the last second's frames with a
// margin; a frame that is late anyway makes the margin grow, and its own time
// counts for the next few frames, so a jump in the cost (the busiest moments
// of play) costs one late frame and not a run of them. When the frames get
// cheaper again the lead follows them down within a second.
#pragma once

#include <array>
#include <cstdint>

namespace sixshot::pacing {

class FrameCost {
 public:
  // A frame took cost_us from its start to its showing; late: it was shown
  // after its time.
  void Note(int64_t cost_us, bool late);

  // How long before it is to be shown a frame begins: at most a frame, and a
  // frame before anything was measured.
  int64_t lead_us() const;

  // The margin starts at 2 ms; each late frame adds 1 ms, up to 4 ms, and each
  // frame on time takes 10 us off, down to 1 ms: about one frame in a hundred
  // is late where the cost is noisy.
  static constexpr int64_t kFirstMarginUs = 2'000;
  static constexpr int64_t kLeastMarginUs = 1'000;
  static constexpr int64_t kMostMarginUs = 4'000;
  static constexpr int64_t kMarginGrowthUs = 1'000;
  static constexpr int64_t kMarginDecayUs = 10;

 private:
  // The last second's frames; the 6th longest of 60 (the 90th percentile).
  static constexpr int kRecent = 60;
  // A late frame's own time counts for this many frames: longer than the
  // percentile takes to see a jump in the cost (6 frames).
  static constexpr int kLateHold = 8;

  std::array<int64_t, kRecent> recent_{};
  int count_ = 0;  // frames measured, up to kRecent
  int next_ = 0;   // where the next one goes
  int64_t margin_us_ = kFirstMarginUs;
  // The longest late frame of the last few, and for how many more it counts.
  int64_t late_cost_us_ = 0;
  int late_hold_ = 0;
};

}  // namespace sixshot::pacing
